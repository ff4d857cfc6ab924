#pragma once

#include <QString>

namespace tavrin {

// A phone number as the phone number library reads it.
struct PhoneParse {
    int callingCode = 0;    // 27
    QString nationalNumber; // the national significant number, digits only: "721234567"
    // The region the number belongs to: its own when it is a valid number of one region, else
    // the main region of its calling code ("001" for a calling code of no region, such as 800).
    QString regionCode;
};

// What the phone number module (platform/modules/phone_module.cpp, linking libphonenumber)
// gives the terminal: the library's reading of what a person typed.
struct PhoneModuleApi {
    static constexpr int kVersion = 1;
    int version;
    // Reads `text` as dialled in `regionCode` ("ZA"): trunk prefix, separators, a leading "+"
    // or the region's international call prefix as the library knows them. False when the
    // library does not take it for a number (too short, an unknown calling code, too long).
    bool (*parse)(const QString& text, const QString& regionCode, PhoneParse& out);
};

} // namespace tavrin
