/*
 * Turns a refused token into a logout and tells the user about it. A rejection sets ending_ and
 * waits until no overlay is open, then submits the logout to SessionBloc. The resulting
 * SessionLogout state comes back through the listener to onLogout, which also hears logouts that
 * began elsewhere and uses ending_ to tell whether a notice is due.
 */
#include "app/session_end.h"

#include "features/auth/bloc/session_bloc/session_bloc.h"
#include "helpers/session_rejections.h"
#include "helpers/session_store.h"
#include "platform/overlay/overlay_host.h"
#include "platform/scope.h"
#include "widgets/alert_dialog.h"
#include "widgets/snack_bar.h"

namespace tavrin {

// The overlay host is the QObject parent, so this object is deleted with it.
SessionEnd::SessionEnd(Scope& scope, OverlayHost& overlays)
    : QObject(&overlays), scope_(scope), overlays_(overlays) {
    // Queued: the refused call's holder shows its error in the same turn as the report.
    connect(&SessionRejections::instance(), &SessionRejections::rejected, this,
            &SessionEnd::onRejected, Qt::QueuedConnection);
    scope_.get<SessionBloc>().listen(this, [this](const SessionState& state) {
        if (const auto* logout = std::get_if<SessionLogout>(&state)) onLogout(*logout);
    });
}

void SessionEnd::onRejected() {
    // Several calls refused at once end the session once.
    if (ending_) return;
    ending_ = true;
    endOnceDialogsClosed();
}

// Runs again after each dismissal: with two dialogs open, closing the upper one leads back here,
// where the lower one is found and waited for in turn.
void SessionEnd::endOnceDialogsClosed() {
    if (Overlay* top = overlays_.top()) {
        // Queued, so that the overlay has finished its dismissal before top() is read again;
        // unique, so that waiting twice on one overlay does not submit two logouts.
        connect(top, &Overlay::dismissed, this, &SessionEnd::endOnceDialogsClosed,
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
        return;
    }
    scope_.get<SessionBloc>().add(SubmitLogoutEvent{.endedOnItsOwn = true});
}

void SessionEnd::onLogout(const SessionLogout& logout) {
    if (ending_) {
        // Cleared here so that a refusal in the next session is acted on again.
        ending_ = false;
        showSnackBar(overlays_.window(), SessionTexts::sessionEnded());
    }
    if (!logout.tokenRemoved)
        showAlert(overlays_.window(), tokenKeptTitle(), tokenKeptMessage(), AlertDialog::okOnly());
}

} // namespace tavrin
