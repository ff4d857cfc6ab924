// The reference backend's body checks, chosen by the first byte (0 sign-in, 1 load,
// 2 verify, 3 new customer); the rest is the body. A body is refused with a 400 and a
// text, or gives fields that keep every promise the store relies on.

#include "fuzz_check.h"

#include "request_bodies.h"

#include <algorithm>
#include <cstdint>

using namespace devbackend;

namespace {

// QString::size() counts UTF-16 code units, so a character outside the basic plane, such as an
// emoji, uses two of the 512.
constexpr qsizetype kMaxTextChars = 512;

bool bounded(const QString& text) {
    return text.size() <= kMaxTextChars;
}

// The bound applies to the text as it stands, blanks included, while the second test refuses a
// text of nothing but whitespace.
bool filled(const QString& text) {
    return bounded(text) && !text.trimmed().isEmpty();
}

// Gives null for a refusal, after checking its form, or a pointer to the fields inside the
// variant, so that a caller can test and use the result in one if. Each case below therefore keeps
// its check in a named constant first.
template <typename Fields> const Fields* accepted(const BodyCheck<Fields>& check) {
    if (const auto* refusal = std::get_if<BodyRefusal>(&check)) {
        FUZZ_CHECK(refusal->status == 400 && !refusal->message.isEmpty());
        return nullptr;
    }
    return &std::get<Fields>(check);
}
// The fields point into the check: it must outlive them.
template <typename Fields> const Fields* accepted(const BodyCheck<Fields>&&) = delete;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no selector byte: data[0] would read past the end and size - 1 would wrap
    // around.
    if (size == 0) return 0;
    // A one-byte input gives an empty body, which still goes to the chosen check.
    const QByteArray body(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    // The remainder lets every byte value choose a check: 7 % 4 is 3, the customer body.
    switch (data[0] % 4) {
    case 0: {
        const auto signInCheck = checkSignInBody(body);
        if (const auto* signIn = accepted(signInCheck))
            FUZZ_CHECK(filled(signIn->email) && filled(signIn->password));
        break;
    }
    case 1: {
        const auto loadCheck = checkLoadBody(body);
        if (const auto* load = accepted(loadCheck)) {
            // On two booleans != is an exclusive or, so a load that names both card and phone
            // fails, and so does one that names neither.
            FUZZ_CHECK(load->card.has_value() != load->phone.has_value());
            // Takes the card if there is one, else the phone; the empty fallback would fail
            // filled().
            FUZZ_CHECK(filled(load->card.value_or(load->phone.value_or(QString()))));
            FUZZ_CHECK(load->points >= 1 && load->points <= 1000);
            FUZZ_CHECK(filled(load->programId));
        }
        break;
    }
    case 2: {
        const auto verifyCheck = checkVerifyBody(body);
        if (const auto* verify = accepted(verifyCheck)) {
            FUZZ_CHECK(filled(verify->eventId));
            // Unlike the event id, these two may be empty; only their length is bounded.
            FUZZ_CHECK(bounded(verify->code) && bounded(verify->employee));
        }
        break;
    }
    default: {
        const auto customerCheck = checkCustomerBody(body);
        if (const auto* customer = accepted(customerCheck)) {
            FUZZ_CHECK(filled(customer->name) && customer->name == customer->name.trimmed());
            FUZZ_CHECK(customer->phone.size() >= 6 && customer->phone.size() <= 15);
            // Compares with the ASCII digits, since QChar::isDigit() would also let digits of
            // other scripts through.
            FUZZ_CHECK(std::all_of(customer->phone.begin(), customer->phone.end(),
                                   [](QChar c) { return c >= u'0' && c <= u'9'; }));
            FUZZ_CHECK(!customer->email || bounded(*customer->email));
            FUZZ_CHECK(customer->currentScore >= 0 && customer->currentScore <= 1'000'000);
            FUZZ_CHECK(filled(customer->programId));
        }
        break;
    }
    }
    return 0;
}
