// Every reader of a backend answer, chosen by the first byte (0 sign-in answer, 1 program
// or event list, 2 load answer, 3 verify answer); the rest is the body. A reader either
// refuses with ApiException, the one failure its callers catch, or gives a whole value.

#include "fuzz_check.h"

#include "features/auth/models/sign_in_answer.h"
#include "features/catalogue/models/catalogue_entry.h"
#include "features/event_capture/models/load_event_response.h"
#include "features/stamp_capture/models/load_loyalty_response.h"
#include "platform/http/api_exception.h"
#include "platform/http/json_reader.h"

#include <cstdint>

using namespace tavrin;

namespace {

void readList(const QByteArray& body) {
    for (const CatalogueEntry& entry : parseCatalogueEntries(body))
        FUZZ_CHECK(!entry.id.isNull() && !entry.name.isNull());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const QByteArray body(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    try {
        switch (data[0] % 4) {
        case 0:
            (void)readSignInAnswer(
                json::asObject(json::parseJson(body, "sign-in answer"), "sign-in answer"));
            break;
        case 1:
            readList(body);
            break;
        case 2:
            (void)LoadLoyaltyResponse::fromJson(
                json::asObject(json::parseJson(body, "load answer"), "load answer"));
            break;
        default:
            (void)LoadEventResponse::fromJson(
                json::asObject(json::parseJson(body, "verify answer"), "verify answer"));
            break;
        }
    } catch (const ApiException&) {
    }
    return 0;
}
