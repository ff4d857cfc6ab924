#include "features/event_capture/bloc/event_capture_bloc.h"

#include "features/event_capture/models/load_event.h"
#include "features/event_capture/repositories/event_capture_repository.h"

namespace tavrin {

namespace {

// A verification goes to the selected event; the selected program plays no part.
const SessionRequirement& verifyRequirement() {
    static const SessionRequirement requirement{EventCaptureMessages::restartApp, std::nullopt,
                                                EventCaptureMessages::selectEvent};
    return requirement;
}

} // namespace

EventCaptureBloc::EventCaptureBloc(CreateKey key,
                                   std::shared_ptr<EventCaptureRepository> repository)
    : Bloc(key, EventCodeCaptureInitial{}), repository_(std::move(repository)) {}

QCoro::Task<> EventCaptureBloc::_handleEvents(SubmitEventCodeCaptureEvent event, Emitter emit) {
    emit(LoadingEventCodeCaptureState{});
    LoadEventResponse response;
    try {
        const SessionCheck session = requireSession(verifyRequirement());
        if (!session) {
            emit(ErrorEventCodeCaptureState{session.failure()});
            co_return;
        }
        LoadEvent body;
        body.organizationId = QString::number(session->profile->organizationId);
        body.eventId = session->event->id;
        body.code = std::move(event.code);
        body.employeeId = session->profile->email;
        response = co_await repository_->validateEventCode(std::move(body));
    } catch (...) {
        // Whatever went wrong (store, transport, status, answer), the user sees one text.
        emit(ErrorEventCodeCaptureState{EventCaptureMessages::verifyFailed});
        co_return;
    }
    emit(SuccessEventCodeCaptureState{response});
}

} // namespace tavrin
