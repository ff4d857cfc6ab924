#pragma once

#include "models/user_profile.h"

#include <optional>

namespace tavrin {

class Preferences;

// The stored keys of the session.
namespace PrefKeys {
inline const QString isLoggedIn = QStringLiteral("isLoggedIn");
inline const QString isAdmin = QStringLiteral("isAdmin");
inline const QString isSuperAdmin = QStringLiteral("isSuperAdmin");
inline const QString userToken = QStringLiteral("userToken");
inline const QString userName = QStringLiteral("userName");
inline const QString userId = QStringLiteral("userId");
inline const QString userEmail = QStringLiteral("userEmail");
inline const QString organizationId = QStringLiteral("organizationId");
inline const QString features = QStringLiteral("features");
inline const QString permissions = QStringLiteral("permissions");
inline const QString programId = QStringLiteral("programId");
inline const QString programName = QStringLiteral("programName");
inline const QString eventId = QStringLiteral("eventId");
inline const QString eventName = QStringLiteral("eventName");
inline const QString stampCounter = QStringLiteral("stampCounter");
inline const QString ticketCounter = QStringLiteral("ticketCounter");
} // namespace PrefKeys

// Converts a stored "features" or "permissions" text (absent reads as "{}") into a map.
// Integers are kept; any other value is turned into its text form and parsed as an integer,
// 0 when that fails (so "3" gives 3, while 3.0, "abc", true and null give 0). Throws
// std::runtime_error when the text is not a JSON object.
FeatureMap featureMapFromStored(const std::optional<QString>& stored);

class SharedPrefsUtils {
  public:
    // Profile, program and event from the preference store; nothing when none of the three
    // is stored. Throws when the store is unavailable or a stored map is not a JSON object
    // (checked before anything else, even when only the program is wanted).
    static std::optional<UserProgramData> getUserProfileAndProgramData();
    static std::optional<UserProgramData> getUserProfileAndProgramData(const Preferences& prefs);
};

} // namespace tavrin
