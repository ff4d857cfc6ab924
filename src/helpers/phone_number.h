#pragma once

#include <QString>

namespace tavrin {

struct Country;
struct PhoneModuleApi;

// What a person typed into the phone number field, read for the country the field shows.
struct PhoneReading {
    // The country whose dial code goes first: the shown one, or the one a number written in
    // international form ("+44 ...", "0044 ...") names. Null for a calling code of no
    // country of the table (the international freephone 800, say).
    const Country* country = nullptr;
    QString dialDigits; // "27": digits only
    // A number: its national significant number, trunk prefix and separators dropped. Any
    // other text: trimmed as typed.
    QString national;
    // Digits with spaces, dashes, dots and brackets between them and at most a leading "+".
    bool isNumber = false;
    // False for a number the phone number library could not read (too short to read, an
    // unknown calling code, too long): national then holds its digits as typed.
    bool readable = true;
    // What the field's limit and check measure: the digits of a number's national
    // significant number, else the characters of the text.
    int length = 0;
};

// Reads `typed` for the country `shown` with the phone number module, or as typed when the
// module cannot be loaded.
PhoneReading readPhoneNumber(const Country& shown, const QString& typed);
// The same with the module given: nullptr reads as the terminal does without the module (the
// trimmed text, checked as whole digits after dropping "+").
PhoneReading readPhoneNumber(const Country& shown, const QString& typed, const PhoneModuleApi* api);

// The number the backend knows a customer by: the dial digits followed by the national
// significant number ("27721234567" for "072 123 4567" in South Africa), or the trimmed text
// as typed when it is no number. Empty when nothing but blanks was typed.
QString composePhoneNumber(const PhoneReading& reading);
QString composePhoneNumber(const Country& shown, const QString& typed);

// The length check of the phone number field: a number's national significant number must
// have between its country's minimum and maximum digits; text that is no number (empty,
// letters) is not the check's business and passes.
bool phoneLengthFits(const PhoneReading& reading);
bool phoneLengthFits(const QString& typed, const Country& shown);

} // namespace tavrin
