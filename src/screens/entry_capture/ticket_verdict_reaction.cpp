/*
 * Maps a capture state to the dialog it calls for, and counts valid tickets in the session.
 */
#include "screens/entry_capture/ticket_verdict_reaction.h"

#include "features/auth/bloc/session_bloc/session_bloc.h"
#include "platform/scope.h"
#include "widgets/capture/modal_utils.h"
#include "widgets/capture/ticket_validation_modal.h"

namespace tavrin {

bool isValidTicket(const EventCaptureState& state) {
    const auto* success = std::get_if<SuccessEventCodeCaptureState>(&state);
    // A refused ticket is a success state too, so the type alone does not decide.
    return success && success->response.valid;
}

Overlay* reactToTicketVerdict(QWidget* screen, Scope& scope, const EventCaptureState& state) {
    if (std::holds_alternative<SuccessEventCodeCaptureState>(state)) {
        const bool valid = isValidTicket(state);
        Overlay* dialog = showTicketValidationModal(screen, valid);
        // Sent on every call: handling the same valid state twice would send the event twice.
        if (valid) scope.get<SessionBloc>().add(SetTicketCountEvent{1});
        return dialog;
    }
    if (const auto* error = std::get_if<ErrorEventCodeCaptureState>(&state))
        return showErrorDialog(screen, error->message);
    return nullptr;
}

} // namespace tavrin
