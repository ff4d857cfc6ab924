#include "platform/country_table.h"

#include "platform/translation.h"

#include <QCollator>
#include <QLocale>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <iterator>
#include <map>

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

// The CLDR name of a region in a language; empty where ICU has none (it answers with the code).
QString cldrCountryName(const QString& regionCode, const QString& language) {
    const icu::Locale region("", regionCode.toLatin1().constData());
    // The Portuguese catalogue is Portugal's, and CLDR's plain "pt" is Brazil's ("Irã").
    const QByteArray tag =
        language == QLatin1String("pt") ? QByteArray("pt_PT") : language.toLatin1();
    const icu::Locale in(tag.constData());
    icu::UnicodeString name;
    region.getDisplayCountry(in, name);
    const QString named(reinterpret_cast<const QChar*>(name.getBuffer()), name.length());
    return named == regionCode ? QString() : named;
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

QString countryName(const Country& country, const QString& language) {
    if (language.isEmpty()) return country.name;
    const QString named = cldrCountryName(country.regionCode, language);
    return named.isEmpty() ? country.name : named;
}

QString shownCountryName(const Country& country) {
    return countryName(country, installedLanguage());
}

QString searchFolded(QStringView text) {
    const QString decomposed =
        text.toString().toCaseFolded().normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        if (c == u'ß')
            folded += QLatin1String("ss");
        else if (c == u'’')
            folded += QLatin1Char('\'');
        else
            folded += c;
    }
    return folded;
}

const std::vector<NamedCountry>& namedCountries(const QString& language) {
    // Each list is asked for again with every opening of the picker; only the first pays for
    // the names and the sort.
    static std::map<QString, std::vector<NamedCountry>> lists;
    const auto known = lists.find(language);
    if (known != lists.end()) return known->second;

    const auto& countries = CountryTable::shared().countries();
    std::vector<NamedCountry> named;
    named.reserve(countries.size());
    for (const Country& c : countries) {
        const QString name = countryName(c, language);
        named.push_back({&c, name, searchFolded(name), searchFolded(c.name)});
    }
    // The table is in English order already; another language sorts its own names.
    if (!language.isEmpty()) {
        QCollator collator{QLocale(language)};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::stable_sort(named.begin(), named.end(),
                         [&](const NamedCountry& a, const NamedCountry& b) {
                             return collator.compare(a.name, b.name) < 0;
                         });
    }
    return lists.emplace(language, std::move(named)).first->second;
}

} // namespace tavrin
