#pragma once

#include "helpers/stored_session.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace tavrin {

struct SignInRecord;

// The one place that reads, writes and clears the stored session.
class SessionStore {
  public:
    // StoredSession::read of the run's preference store; throws when there is none.
    static StoredSession read();

    // Stores a sign-in from `origin`: the token in the credential store, the claims in the
    // preferences, in one save. "isLoggedIn" is written only when the token was kept, and a
    // kept token also settles a removal an earlier logout left pending (it replaced that
    // token). What an ended session of the same user at the same backend kept aside comes
    // back as the selection and counters; anything else kept aside is dropped.
    // Throws when either store is unavailable, before anything is written.
    static QCoro::Task<> storeSignIn(const SignInRecord& record, QString origin);
    // Whether the stored sign-in passes the next start; false when the token is held for this
    // run only.
    static bool remembersSignIn();

    static void storeProgram(const Program& program);
    static void storeEvent(const Event& event);
    // Advances a stored counter by exactly one, from the stored value; returns the new value.
    static qint64 advanceCounter(const QString& key);

    // Removes every stored key and the token, as a logout the person chose does. Returns
    // whether the token is gone from the keyring; when it is not, the preferences are cleared
    // anyway and a marker asks the next start to remove it (finishPendingRemoval).
    static QCoro::Task<bool> clear();
    // A session that ended on its own: cleared as `clear` does, but the selection and the
    // counters are kept aside with the user id and the backend (nothing secret), for the same
    // person signing in there again (storeSignIn).
    static QCoro::Task<bool> endSession();
    // Removes a token that an earlier logout left behind; a no-op when none did.
    static QCoro::Task<> finishPendingRemoval();

    // The start-up check of a stored login for a run against `runOrigin`: first a token that
    // an earlier logout left behind is removed, then the stored session is judged; one from
    // another backend is cleared and one whose token has ended is ended (endSession), so the
    // token never leaves for another host and a dead one is not offered again. An unreadable store
    // counts as no login.
    static QCoro::Task<StoredSession::Verdict> admitStoredLogin(QString runOrigin);
};

} // namespace tavrin
