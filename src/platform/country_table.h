#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace tavrin {

// One country of the phone number field: what the picker shows and what the length check
// needs. Lengths count the digits of the national number, without the dial code.
struct Country {
    QString regionCode; // "ZA"
    QString name;       // "South Africa", in English
    QString dialCode;   // "27": digits only, no "+"
    int minLength = 0;
    int maxLength = 0;
    QString flag; // regional-indicator pair, drawn by the emoji font
};

// Every region that the phone number library knows, sorted by English name. Built once,
// on first use, and immutable afterwards.
class CountryTable {
  public:
    static const CountryTable& shared();

    const std::vector<Country>& countries() const { return countries_; }
    // nullptr for a code the table does not hold; the code is matched case-insensitively.
    const Country* find(QStringView regionCode) const;

  private:
    CountryTable();
    std::vector<Country> countries_;
};

// The regional-indicator emoji for a two-letter region code ("ZA" -> South Africa's flag).
QString flagEmoji(QStringView regionCode);

// A country as a language names it, with the keys the picker's search compares.
struct NamedCountry {
    const Country* country = nullptr;
    QString name;          // in the language; the English name where CLDR has none
    QString searchName;    // name, searchFolded
    QString searchEnglish; // the English name, searchFolded
};

// The name of `country` in `language` (a language tag such as "de"; empty: the table's English
// name, unchanged), from the CLDR data that ICU carries.
QString countryName(const Country& country, const QString& language);

// The name of `country` in the language the terminal shows (installedLanguage()).
QString shownCountryName(const Country& country);

// Every country of the table named in `language`, sorted by name as that language sorts
// (German files "Österreich" among the O's). Built on the first call for a language, which the
// picker makes when it opens, and kept for the run; GUI thread only.
const std::vector<NamedCountry>& namedCountries(const QString& language);

// `text` as the search compares it: case folded, without accents ("Österreich" reads as
// "osterreich"), "ß" as "ss" and the typographic apostrophe as the one a keyboard types.
QString searchFolded(QStringView text);

} // namespace tavrin
