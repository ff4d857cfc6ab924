#pragma once

#include "helpers/stored_session.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace tavrin {

struct SignInAnswer;

// The one place that reads, writes and clears the stored session.
class SessionStore {
  public:
    // StoredSession::read of the run's preference store; throws when there is none.
    static StoredSession read();

    // Stores a sign-in from `origin`: the token in the credential store, the claims in the
    // preferences, in one save. "isLoggedIn" is written only when the token was kept.
    // Throws when either store is unavailable, before anything is written.
    static QCoro::Task<> storeSignIn(const SignInAnswer& answer, QString origin);

    static void storeProgram(const Program& program);
    static void storeEvent(const Event& event);
    // Advances a stored counter by exactly one, from the stored value; returns the new value.
    static qint64 advanceCounter(const QString& key);

    // Removes every stored key and the token, as a logout does. Returns whether the token is
    // gone from the keyring; when it is not, the preferences are cleared anyway and a marker
    // asks the next start to remove it (finishPendingRemoval).
    static QCoro::Task<bool> clear();
    // Removes a token that an earlier logout left behind; a no-op when none did.
    static QCoro::Task<> finishPendingRemoval();

    // The start-up check of a stored login for a run against `runOrigin`: first a token that
    // an earlier logout left behind is removed, then the stored session is judged; one from
    // another backend or whose token has ended is cleared, so the token never leaves for
    // another host and a dead one is not offered again. An unreadable store counts as no
    // login.
    static QCoro::Task<StoredSession::Verdict> admitStoredLogin(QString runOrigin);
};

} // namespace tavrin
