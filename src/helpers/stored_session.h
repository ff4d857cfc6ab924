#pragma once

#include "models/user_profile.h"
#include "platform/translation.h"

#include <QString>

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
// The backend that issued the token: the token is only ever sent back to it.
inline const QString backendOrigin = QStringLiteral("backendOrigin");
// The token's "exp" claim (seconds since the epoch), when it has one.
inline const QString tokenExpiresAt = QStringLiteral("tokenExpiresAt");
// Set when a logout could not remove the token from the keyring; the next start removes it
// before anything else.
inline const QString tokenRemovalPending = QStringLiteral("tokenRemovalPending");
} // namespace PrefKeys

namespace SessionTexts {
// The notice on the login screen when the backend or the token's own end closed the session.
inline QString sessionEnded() {
    return Ui::tr("Your session has ended. Please sign in again.");
}
} // namespace SessionTexts

// Converts a stored "features" or "permissions" text (absent reads as "{}") into a map.
// Integers are kept; any other value is turned into its text form and parsed as an integer,
// 0 when that fails (so "3" gives 3, while 3.0, "abc", true and null give 0). A text that is
// not a JSON object grants nothing: an empty map, so a token with an odd claim signs in to a
// terminal with no feature rather than to one that fails at every start.
FeatureMap featureMapFromStored(const std::optional<QString>& stored);

// Everything stored of the session, read with one rule by every reader.
struct StoredSession {
    // A login reached its end and stored the token ("isLoggedIn").
    bool loggedIn = false;
    // Only when name, user id, e-mail and organization are all stored: a submission needs
    // the whole of it, and a partial one would be sent for a user the backend cannot place.
    UserProfilePtr profile;
    // The profile the session shows, always built: a name or e-mail that is not stored reads
    // as empty text and an organization as 0, while the flags and maps that are stored still
    // count (the menu follows them; a submission asks for `profile`).
    UserProfilePtr sessionProfile;
    ProgramPtr program;
    EventPtr event;
    std::optional<qint64> stampCounter;
    std::optional<qint64> ticketCounter;
    // The backend that issued the token; empty for a session stored without one.
    QString origin;
    // When the token ends (seconds since the epoch), when it says so.
    std::optional<qint64> expiresAt;

    // The stored login may pass straight on to the screens of `runOrigin`: it is complete,
    // was issued there and has not ended by the system clock (`nowSecs` since the epoch).
    enum class Verdict { PassThrough, NotSignedIn, OtherBackend, Ended };
    Verdict judge(const QString& runOrigin, qint64 nowSecs) const;

    // The one reader of the stored session.
    static StoredSession read(const Preferences& prefs);
};

} // namespace tavrin
