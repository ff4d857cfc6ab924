/*
 * Posts a points load under the loyalty client path and parses the answer, letting failures pass
 * to the caller as exceptions.
 */
#include "features/stamp_capture/repositories/stamp_capture_repository.h"

#include "constants/constants.h"
#include "platform/translation.h"

namespace tavrin {

StampCaptureRepository::StampCaptureRepository(QString baseUrl) : baseUrl_(std::move(baseUrl)) {}

QCoro::Task<LoadLoyaltyResponse> StampCaptureRepository::loadLoyaltyPoints(LoadLoyalty body) const {
    // body is serialized here, so its null fields are sent as well.
    const auto answer = co_await ApiRequest::post(
        baseUrl_, ApiConstants::loyaltyClientPath + QStringLiteral("/load"), body.serialize(), 201,
        Ui::tr("Failed to load points"));
    co_return LoadLoyaltyResponse::fromJson(json::asObject(answer, "load answer"));
}

} // namespace tavrin
