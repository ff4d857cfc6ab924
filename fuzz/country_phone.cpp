// The country table behind the phone number field, looked up with any text: a found
// country is the one asked for, and every country has a dial code of digits (what the
// screens put before the national number), sane length bounds and its own flag. The
// field's length check and the screens' composition read numbers through the phone number
// module (helpers/phone_number.*), which the fuzz build leaves out, so the table they read
// and the flag they draw are fuzzed here.

#include "fuzz_check.h"

#include "platform/country_table.h"

#include <algorithm>
#include <cstdint>

using namespace tavrin;

namespace {

bool allDigits(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CountryTable& table = []() -> const CountryTable& {
        const CountryTable& shared = CountryTable::shared();
        FUZZ_CHECK(!shared.countries().empty());
        for (const Country& country : shared.countries()) {
            FUZZ_CHECK(allDigits(country.dialCode));
            FUZZ_CHECK(country.minLength >= 1 && country.minLength <= country.maxLength);
            FUZZ_CHECK(country.maxLength <= 17);
            FUZZ_CHECK(shared.find(country.regionCode) == &country);
            FUZZ_CHECK(flagEmoji(country.regionCode) == country.flag);
        }
        return shared;
    }();

    const QString region = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)flagEmoji(region);
    const Country* country = table.find(region);
    if (!country) return 0;
    FUZZ_CHECK(country->regionCode.compare(region, Qt::CaseInsensitive) == 0);
    return 0;
}
