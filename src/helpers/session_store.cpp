#include "helpers/session_store.h"

#include "features/auth/models/sign_in_answer.h"
#include "platform/credentials.h"
#include "platform/preferences.h"

#include <QDateTime>

#include <cstdio>

namespace tavrin {

StoredSession SessionStore::read() {
    return StoredSession::read(Preferences::open());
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
