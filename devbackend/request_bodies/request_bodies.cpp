/*
 * Turns the raw bytes of a request body into typed fields or a 400 refusal. Each public check
 * hands its reader to one shared template, which parses the bytes and calls the reader only when
 * they form a JSON object. The readers fetch all their keys through small helpers that return
 * nothing on a missing or wrong value, and only then decide, so one message covers several faults.
 * Keys that no reader asks for are ignored. Nothing is shared between calls.
 */
#include "request_bodies.h"

#include <nlohmann/json.hpp>

namespace devbackend {

namespace {

using json = nlohmann::ordered_json;

constexpr qsizetype kMaxTextChars = 512;

BodyRefusal refused(const char* message) {
    return {400, QByteArray(message)};
}

std::optional<json> parseObject(const QByteArray& body) {
    // The last argument turns exceptions off: malformed JSON comes back as a discarded value and
    // is refused like any other non-object.
    json value = json::parse(body.constBegin(), body.constEnd(), nullptr, false);
    if (value.is_discarded() || !value.is_object()) {
        return std::nullopt;
    }
    return value;
}

// A required JSON string of bounded length; empty is refused unless allowed.
std::optional<QString> text(const json& body, const char* key, bool allowEmpty = false) {
    const auto it = body.find(key);
    if (it == body.end() || !it->is_string()) {
        return std::nullopt;
    }
    const QString value = QString::fromStdString(it->get<std::string>());
    // Trimming serves the blank test only; the value is returned with its spaces. The size counts
    // UTF-16 units, so a character outside the basic plane takes two of the 512.
    if ((!allowEmpty && value.trimmed().isEmpty()) || value.size() > kMaxTextChars) {
        return std::nullopt;
    }
    return value;
}

// A key that may be a string or null (absent counts as null). Wrong type: ok is false.
std::optional<QString> optionalText(const json& body, const char* key, bool& ok) {
    const auto it = body.find(key);
    if (it == body.end() || it->is_null()) {
        return std::nullopt;
    }
    // Here the limit counts UTF-8 bytes, so 300 two-byte characters are too long although text()
    // would take them. The flag is only ever lowered, which lets a caller pass the same one
    // through several calls and test it once.
    if (!it->is_string() || it->get_ref<const std::string&>().size() > size_t(kMaxTextChars)) {
        ok = false;
        return std::nullopt;
    }
    return QString::fromStdString(it->get<std::string>());
}

// The organization id travels in bodies as decimal digits in a JSON string.
std::optional<qint64> organizationText(const json& body) {
    const auto it = body.find("organizationId");
    if (it == body.end() || !it->is_string()) {
        return std::nullopt;
    }
    const QByteArray digits = QByteArray::fromStdString(it->get<std::string>());
    // Eighteen characters, a minus sign included, always fit a qint64 (its maximum has 19 digits),
    // so the conversion at the end cannot overflow.
    if (digits.isEmpty() || digits.size() > 18) {
        return std::nullopt;
    }
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A minus counts only in first place with something after it: "-5" passes, "-" and "5-" do
        // not.
        const bool sign = i == 0 && digits[i] == '-' && digits.size() > 1;
        if (!sign && (digits[i] < '0' || digits[i] > '9')) {
            return std::nullopt;
        }
    }
    return digits.toLongLong();
}

std::optional<qint64> integer(const json& body, const char* key, qint64 min, qint64 max) {
    const auto it = body.find(key);
    if (it == body.end() || !it->is_number_integer()) {
        return std::nullopt;
    }
    // Must come before the signed read: 18446744073709551615 would turn into -1 there and could
    // pass a range that allows negatives. A fraction such as 5.0 is no integer and was refused
    // above.
    if (it->is_number_unsigned() && it->get<quint64>() > quint64(max)) {
        return std::nullopt;
    }
    const qint64 value = it->get<qint64>();
    if (value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

bool isDigits(const QString& s, int minLength, int maxLength) {
    if (s.size() < minLength || s.size() > maxLength) {
        return false;
    }
    for (QChar c : s) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

// The body as an object, then the call's own reading of it.
template <typename Fields, typename Read>
BodyCheck<Fields> check(const QByteArray& bytes, Read read) {
    const auto body = parseObject(bytes);
    if (!body) {
        return refused("the body must be a JSON object");
    }
    return read(*body);
}

BodyCheck<SignInFields> readSignIn(const json& body) {
    const auto email = text(body, "email");
    const auto password = text(body, "password");
    if (!email || !password) {
        return refused("\"email\" and \"password\" must be non-empty strings");
    }
    return SignInFields{*email, *password};
}

BodyCheck<LoadFields> readLoad(const json& body) {
    bool ok = true;
    const auto org = organizationText(body);
    const auto points = integer(body, "points", 1, 1000);
    const auto programId = text(body, "programId");
    const auto card = optionalText(body, "cardNumber", ok);
    const auto phone = optionalText(body, "phoneNumber", ok);
    // Read for their type and length alone; the values are dropped, but a number in either key
    // still refuses the load.
    optionalText(body, "proofUrl", ok);
    optionalText(body, "employeeId", ok);
    if (!ok || !org || !points || !programId) {
        return refused("malformed load");
    }
    // The two flags are equal when both keys are given or neither is. A blank string counts as
    // given, so it needs its own test.
    if (card.has_value() == phone.has_value() || (card && card->trimmed().isEmpty()) ||
        (phone && phone->trimmed().isEmpty())) {
        return refused("give exactly one of \"cardNumber\" and \"phoneNumber\"");
    }
    return LoadFields{*org, *programId, card, phone, *points};
}

BodyCheck<VerifyFields> readVerify(const json& body) {
    const auto org = organizationText(body);
    const auto eventId = text(body, "eventId");
    // The code and the employee may be empty strings, but both keys must be present.
    const auto code = text(body, "code", true);
    const auto employee = text(body, "employeeId", true);
    if (!org || !eventId || !code || !employee) {
        return refused("malformed verify");
    }
    return VerifyFields{*org, *eventId, *code, *employee};
}

BodyCheck<CustomerFields> readCustomer(const json& body) {
    bool ok = true;
    CustomerFields customer;
    const auto name = text(body, "customerName");
    const auto phone = text(body, "customerPhoneNumber");
    customer.email = optionalText(body, "customerEmail", ok);
    const auto programId = text(body, "programId");
    const auto org = organizationText(body);
    const auto optIn = body.find("optInMarketing");
    const auto score = integer(body, "currentScore", 0, 1'000'000);
    // The iterator is compared with end() before is_boolean() reads through it; the order of these
    // tests matters.
    if (!ok || !name || !phone || !programId || !org || optIn == body.end() ||
        !optIn->is_boolean() || !score) {
        return refused("malformed customer");
    }
    // International numbers without the plus: at most 15 digits.
    if (!isDigits(*phone, 6, 15)) {
        return refused("\"customerPhoneNumber\" must be 6 to 15 digits");
    }
    customer.organizationId = *org;
    customer.programId = *programId;
    // The name is stored trimmed, and text() has made sure that something is left.
    customer.name = name->trimmed();
    customer.phone = *phone;
    customer.optInMarketing = optIn->get<bool>();
    customer.currentScore = *score;
    return customer;
}

} // namespace

BodyCheck<SignInFields> checkSignInBody(const QByteArray& body) {
    return check<SignInFields>(body, readSignIn);
}

BodyCheck<LoadFields> checkLoadBody(const QByteArray& body) {
    return check<LoadFields>(body, readLoad);
}

BodyCheck<VerifyFields> checkVerifyBody(const QByteArray& body) {
    return check<VerifyFields>(body, readVerify);
}

BodyCheck<CustomerFields> checkCustomerBody(const QByteArray& body) {
    return check<CustomerFields>(body, readCustomer);
}

} // namespace devbackend
