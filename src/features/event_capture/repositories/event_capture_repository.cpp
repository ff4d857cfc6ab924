/*
 * Posts a ticket code for verification and parses the answer into a verdict, letting failures pass
 * to the caller as exceptions.
 */
#include "features/event_capture/repositories/event_capture_repository.h"

#include "constants/constants.h"
#include "platform/translation.h"

namespace tavrin {

EventCaptureRepository::EventCaptureRepository(QString baseUrl) : baseUrl_(std::move(baseUrl)) {}

QCoro::Task<LoadEventResponse> EventCaptureRepository::validateEventCode(LoadEvent body) const {
    const auto answer = co_await ApiRequest::post(
        baseUrl_, ApiConstants::eventsCustomerPath + QStringLiteral("/verify"), body.serialize(),
        201, Ui::tr("Failed to verify code"));
    // The answer must be a JSON object before fromJson() looks up its keys.
    co_return LoadEventResponse::fromJson(json::asObject(answer, "verify answer"));
}

} // namespace tavrin
