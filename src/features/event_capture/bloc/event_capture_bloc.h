#pragma once

#include "features/event_capture/models/load_event_response.h"
#include "helpers/session_requirements.h"
#include "platform/bloc.h"
#include "platform/translation.h"

#include <QString>

#include <memory>
#include <variant>

namespace tavrin {

class EventCaptureRepository;

// Verify this ticket code for the selected event; the code is sent as given.
struct SubmitEventCodeCaptureEvent {
    QString code;
};
using EventCaptureEvent = std::variant<SubmitEventCodeCaptureEvent>;

// States. None defines equality, so every emitted state reaches the screen, also a second
// identical verdict.
struct EventCodeCaptureInitial {};
struct LoadingEventCodeCaptureState {};
struct SuccessEventCodeCaptureState {
    LoadEventResponse response; // valid or not: the backend answered
};
struct ErrorEventCodeCaptureState {
    QString message;
};
using EventCaptureState = std::variant<EventCodeCaptureInitial, LoadingEventCodeCaptureState,
                                       SuccessEventCodeCaptureState, ErrorEventCodeCaptureState>;

// The user texts of a failed verification.
namespace EventCaptureMessages {
using SessionTexts::restartApp;
inline QString selectEvent() {
    return Ui::tr("Please select an event on the menu.");
}
inline QString verifyFailed() {
    return Ui::tr("Failed to verify event code.");
}
} // namespace EventCaptureMessages

// Turns one submitted ticket code into one verify request. The profile and the event are read
// from the store at each submission, so an event chosen meanwhile on the settings screen is
// used by the next code. Each ticket screen owns one; it neither counts tickets nor talks to
// the session holder.
class EventCaptureBloc : public Bloc<EventCaptureBloc, EventCaptureEvent, EventCaptureState> {
  public:
    EventCaptureBloc(CreateKey key, std::shared_ptr<EventCaptureRepository> repository);

  private:
    friend Bloc;
    QCoro::Task<> handle(const SubmitEventCodeCaptureEvent& event, Emitter emit) {
        return _handleEvents(event, std::move(emit));
    }
    QCoro::Task<> _handleEvents(SubmitEventCodeCaptureEvent event, Emitter emit);

    std::shared_ptr<EventCaptureRepository> repository_;
};

} // namespace tavrin
