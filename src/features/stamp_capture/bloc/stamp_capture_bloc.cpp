#include "features/stamp_capture/bloc/stamp_capture_bloc.h"

#include "features/stamp_capture/models/load_loyalty.h"
#include "features/stamp_capture/repositories/stamp_capture_repository.h"
#include "helpers/session_requirements.h"

namespace tavrin {

namespace {

// A load goes to the selected program; the selected event plays no part.
const SessionRequirement& loadRequirement() {
    static const SessionRequirement requirement{StampCaptureMessages::restartApp,
                                                StampCaptureMessages::selectProgram, std::nullopt};
    return requirement;
}

} // namespace

StampCaptureBloc::StampCaptureBloc(CreateKey key,
                                   std::shared_ptr<StampCaptureRepository> repository)
    : Bloc(key, StampCaptureInitial{}), repository_(std::move(repository)) {}

QCoro::Task<> StampCaptureBloc::_handleEvents(StampCaptureEvent event, Emitter emit) {
    const bool card = std::holds_alternative<SubmitCardCaptureEvent>(event);
    const auto fail = [&](const QString& message) {
        emit(card ? StampCaptureState{ErrorCardCaptureState{message}}
                  : StampCaptureState{ErrorPhoneCaptureState{message}});
    };
    emit(card ? StampCaptureState{LoadingCardCaptureState{}}
              : StampCaptureState{LoadingPhoneCaptureState{}});

    LoadLoyaltyResponse response;
    try {
        const SessionCheck session = requireSession(loadRequirement());
        if (!session) {
            fail(session.failure());
            co_return;
        }
        LoadLoyalty body;
        body.organizationId = QString::number(session->profile->organizationId);
        body.points = 1;
        body.programId = session->program->id;
        if (card)
            body.cardNumber = std::get<SubmitCardCaptureEvent>(event).cardNumber;
        else
            body.phoneNumber = std::get<SubmitPhoneCaptureEvent>(event).phoneNumber;
        response = co_await repository_->loadLoyaltyPoints(std::move(body));
    } catch (...) {
        // Whatever went wrong (store, transport, status, answer), the user sees one text.
        fail(StampCaptureMessages::captureFailed);
        co_return;
    }
    emit(card ? StampCaptureState{SuccessCardCaptureState{response}}
              : StampCaptureState{SuccessPhoneCaptureState{response}});
}

} // namespace tavrin
