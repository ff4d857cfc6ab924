#include "helpers/phone_number.h"

#include "platform/country_table.h"
#include "platform/module_loader.h"
#include "platform/phone_module_api.h"

#include <algorithm>
#include <optional>

namespace tavrin {

namespace {

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The separators people write numbers with. Letters are not among them: a vanity number
// ("0800 FLOWERS") or an extension would be read by the library, but staff type a
// customer's own number, and anything else keeps being sent as typed.
bool isSeparator(QChar c) {
    const char16_t u = c.unicode();
    const bool dash = u == u'-' || (u >= 0x2010 && u <= 0x2015) || u == 0x2212;
    return c.isSpace() || dash || u == u'.' || u == u'(' || u == u')' || u == u'[' || u == u']';
}

// The digits of a number written with separators and at most a leading "+", or nothing
// when the text is no such number.
std::optional<QString> numberDigits(const QString& trimmed) {
    QString digits;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        if (isAsciiDigit(c))
            digits += c;
        else if (!(c == u'+' && i == 0) && !isSeparator(c))
            return std::nullopt;
    }
    if (digits.isEmpty()) return std::nullopt;
    return digits;
}

// The library is a module, loaded with the first number to read.
const PhoneModuleApi* phoneModule() {
    static const PhoneModuleApi* const api = loadModuleApi<PhoneModuleApi>("phone");
    return api;
}

PhoneReading asTyped(const Country& shown, const QString& typed) {
    PhoneReading reading;
    reading.country = &shown;
    reading.dialDigits = shown.dialCode;
    reading.national = typed.trimmed();
    reading.length = static_cast<int>(typed.size());
    return reading;
}

} // namespace

PhoneReading readPhoneNumber(const Country& shown, const QString& typed) {
    // Text that is no number needs no library: an empty field being shown does not load it.
    if (!numberDigits(typed.trimmed())) return asTyped(shown, typed);
    return readPhoneNumber(shown, typed, phoneModule());
}

PhoneReading readPhoneNumber(const Country& shown, const QString& typed,
                             const PhoneModuleApi* api) {
    PhoneReading reading = asTyped(shown, typed);
    if (!api) {
        // Without the library nothing is guessed: the trimmed text goes after the dial digits,
        // and only whole digits (a "+" dropped) are a number the check measures.
        QString digits = reading.national;
        digits.remove(QLatin1Char('+'));
        reading.isNumber =
            !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), isAsciiDigit);
        if (reading.isNumber) reading.length = static_cast<int>(digits.size());
        return reading;
    }
    const std::optional<QString> digits = numberDigits(reading.national);
    if (!digits) return reading;
    reading.isNumber = true;
    PhoneParse parsed;
    if (!api->parse(reading.national, shown.regionCode, parsed)) {
        // The library reads nothing shorter than two digits, nor a "+" whose calling code is
        // still being typed ("+2", "+27"). While a number is typed, its digits are then
        // counted as they stand, separators and "+" dropped: the limit and the check follow
        // each key predictably, and such a number never passes the check (nor does one with
        // an unknown calling code or over the library's 17 digits).
        reading.national = *digits;
        reading.length = static_cast<int>(digits->size());
        reading.readable = false;
        return reading;
    }
    reading.national = parsed.nationalNumber;
    reading.length = static_cast<int>(parsed.nationalNumber.size());
    reading.dialDigits = QString::number(parsed.callingCode);
    if (reading.dialDigits != shown.dialCode) {
        // Written in international form for another country. Regions that share the shown
        // calling code are never switched between: their numbers and lengths are the same.
        const Country* named = CountryTable::shared().find(parsed.regionCode);
        reading.country = named && named->dialCode == reading.dialDigits ? named : nullptr;
    }
    return reading;
}

QString composePhoneNumber(const PhoneReading& reading) {
    if (reading.national.isEmpty()) return {};
    return reading.dialDigits + reading.national;
}

QString composePhoneNumber(const Country& shown, const QString& typed) {
    return composePhoneNumber(readPhoneNumber(shown, typed));
}

bool phoneLengthFits(const PhoneReading& reading) {
    if (!reading.isNumber) return true;
    if (!reading.readable || !reading.country) return false;
    return reading.length >= reading.country->minLength &&
           reading.length <= reading.country->maxLength;
}

bool phoneLengthFits(const QString& typed, const Country& shown) {
    return phoneLengthFits(readPhoneNumber(shown, typed));
}

} // namespace tavrin
