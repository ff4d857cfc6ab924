#pragma once

#include "features/stamp_capture/models/load_loyalty_response.h"
#include "helpers/session_requirements.h"
#include "platform/bloc.h"
#include "platform/translation.h"

#include <QString>

#include <memory>
#include <variant>

namespace tavrin {

class StampCaptureRepository;

// Events: one point loaded onto the customer named by a card or a phone number.
struct SubmitCardCaptureEvent {
    QString cardNumber;
    qint64 points = 1;
};
struct SubmitPhoneCaptureEvent {
    QString phoneNumber; // dial code digits followed by the national number
    qint64 points = 1;
};
using StampCaptureEvent = std::variant<SubmitCardCaptureEvent, SubmitPhoneCaptureEvent>;

// States. None defines equality, so every emitted state reaches the screen, also a second
// identical error. Card submissions only give card states, phone submissions phone states.
struct StampCaptureInitial {};
struct LoadingCardCaptureState {};
struct SuccessCardCaptureState {
    LoadLoyaltyResponse response;
};
struct ErrorCardCaptureState {
    QString message;
};
struct LoadingPhoneCaptureState {};
struct SuccessPhoneCaptureState {
    LoadLoyaltyResponse response;
};
struct ErrorPhoneCaptureState {
    QString message;
};
using StampCaptureState =
    std::variant<StampCaptureInitial, LoadingCardCaptureState, SuccessCardCaptureState,
                 ErrorCardCaptureState, LoadingPhoneCaptureState, SuccessPhoneCaptureState,
                 ErrorPhoneCaptureState>;

// The user texts of a failed load.
namespace StampCaptureMessages {
using SessionTexts::restartApp;
inline QString selectProgram() {
    return Ui::tr("Please select program on the menu.");
}
inline QString captureFailed() {
    return Ui::tr("Failed to capture customer points.");
}
} // namespace StampCaptureMessages

// Turns one submitted card or phone number into one load request. The profile and the
// program are read from the store at each submission, so a program chosen meanwhile on the
// settings screen is used by the next load. Each capture screen owns one.
class StampCaptureBloc : public Bloc<StampCaptureBloc, StampCaptureEvent, StampCaptureState> {
  public:
    StampCaptureBloc(CreateKey key, std::shared_ptr<StampCaptureRepository> repository);

  private:
    friend Bloc;
    QCoro::Task<> handle(const SubmitCardCaptureEvent& event, Emitter emit) {
        return _handleEvents(event, std::move(emit));
    }
    QCoro::Task<> handle(const SubmitPhoneCaptureEvent& event, Emitter emit) {
        return _handleEvents(event, std::move(emit));
    }
    QCoro::Task<> _handleEvents(StampCaptureEvent event, Emitter emit);

    std::shared_ptr<StampCaptureRepository> repository_;
};

} // namespace tavrin
