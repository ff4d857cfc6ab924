/*
 * Gathers the session's separate preference keys into one value and judges from it whether a
 * stored login may be used. Missing keys become defaults or stay absent, and the feature and
 * permission texts pass through a lenient JSON conversion. The verdict rests on that value plus
 * the backend and time handed in, so judging reads neither store nor clock.
 */
#include "helpers/stored_session.h"

#include "platform/http/json_reader.h"
#include "platform/preferences.h"

namespace tavrin {

namespace {

qint64 storedMemberValue(const nlohmann::ordered_json& value) {
    if (value.is_number_integer()) {
        // The cast would wrap a larger unsigned value to a negative one, so 9223372036854775808
        // and above read as 0.
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(INT64_MAX))
            return 0;
        return value.get<qint64>();
    }
    // A string is taken by its content because dump() would put quotes around it, and a quoted 3
    // does not parse.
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
    FeatureMap map;
    if (!doc || !doc->is_object()) return map;
    for (const auto& [key, value] : doc->items())
        map[QString::fromStdString(key)] = storedMemberValue(value);
    return map;
}

StoredSession::Verdict StoredSession::judge(const QString& runOrigin, qint64 nowSecs) const {
    if (!loggedIn || !profile) return Verdict::NotSignedIn;
    // A session stored without its origin cannot show where the token may go: it is dropped
    // like one from another backend.
    if (origin.isEmpty() || origin != runOrigin) return Verdict::OtherBackend;
    // The end second itself counts as ended: with an end of 1000, a time of 999 passes and 1000
    // does not. The origin is tested first, so an expired session from another backend is cleared
    // whole, with no selection kept aside.
    if (expiresAt && *expiresAt <= nowSecs) return Verdict::Ended;
    return Verdict::PassThrough;
}

StoredSession StoredSession::read(const Preferences& prefs) {
    StoredSession session;
    session.loggedIn = prefs.getBool(PrefKeys::isLoggedIn).value_or(false);
    const auto userName = prefs.getString(PrefKeys::userName);
    const auto userId = prefs.getString(PrefKeys::userId);
    const auto userEmail = prefs.getString(PrefKeys::userEmail);
    const auto organizationId = prefs.getInt(PrefKeys::organizationId);
    session.sessionProfile = std::make_shared<const UserProfile>(
        UserProfile{userName.value_or(QString()), userEmail.value_or(QString()),
                    organizationId.value_or(0), prefs.getBool(PrefKeys::isAdmin).value_or(false),
                    prefs.getBool(PrefKeys::isSuperAdmin).value_or(false),
                    featureMapFromStored(prefs.getString(PrefKeys::permissions)),
                    featureMapFromStored(prefs.getString(PrefKeys::features))});
    // Presence counts, not content: a stored empty name still completes the profile. Both pointers
    // then share one immutable object.
    if (userName && userId && userEmail && organizationId) session.profile = session.sessionProfile;
    const auto programId = prefs.getString(PrefKeys::programId);
    const auto programName = prefs.getString(PrefKeys::programName);
    // Half a pair, such as an id without its name, leaves the program null.
    if (programId && programName)
        session.program = std::make_shared<const Program>(Program{*programId, *programName});
    const auto eventId = prefs.getString(PrefKeys::eventId);
    const auto eventName = prefs.getString(PrefKeys::eventName);
    if (eventId && eventName)
        session.event = std::make_shared<const Event>(Event{*eventId, *eventName});
    session.stampCounter = prefs.getInt(PrefKeys::stampCounter);
    session.ticketCounter = prefs.getInt(PrefKeys::ticketCounter);
    session.origin = prefs.getString(PrefKeys::backendOrigin).value_or(QString());
    session.expiresAt = prefs.getInt(PrefKeys::tokenExpiresAt);
    return session;
}

} // namespace tavrin
