#include "features/stamp_capture/bloc/stamp_capture_bloc.h"

#include "features/stamp_capture/models/load_loyalty.h"
#include "features/stamp_capture/repositories/stamp_capture_repository.h"
#include "helpers/utils.h"

namespace tavrin {

StampCaptureBloc::StampCaptureBloc(std::shared_ptr<StampCaptureRepository> repository)
    : Bloc(StampCaptureInitial{}), repository_(std::move(repository)) {
    on<SubmitCardCaptureEvent>([this](const SubmitCardCaptureEvent& event, Emitter emit) {
        return _handleEvents(event, std::move(emit));
    });
    on<SubmitPhoneCaptureEvent>([this](const SubmitPhoneCaptureEvent& event, Emitter emit) {
        return _handleEvents(event, std::move(emit));
    });
}

QCoro::Task<> StampCaptureBloc::_handleEvents(StampCaptureEvent event, Emitter emit) {
    const bool card = std::holds_alternative<SubmitCardCaptureEvent>(event);
    const auto fail = [&](const QString& message) {
        emit(card ? StampCaptureState{ErrorCardCaptureState{message}}
                  : StampCaptureState{ErrorPhoneCaptureState{message}});
    };
    emit(card ? StampCaptureState{LoadingCardCaptureState{}}
              : StampCaptureState{LoadingPhoneCaptureState{}});

    // Kept alive by this handler: the holder may be dropped by its screen mid-request.
    const auto repository = repository_;
    LoadLoyaltyResponse response;
    try {
        const auto data = SharedPrefsUtils::getUserProfileAndProgramData();
        if (!data || !data->profile) {
            fail(StampCaptureMessages::restartApp);
            co_return;
        }
        if (!data->program) {
            fail(StampCaptureMessages::selectProgram);
            co_return;
        }
        LoadLoyalty body;
        body.organizationId = QString::number(data->profile->organizationId);
        body.points = 1;
        body.programId = data->program->id;
        if (card)
            body.cardNumber = std::get<SubmitCardCaptureEvent>(event).cardNumber;
        else
            body.phoneNumber = std::get<SubmitPhoneCaptureEvent>(event).phoneNumber;
        response = co_await repository->loadLoyaltyPoints(std::move(body));
    } catch (...) {
        // Whatever went wrong (store, transport, status, answer), the user sees one text.
        fail(StampCaptureMessages::captureFailed);
        co_return;
    }
    emit(card ? StampCaptureState{SuccessCardCaptureState{response}}
              : StampCaptureState{SuccessPhoneCaptureState{response}});
}

} // namespace tavrin
