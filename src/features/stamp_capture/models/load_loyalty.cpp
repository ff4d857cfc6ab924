#include "features/stamp_capture/models/load_loyalty.h"

namespace tavrin {

namespace {
nlohmann::ordered_json textOrNull(const std::optional<QString>& value) {
    if (!value) return nullptr;
    return value->toStdString();
}
} // namespace

nlohmann::ordered_json LoadLoyalty::toJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["organizationId"] = organizationId.toStdString();
    json["points"] = points;
    json["programId"] = programId.toStdString();
    json["phoneNumber"] = textOrNull(phoneNumber);
    json["proofUrl"] = textOrNull(proofUrl);
    json["cardNumber"] = textOrNull(cardNumber);
    json["employeeId"] = textOrNull(employeeId);
    return json;
}

QByteArray LoadLoyalty::serialize() const {
    // Invalid UTF-16 (a lone surrogate from a pasted value) is replaced rather than thrown on.
    return QByteArray::fromStdString(
        toJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

} // namespace tavrin
