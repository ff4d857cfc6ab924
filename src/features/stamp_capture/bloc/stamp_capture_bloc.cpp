/*
 * Handles card and phone submissions through one coroutine: the kind is determined once, then
 * decides the loading state, the number put into the request and the family of the final state.
 * The shared session helper supplies the session and is given callbacks for request, success and
 * failure.
 */
#include "features/stamp_capture/bloc/stamp_capture_bloc.h"

#include "features/stamp_capture/models/load_loyalty.h"
#include "features/stamp_capture/repositories/stamp_capture_repository.h"
#include "helpers/session_requirements.h"
#include "helpers/submit_with_session.h"

namespace tavrin {

namespace {

// A load goes to the selected program; the selected event plays no part.
SessionRequirement loadRequirement() {
    return {StampCaptureMessages::restartApp(), StampCaptureMessages::selectProgram(),
            std::nullopt};
}

} // namespace

StampCaptureBloc::StampCaptureBloc(CreateKey key,
                                   std::shared_ptr<StampCaptureRepository> repository)
    : Bloc(key, StampCaptureInitial{}), repository_(std::move(repository)) {}

QCoro::Task<> StampCaptureBloc::_handleEvents(StampCaptureEvent event, Emitter emit) {
    // Fixed before the helper starts, so the later callbacks carry a plain bool and need not look
    // at the event again.
    const bool card = std::holds_alternative<SubmitCardCaptureEvent>(event);
    co_await submitWithSession(
        emit,
        card ? StampCaptureState{LoadingCardCaptureState{}}
             : StampCaptureState{LoadingPhoneCaptureState{}},
        loadRequirement(),
        [&](const UserProgramData& session) {
            LoadLoyalty body;
            body.organizationId = QString::number(session.profile->organizationId);
            body.points = 1;
            body.programId = session.program->id;
            // Exactly one number is set. A card load leaves phoneNumber empty, which the body
            // writes as null, and a phone load does the reverse. The flag also guarantees that
            // std::get names the alternative held.
            if (card)
                body.cardNumber = std::get<SubmitCardCaptureEvent>(event).cardNumber;
            else
                body.phoneNumber = std::get<SubmitPhoneCaptureEvent>(event).phoneNumber;
            return repository_->loadLoyaltyPoints(std::move(body));
        },
        [card](LoadLoyaltyResponse response) {
            // Both branches are wrapped in StampCaptureState because the conditional operator
            // needs one common type.
            return card ? StampCaptureState{SuccessCardCaptureState{std::move(response)}}
                        : StampCaptureState{SuccessPhoneCaptureState{std::move(response)}};
        },
        [card](QString message) {
            return card ? StampCaptureState{ErrorCardCaptureState{std::move(message)}}
                        : StampCaptureState{ErrorPhoneCaptureState{std::move(message)}};
        },
        // Whatever went wrong (store, transport, status, answer), the user sees one text.
        [] { return StampCaptureMessages::captureFailed(); });
}

} // namespace tavrin
