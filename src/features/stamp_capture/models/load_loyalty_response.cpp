/*
 * Reads the answer to a points load from JSON, and writes it back as JSON or as one readable line.
 */
#include "features/stamp_capture/models/load_loyalty_response.h"

#include "platform/http/json_reader.h"

namespace tavrin {

LoadLoyaltyResponse LoadLoyaltyResponse::fromJson(const nlohmann::ordered_json& json) {
    LoadLoyaltyResponse response;
    // A bad key throws here, so a half-filled response never reaches the caller.
    response.goalAchieved = json::requireBool(json, "goalAchieved");
    response.balanceScore = json::requireInt(json, "balanceScore");
    response.programGoal = json::requireInt(json, "programGoal");
    return response;
}

nlohmann::ordered_json LoadLoyaltyResponse::toJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["goalAchieved"] = goalAchieved;
    json["balanceScore"] = balanceScore;
    json["programGoal"] = programGoal;
    return json;
}

QString LoadLoyaltyResponse::toString() const {
    // Each arg() fills the lowest place left, so the calls must follow the text's order: true, 7,
    // 10 gives "goalAchieved: true, balanceScore: 7, programGoal: 10".
    return QStringLiteral(
               "LoadLoyaltyResponse(goalAchieved: %1, balanceScore: %2, programGoal: %3)")
        .arg(goalAchieved ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(balanceScore)
        .arg(programGoal);
}

} // namespace tavrin
