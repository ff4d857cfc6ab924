#include "platform/country_table.h"

#include <phonenumbers/phonenumberutil.h>

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <set>
#include <string>

namespace tavrin {

namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

// The library keeps its per-region metadata private, but its length test looks at nothing
// but the length of the national number against the type's possible lengths (or the
// region's general ones when the type lists none). Probing every length a number can have
// therefore reads those lengths back exactly. Lengths valid only for local dialling (without
// an area code) are left out: a customer's number is stored in full.
// The test goes by the calling code, so regions that share one (US and CA, GB and JE) share
// the lengths of the code's main region.
struct Bounds {
    int min = 0;
    int max = 0;
};

constexpr int kLongestNationalNumber = 17; // the library's own upper limit

Bounds probeLengths(const PhoneNumberUtil& util, int dialCode,
                    PhoneNumberUtil::PhoneNumberType type) {
    Bounds bounds;
    for (int length = 1; length <= kLongestNationalNumber; ++length) {
        PhoneNumber number;
        number.set_country_code(dialCode);
        number.set_national_number(std::stoull(std::string(length, '1')));
        if (util.IsPossibleNumberForTypeWithReason(number, type) != PhoneNumberUtil::IS_POSSIBLE)
            continue;
        if (bounds.min == 0) bounds.min = length;
        bounds.max = length;
    }
    return bounds;
}

Bounds mobileBounds(const PhoneNumberUtil& util, int dialCode) {
    Bounds bounds = probeLengths(util, dialCode, PhoneNumberUtil::MOBILE);
    if (bounds.min == 0) bounds = probeLengths(util, dialCode, PhoneNumberUtil::UNKNOWN);
    if (bounds.min == 0) bounds = {1, 15}; // never seen; E.164 allows 15 digits in all
    return bounds;
}

// Corrections where the library's mobile lengths include number ranges that are no
// customer's own number.
Bounds corrected(const std::string& region, Bounds bounds) {
    // South African mobile metadata includes the 8[1-4] service ranges of 5 to 9 digits;
    // every subscriber's cell number has 9.
    if (region == "ZA") return {9, 9};
    return bounds;
}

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
    const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
    std::set<std::string> regions;
    util.GetSupportedRegions(&regions);
    countries_.reserve(regions.size());
    for (const std::string& region : regions) {
        const int dialCode = util.GetCountryCodeForRegion(region);
        if (dialCode <= 0) continue;
        const Bounds bounds = corrected(region, mobileBounds(util, dialCode));
        const QString code = QString::fromStdString(region);
        countries_.push_back({code, englishName(code), QString::number(dialCode), bounds.min,
                              bounds.max, flagEmoji(code)});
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
