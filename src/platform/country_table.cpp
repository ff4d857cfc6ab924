#include "platform/country_table.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <iterator>

namespace tavrin {

namespace {

// Every region of the phone number library with its calling code and the shortest and
// longest national mobile number, read from the library when the terminal is built
// (tools/country_lengths).
struct CountryLengths {
    const char* region;
    int dialCode;
    int min;
    int max;
};

constexpr CountryLengths kCountryLengths[] = {
#include "country_lengths.inc"
};

QString englishName(const QString& regionCode) {
    const QLocale::Territory territory = QLocale::codeToTerritory(regionCode);
    if (territory == QLocale::AnyTerritory) return regionCode;
    const QString name = QLocale::territoryToString(territory);
    return name.isEmpty() ? regionCode : name;
}

} // namespace

QString flagEmoji(QStringView regionCode) {
    if (regionCode.size() != 2) return {};
    char32_t pair[2];
    for (int i = 0; i < 2; ++i) {
        const QChar c = regionCode[i].toUpper();
        if (c < u'A' || c > u'Z') return {};
        pair[i] = U'\U0001F1E6' + (c.unicode() - u'A');
    }
    return QString::fromUcs4(pair, 2);
}

const CountryTable& CountryTable::shared() {
    static const CountryTable table;
    return table;
}

CountryTable::CountryTable() {
    countries_.reserve(std::size(kCountryLengths));
    for (const CountryLengths& row : kCountryLengths) {
        const QString code = QString::fromLatin1(row.region);
        countries_.push_back({code, englishName(code), QString::number(row.dialCode), row.min,
                              row.max, flagEmoji(code)});
    }
    QCollator collator{QLocale(QLocale::English, QLocale::UnitedStates)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(countries_.begin(), countries_.end(), [&](const Country& a, const Country& b) {
        return collator.compare(a.name, b.name) < 0;
    });
}

const Country* CountryTable::find(QStringView regionCode) const {
    const auto it = std::find_if(countries_.begin(), countries_.end(), [&](const Country& c) {
        return QStringView(c.regionCode).compare(regionCode, Qt::CaseInsensitive) == 0;
    });
    return it == countries_.end() ? nullptr : &*it;
}

} // namespace tavrin
