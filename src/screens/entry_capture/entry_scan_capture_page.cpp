/*
 * Passes each code given to submitCode() to a bloc of the page's own, and turns the states that
 * come back into dialogs.
 */
#include "screens/entry_capture/entry_scan_capture_page.h"

#include "features/event_capture/repositories/event_capture_repository.h"
#include "platform/scope.h"
#include "screens/entry_capture/ticket_verdict_reaction.h"

namespace tavrin {

EntryScanCapturePage::EntryScanCapturePage(Scope& scope, QWidget* parent)
    : ScanCaptureScreen(scope, DrawerPage::entryScanCapture, parent),
      bloc_(ownedBy(this, EventCaptureBloc::create(scope.shared<EventCaptureRepository>()))) {
    setObjectName(QStringLiteral("entryScanCapturePage"));
    bloc_->listen(this, [this](const EventCaptureState& state) {
        // States that open no dialog give nullptr here, so resultArrived() runs only after an
        // answer or an error.
        if (reactToTicketVerdict(this, this->scope(), state)) resultArrived();
    });
}

void EntryScanCapturePage::submitCode(const QString& code) {
    bloc_->add(SubmitEventCodeCaptureEvent{code});
}

} // namespace tavrin
