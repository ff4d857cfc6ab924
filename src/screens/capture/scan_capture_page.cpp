/*
 * Submits each code the base class lets through as a one-point card capture, and turns the states
 * that come back into spinner, gate and dialog updates.
 */
#include "screens/capture/scan_capture_page.h"

#include "features/stamp_capture/repositories/stamp_capture_repository.h"
#include "platform/scope.h"
#include "screens/capture/point_capture_reaction.h"

namespace tavrin {

ScanCapturePage::ScanCapturePage(Scope& scope, QWidget* parent)
    : ScanCaptureScreen(scope, DrawerPage::scanCapture, parent),
      bloc_(ownedBy(this, StampCaptureBloc::create(scope.shared<StampCaptureRepository>()))) {
    setObjectName(QStringLiteral("scanCapturePage"));
    bloc_->listen(this, [this](const StampCaptureState& state) {
        setLoading(std::holds_alternative<LoadingCardCaptureState>(state));
        if (std::holds_alternative<SuccessCardCaptureState>(state) ||
            std::holds_alternative<ErrorCardCaptureState>(state))
            resultArrived();
        // Comes last so that the dialog opens over the new scanner view instead of the spinner;
        // there is no field to clear.
        reactToPointCapture(this, this->scope(), state, {});
    });
}

void ScanCapturePage::submitCode(const QString& code) {
    bloc_->add(SubmitCardCaptureEvent{code, 1});
}

} // namespace tavrin
