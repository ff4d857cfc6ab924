#include "features/stamp_capture/models/load_loyalty_response.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace tavrin {

namespace {

const nlohmann::ordered_json& member(const nlohmann::ordered_json& json, const char* key) {
    if (!json.is_object()) throw std::runtime_error("load answer is not a JSON object");
    const auto it = json.find(key);
    if (it == json.end())
        throw std::runtime_error(std::string("load answer lacks \"") + key + "\"");
    return *it;
}

qint64 wholeNumber(const nlohmann::ordered_json& json, const char* key) {
    const auto& value = member(json, key);
    if (value.is_number_integer()) {
        // An unsigned value beyond the signed range cannot be a score.
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<qint64>::max()))
            throw std::runtime_error(std::string("\"") + key + "\" is out of range");
        return value.get<qint64>();
    }
    throw std::runtime_error(std::string("\"") + key + "\" is not a JSON integer");
}

} // namespace

LoadLoyaltyResponse LoadLoyaltyResponse::fromJson(const nlohmann::ordered_json& json) {
    const auto& achieved = member(json, "goalAchieved");
    if (!achieved.is_boolean()) throw std::runtime_error("\"goalAchieved\" is not a JSON boolean");
    LoadLoyaltyResponse response;
    response.goalAchieved = achieved.get<bool>();
    response.balanceScore = wholeNumber(json, "balanceScore");
    response.programGoal = wholeNumber(json, "programGoal");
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
    return QStringLiteral(
               "LoadLoyaltyResponse(goalAchieved: %1, balanceScore: %2, programGoal: %3)")
        .arg(goalAchieved ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(balanceScore)
        .arg(programGoal);
}

} // namespace tavrin
