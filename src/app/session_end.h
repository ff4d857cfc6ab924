#pragma once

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

    static inline const QString kTokenKeptTitle = QStringLiteral("Signed out");
    static inline const QString kTokenKeptMessage =
        QStringLiteral("Your saved sign-in could not be removed from the keyring. Tavrin will "
                       "try again when it next starts.");

  private:
    void onRejected();
    void endOnceDialogsClosed();
    void onLogout(const SessionLogout& logout);

    Scope& scope_;
    OverlayHost& overlays_;
    bool ending_ = false;
};

} // namespace tavrin
