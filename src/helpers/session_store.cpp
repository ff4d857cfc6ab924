#include "helpers/session_store.h"

#include "features/auth/models/sign_in_answer.h"
#include "platform/credentials.h"
#include "platform/http/json_reader.h"
#include "platform/preferences.h"

#include <QDateTime>

#include <cstdio>

namespace tavrin {

namespace {

qint64 storedMemberValue(const nlohmann::ordered_json& value) {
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
    if (expiresAt && *expiresAt <= nowSecs) return Verdict::Ended;
    return Verdict::PassThrough;
}

StoredSession SessionStore::read() {
    return read(Preferences::open());
}

StoredSession SessionStore::read(const Preferences& prefs) {
    StoredSession session;
    session.loggedIn = prefs.getBool(PrefKeys::isLoggedIn).value_or(false);
    const auto userName = prefs.getString(PrefKeys::userName);
    const auto userId = prefs.getString(PrefKeys::userId);
    const auto userEmail = prefs.getString(PrefKeys::userEmail);
    const auto organizationId = prefs.getInt(PrefKeys::organizationId);
    if (userName && userId && userEmail && organizationId) {
        session.profile = std::make_shared<const UserProfile>(
            UserProfile{*userName, *userEmail, *organizationId,
                        prefs.getBool(PrefKeys::isAdmin).value_or(false),
                        prefs.getBool(PrefKeys::isSuperAdmin).value_or(false),
                        featureMapFromStored(prefs.getString(PrefKeys::permissions)),
                        featureMapFromStored(prefs.getString(PrefKeys::features))});
    }
    const auto programId = prefs.getString(PrefKeys::programId);
    const auto programName = prefs.getString(PrefKeys::programName);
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

QCoro::Task<> SessionStore::storeSignIn(const SignInAnswer& answer, QString origin) {
    // Both stores first, so that a missing one fails before anything is written.
    Preferences& preferences = Preferences::open();
    CredentialStore& credentials = CredentialStore::open();
    const bool tokenKept =
        co_await credentials.write(PrefKeys::userToken, QString::fromStdString(answer.token));

    Preferences::Entries entries;
    if (tokenKept) entries.emplace_back(PrefKeys::isLoggedIn, true);
    entries.emplace_back(PrefKeys::isAdmin, answer.isAdmin);
    entries.emplace_back(PrefKeys::isSuperAdmin, answer.isSuperAdmin);
    entries.emplace_back(PrefKeys::userName, answer.firstName);
    entries.emplace_back(PrefKeys::userId, answer.userId);
    entries.emplace_back(PrefKeys::userEmail, answer.email);
    entries.emplace_back(PrefKeys::organizationId, answer.organizationId);
    entries.emplace_back(PrefKeys::features, answer.features);
    entries.emplace_back(PrefKeys::permissions, answer.permissions);
    entries.emplace_back(PrefKeys::backendOrigin, std::move(origin));
    if (answer.expiresAt) entries.emplace_back(PrefKeys::tokenExpiresAt, *answer.expiresAt);
    preferences.setAll(entries);
}

void SessionStore::storeProgram(const Program& program) {
    Preferences::open().setAll(
        {{PrefKeys::programId, program.id}, {PrefKeys::programName, program.name}});
}

void SessionStore::storeEvent(const Event& event) {
    Preferences::open().setAll({{PrefKeys::eventId, event.id}, {PrefKeys::eventName, event.name}});
}

qint64 SessionStore::advanceCounter(const QString& key) {
    Preferences& prefs = Preferences::open();
    const qint64 next = prefs.getInt(key).value_or(0) + 1;
    prefs.setInt(key, next);
    return next;
}

QCoro::Task<bool> SessionStore::clear() {
    Preferences& prefs = Preferences::open();
    prefs.removeAll();
    CredentialStore* credentials = CredentialStore::registered();
    // The credential store retries a failed removal once on a fresh connection itself.
    const bool removed = !credentials || co_await credentials->remove(PrefKeys::userToken);
    if (!removed) {
        const QString reason = credentials->lastError();
        std::fprintf(stderr,
                     "credentials: the saved sign-in could not be removed from the keyring%s%s; "
                     "the next start tries again\n",
                     reason.isEmpty() ? "" : ": ", qPrintable(reason));
        prefs.setBool(PrefKeys::tokenRemovalPending, true);
        prefs.flush();
    }
    co_return removed;
}

QCoro::Task<> SessionStore::finishPendingRemoval() {
    Preferences* prefs = Preferences::registered();
    CredentialStore* credentials = CredentialStore::registered();
    if (!prefs || !credentials || !prefs->getBool(PrefKeys::tokenRemovalPending).value_or(false))
        co_return;
    if (co_await credentials->remove(PrefKeys::userToken)) {
        prefs->remove(PrefKeys::tokenRemovalPending);
    }
}

QCoro::Task<StoredSession::Verdict> SessionStore::admitStoredLogin(QString runOrigin) {
    using Verdict = StoredSession::Verdict;
    Verdict verdict = Verdict::NotSignedIn;
    try {
        co_await finishPendingRemoval();
        verdict = read().judge(runOrigin, QDateTime::currentSecsSinceEpoch());
    } catch (const std::exception&) {
        co_return Verdict::NotSignedIn; // an unreadable store shows the form
    }
    if (verdict == Verdict::OtherBackend || verdict == Verdict::Ended) co_await clear();
    co_return verdict;
}

} // namespace tavrin
