/*
 * Picks a capture screen's answer by the alternative its state holds: card and phone successes
 * share one path through succeeded, errors open a dialog with their message, and other states fall
 * through. Nothing is kept between calls, so handing over the same success twice sends the session
 * its stamp event twice.
 */
#include "screens/capture/point_capture_reaction.h"

#include "features/auth/bloc/session_bloc/session_bloc.h"
#include "platform/scope.h"
#include "widgets/capture/modal_utils.h"

namespace tavrin {

namespace {

void succeeded(QWidget* screen, Scope& scope, const LoadLoyaltyResponse& r,
               const std::function<void()>& clearField) {
    if (r.goalAchieved)
        showGoalReachedDialog(screen, r.balanceScore, r.programGoal);
    else
        showGoalProgressDialog(screen, r.balanceScore, r.programGoal);
    scope.get<SessionBloc>().add(SetStampCountEvent{1});
    // The camera screen passes an empty function, and calling one would throw
    // std::bad_function_call.
    if (clearField) clearField();
}

} // namespace

void reactToPointCapture(QWidget* screen, Scope& scope, const StampCaptureState& state,
                         const std::function<void()>& clearField) {
    if (const auto* s = std::get_if<SuccessCardCaptureState>(&state))
        succeeded(screen, scope, s->response, clearField);
    else if (const auto* s = std::get_if<SuccessPhoneCaptureState>(&state))
        succeeded(screen, scope, s->response, clearField);
    else if (const auto* e = std::get_if<ErrorCardCaptureState>(&state))
        showErrorDialog(screen, e->message);
    else if (const auto* e = std::get_if<ErrorPhoneCaptureState>(&state))
        showErrorDialog(screen, e->message);
}

} // namespace tavrin
