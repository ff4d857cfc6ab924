#pragma once

#include <QString>

#include <nlohmann/json.hpp>

namespace tavrin {

// The backend's answer to a points load.
struct LoadLoyaltyResponse {
    bool goalAchieved = false;
    qint64 balanceScore = 0;
    qint64 programGoal = 0;

    // Strict: "goalAchieved" must be a JSON boolean and the two scores JSON integers (7.0,
    // "7" or null are refused); each key must be present, other keys are ignored. Throws
    // ApiException naming the key otherwise.
    static LoadLoyaltyResponse fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // "LoadLoyaltyResponse(goalAchieved: true, balanceScore: 10, programGoal: 10)"
    QString toString() const;
};

} // namespace tavrin
