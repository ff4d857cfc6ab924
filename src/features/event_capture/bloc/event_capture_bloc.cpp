/*
 * Runs one ticket verification per submitted event: the shared session helper gets the loading
 * state, the session requirement and callbacks that build the request and map its outcome to a
 * state. The verdict, valid or not, becomes the success state; failures become the error state.
 */
#include "features/event_capture/bloc/event_capture_bloc.h"

#include "features/event_capture/models/load_event.h"
#include "features/event_capture/repositories/event_capture_repository.h"
#include "helpers/submit_with_session.h"

namespace tavrin {

namespace {

// A verification goes to the selected event; the selected program plays no part.
SessionRequirement verifyRequirement() {
    return {EventCaptureMessages::restartApp(), std::nullopt, EventCaptureMessages::selectEvent()};
}

} // namespace

EventCaptureBloc::EventCaptureBloc(CreateKey key,
                                   std::shared_ptr<EventCaptureRepository> repository)
    : Bloc(key, EventCodeCaptureInitial{}), repository_(std::move(repository)) {}

QCoro::Task<> EventCaptureBloc::_handleEvents(SubmitEventCodeCaptureEvent event, Emitter emit) {
    // The request callback captures by reference; event is a by-value parameter, so it lives in
    // this coroutine's frame until the awaited helper finishes.
    co_await submitWithSession(
        emit, LoadingEventCodeCaptureState{}, verifyRequirement(),
        [&](const UserProgramData& session) {
            LoadEvent body;
            body.organizationId = QString::number(session.profile->organizationId);
            body.eventId = session.event->id;
            // Moves the code out of event, so this callback can serve only one call per
            // submission.
            body.code = std::move(event.code);
            body.employeeId = session.profile->email;
            return repository_->validateEventCode(std::move(body));
        },
        [](LoadEventResponse response) {
            return SuccessEventCodeCaptureState{std::move(response)};
        },
        [](QString message) { return ErrorEventCodeCaptureState{std::move(message)}; },
        // Whatever went wrong (store, transport, status, answer), the user sees one text.
        [] { return EventCaptureMessages::verifyFailed(); });
}

} // namespace tavrin
