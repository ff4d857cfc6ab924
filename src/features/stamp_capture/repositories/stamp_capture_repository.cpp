#include "features/stamp_capture/repositories/stamp_capture_repository.h"

#include "constants/constants.h"
#include "platform/http/api_exception.h"
#include "platform/http/http_client.h"

namespace tavrin {

StampCaptureRepository::StampCaptureRepository(QString baseUrl) : baseUrl_(std::move(baseUrl)) {}

QCoro::Task<LoadLoyaltyResponse> StampCaptureRepository::loadLoyaltyPoints(LoadLoyalty body) const {
    // Copied into the frame: the repository is not touched after the first suspension.
    const QUrl url(baseUrl_ + ApiConstants::loyaltyClientPath + QStringLiteral("/load"));
    HttpHeaders headers = co_await ApiConstants::buildAuthHeaders();
    const HttpResponse response = co_await httpPost(url, std::move(headers), body.serialize());
    if (response.status != 201) throw ApiException(QStringLiteral("Failed to load points"));

    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(response.body.constBegin(), response.body.constEnd());
    } catch (const nlohmann::json::exception& e) {
        throw ApiException(QString::fromUtf8(e.what()));
    }
    if (!json.is_object()) throw ApiException(QStringLiteral("load answer is not a JSON object"));
    try {
        co_return LoadLoyaltyResponse::fromJson(json);
    } catch (const std::exception& e) {
        throw ApiException(QString::fromUtf8(e.what()));
    }
}

} // namespace tavrin
