#include "helpers/utils.h"

#include "platform/http/json_reader.h"
#include "platform/preferences.h"

#include <stdexcept>

namespace tavrin {

namespace {

qint64 memberValue(const nlohmann::ordered_json& value) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(INT64_MAX))
            return 0;
        return value.get<qint64>();
    }
    const QString text = value.is_string() ? QString::fromStdString(value.get<std::string>())
                                           : QString::fromStdString(value.dump());
    bool ok = false;
    const qint64 parsed = text.toLongLong(&ok, 10);
    return ok ? parsed : 0;
}

} // namespace

FeatureMap featureMapFromStored(const std::optional<QString>& stored) {
    const std::string text = stored.value_or(QStringLiteral("{}")).toStdString();
    // A tampered store may nest a member arbitrarily deep: it reads as 0 like any other
    // non-number, and is never built, so it costs neither stack nor memory.
    const auto doc = json::tryParseJsonFlat(text);
    if (!doc || !doc->is_object())
        throw std::runtime_error("stored feature map is not a JSON object");
    FeatureMap map;
    for (const auto& [key, value] : doc->items())
        map[QString::fromStdString(key)] = memberValue(value);
    return map;
}

std::optional<UserProgramData> SharedPrefsUtils::getUserProfileAndProgramData() {
    return getUserProfileAndProgramData(Preferences::open());
}

std::optional<UserProgramData>
SharedPrefsUtils::getUserProfileAndProgramData(const Preferences& prefs) {
    const auto userName = prefs.getString(PrefKeys::userName);
    const auto userId = prefs.getString(PrefKeys::userId);
    const auto userEmail = prefs.getString(PrefKeys::userEmail);
    const auto organizationId = prefs.getInt(PrefKeys::organizationId);
    const auto programId = prefs.getString(PrefKeys::programId);
    const auto programName = prefs.getString(PrefKeys::programName);
    const auto eventId = prefs.getString(PrefKeys::eventId);
    const auto eventName = prefs.getString(PrefKeys::eventName);
    const bool isAdmin = prefs.getBool(PrefKeys::isAdmin).value_or(false);
    const bool isSuperAdmin = prefs.getBool(PrefKeys::isSuperAdmin).value_or(false);
    FeatureMap features = featureMapFromStored(prefs.getString(PrefKeys::features));
    FeatureMap permissions = featureMapFromStored(prefs.getString(PrefKeys::permissions));

    UserProgramData data;
    if (userName && userId && userEmail && organizationId) {
        data.profile = std::make_shared<const UserProfile>(
            UserProfile{*userName, *userEmail, *organizationId, isAdmin, isSuperAdmin,
                        std::move(permissions), std::move(features)});
    }
    if (programId && programName)
        data.program = std::make_shared<const Program>(Program{*programId, *programName});
    if (eventId && eventName)
        data.event = std::make_shared<const Event>(Event{*eventId, *eventName});
    if (!data.profile && !data.program && !data.event) return std::nullopt;
    return data;
}

} // namespace tavrin
