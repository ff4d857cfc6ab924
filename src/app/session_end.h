#pragma once

#include "platform/translation.h"

#include <QObject>
#include <QString>

namespace tavrin {

class OverlayHost;
class Scope;
struct SessionLogout;

// How a session ends for the person at the terminal. When the backend refuses the token (a
// 401 to any authenticated call), the screen's own reaction comes first; once its dialogs are
// closed (or at once where it opened none) the session is cleared as a logout clears it, the
// screens return to the login and a notice says why. Any logout that left the token in the
// keyring is told in one dialog.
class SessionEnd : public QObject {
    Q_OBJECT
  public:
    SessionEnd(Scope& scope, OverlayHost& overlays);

    static QString tokenKeptTitle() { return Ui::tr("Signed out"); }
    // For the person at the counter: they are signed out whatever happens; the terminal
    // removes the token by itself (at once on the login screen, and at each start).
    static QString tokenKeptMessage() {
        return Ui::tr("You are signed out, but your sign-in could not be deleted from this "
                      "computer yet. Tavrin keeps trying by itself; you need to do nothing. If "
                      "you see this often, tell whoever looks after this computer.");
    }

  private:
    void onRejected();
    void endOnceDialogsClosed();
    void onLogout(const SessionLogout& logout);

    Scope& scope_;
    OverlayHost& overlays_;
    bool ending_ = false;
};

} // namespace tavrin
