// Every reader of a backend answer, chosen by the first byte (0 sign-in answer, 1 program
// or event list, 2 load answer, 3 verify answer); the rest is the body. A reader either
// refuses with ApiException, the one failure its callers catch, or gives a whole value.

#include "fuzz_check.h"

#include "features/catalogue/catalogue_repository.h"
#include "features/event_capture/models/load_event_response.h"
#include "features/stamp_capture/models/load_loyalty_response.h"
#include "platform/http/api_exception.h"
#include "platform/http/json_reader.h"
#include "platform/jwt_decoder.h"

#include <cstdint>

using namespace tavrin;

namespace {

// The sign-in answer: an object whose "access_token", when a string, is decoded.
void readSignInAnswer(const QByteArray& body) {
    const json::Json answer = json::parseJson(body, "sign-in answer");
    json::asObject(answer, "sign-in answer");
    if (const auto token = json::optionalString(answer, "access_token"))
        (void)JwtDecoder::decodePayload(token->toStdString());
}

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
            readSignInAnswer(body);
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
