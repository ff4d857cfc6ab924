#include "helpers/session_store.h"

#include "helpers/sign_in_record.h"
#include "platform/credentials.h"
#include "platform/preferences.h"

#include <QDateTime>

#include <cstdio>

namespace tavrin {

namespace {

// A session that ended on its own (the backend refused the token, or its "exp" passed) keeps
// its selection and counters aside for the same person's next sign-in at the same backend:
// the user id and the backend it belonged to, and each kept key under keptKey(key), a name
// that no reader of the live session looks at ("programId" -> "keptProgramId").
const QString keptUserId = QStringLiteral("keptUserId");
const QString keptBackendOrigin = QStringLiteral("keptBackendOrigin");
QString keptKey(const QString& key) {
    return QStringLiteral("kept") + key.left(1).toUpper() + key.mid(1);
}

// What a session keeps aside when it ends on its own: the selection's texts and the counters.
const QStringList& keptTexts() {
    static const QStringList keys{PrefKeys::programId, PrefKeys::programName, PrefKeys::eventId,
                                  PrefKeys::eventName};
    return keys;
}
const QStringList& keptNumbers() {
    static const QStringList keys{PrefKeys::stampCounter, PrefKeys::ticketCounter};
    return keys;
}

// The live selection and counters under their kept names, with the user id and backend they
// belong to; nothing when there is nothing to keep. With no one signed in (a second refusal
// that arrives after the first ended the session) what is already kept stays as it is.
Preferences::Entries keptAside(const Preferences& prefs) {
    const auto userId = prefs.getString(PrefKeys::userId);
    const auto keptFrom = [&](const QString& live) { return userId ? live : keptKey(live); };
    Preferences::Entries kept;
    for (const QString& key : keptTexts())
        if (const auto value = prefs.getString(keptFrom(key)))
            kept.emplace_back(keptKey(key), *value);
    for (const QString& key : keptNumbers())
        if (const auto value = prefs.getInt(keptFrom(key))) kept.emplace_back(keptKey(key), *value);
    const auto owner = userId ? userId : prefs.getString(keptUserId);
    if (kept.empty() || !owner) return {};
    kept.emplace_back(keptUserId, *owner);
    kept.emplace_back(
        keptBackendOrigin,
        prefs.getString(userId ? PrefKeys::backendOrigin : keptBackendOrigin).value_or(QString()));
    return kept;
}

// Takes what was kept aside out of the store; gives it back under the live names when it
// belongs to `userId` at `origin`, else nothing.
Preferences::Entries takeKeptAside(Preferences& prefs, const QString& userId,
                                   const QString& origin) {
    const bool same =
        prefs.getString(keptUserId) == userId && prefs.getString(keptBackendOrigin) == origin;
    Preferences::Entries resumed;
    for (const QString& key : keptTexts()) {
        const QString kept = keptKey(key);
        if (const auto value = prefs.getString(kept); value && same)
            resumed.emplace_back(key, *value);
        prefs.remove(kept);
    }
    for (const QString& key : keptNumbers()) {
        const QString kept = keptKey(key);
        if (const auto value = prefs.getInt(kept); value && same) resumed.emplace_back(key, *value);
        prefs.remove(kept);
    }
    prefs.remove(keptUserId);
    prefs.remove(keptBackendOrigin);
    return resumed;
}

// Empties the store but for `keep`, and removes the token.
QCoro::Task<bool> clearKeeping(Preferences::Entries keep) {
    Preferences& prefs = Preferences::open();
    prefs.removeAll();
    if (!keep.empty()) {
        prefs.setAll(keep);
        prefs.flush();
    }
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

} // namespace

StoredSession SessionStore::read() {
    return StoredSession::read(Preferences::open());
}

QCoro::Task<> SessionStore::storeSignIn(const SignInRecord& record, QString origin) {
    // Both stores first, so that a missing one fails before anything is written.
    Preferences& preferences = Preferences::open();
    CredentialStore& credentials = CredentialStore::open();
    const bool tokenKept =
        co_await credentials.write(PrefKeys::userToken, QString::fromStdString(record.token));

    // What an ended session kept aside: back for the same person at the same backend, dropped
    // for anyone else.
    Preferences::Entries resumed = takeKeptAside(preferences, record.userId, origin);
    Preferences::Entries entries;
    if (tokenKept) {
        entries.emplace_back(PrefKeys::isLoggedIn, true);
        // The new token took the place of the one a logout could not remove.
        preferences.remove(PrefKeys::tokenRemovalPending);
    } else {
        preferences.remove(PrefKeys::isLoggedIn);
    }
    entries.emplace_back(PrefKeys::isAdmin, record.isAdmin);
    entries.emplace_back(PrefKeys::isSuperAdmin, record.isSuperAdmin);
    entries.emplace_back(PrefKeys::userName, record.firstName);
    entries.emplace_back(PrefKeys::userId, record.userId);
    entries.emplace_back(PrefKeys::userEmail, record.email);
    entries.emplace_back(PrefKeys::organizationId, record.organizationId);
    entries.emplace_back(PrefKeys::features, record.features);
    entries.emplace_back(PrefKeys::permissions, record.permissions);
    entries.emplace_back(PrefKeys::backendOrigin, std::move(origin));
    if (record.expiresAt) entries.emplace_back(PrefKeys::tokenExpiresAt, *record.expiresAt);
    for (auto& entry : resumed)
        entries.push_back(std::move(entry));
    preferences.setAll(entries);
}

bool SessionStore::remembersSignIn() {
    const Preferences* prefs = Preferences::registered();
    return prefs && prefs->getBool(PrefKeys::isLoggedIn).value_or(false);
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
    co_return co_await clearKeeping({});
}

QCoro::Task<bool> SessionStore::endSession() {
    co_return co_await clearKeeping(keptAside(Preferences::open()));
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
    if (verdict == Verdict::OtherBackend) co_await clear();
    if (verdict == Verdict::Ended) co_await endSession();
    co_return verdict;
}

} // namespace tavrin
