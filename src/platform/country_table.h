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

} // namespace tavrin
