/*
 * Runs a camera scan screen as two stacked pages, the scanner with its panel and the spinner. A
 * text code travels from the view through the gate to the derived class's submitCode, and that
 * class answers with setLoading and resultArrived as its states change. Each load deletes the view
 * and a new one is built after it, while the gate stays for the life of the screen.
 */
#include "screens/capture/scan_capture_screen.h"

#include "platform/clock_timer.h"
#include "platform/scanner/camera_choice.h"
#include "platform/scanner/repeat_filter.h"
#include "platform/scanner/scan_result.h"
#include "platform/scanner/scanner_controller.h"
#include "platform/scanner/scanner_view.h"
#include "platform/translation.h"
#include "widgets/button.h"
#include "widgets/capture/scanner_panel.h"
#include "widgets/form/home_button.h"
#include "widgets/progress_spinner.h"
#include "widgets/theme.h"

#include <QDebug>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tavrin {

// The constructor takes this clock for the gate; createView asks for it again for the repeat
// filter of each new view.
void ScanCaptureScreen::useClock(Clock clock) {
    clockSetFor<ScanCaptureScreen>() = std::move(clock);
}

QString ScanCaptureScreen::barTitle() {
    //: Top bar title of the camera scan screens: a barcode or a QR code is read
    return Ui::tr("Scan Barcode | QR Code");
}

ScanCaptureScreen::ScanCaptureScreen(Scope& scope, const DrawerPage& pageName, QWidget* parent)
    : ScreenFrame(scope, barTitle(), pageName, parent), gate_(clockSetFor<ScanCaptureScreen>()) {
    auto* body = new QWidget;
    stack_ = new QStackedLayout(body);

    scanBody_ = new QWidget;
    auto* column = new QVBoxLayout(scanBody_);
    column->setContentsMargins(0, 0, 0, theme::scanScreen.bottom);
    column->setSpacing(0);
    // A layout of its own keeps the view's place: a view added straight to the column after a load
    // would land below the "Home" button.
    viewSlot_ = new QVBoxLayout;
    viewSlot_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(viewSlot_, theme::scanScreen.viewStretch);
    panel_ = new ScannerPanel;
    column->addWidget(panel_, theme::scanScreen.panelStretch);
    auto* home = makeHomeButton(scope, theme::scanScreen.homeMinWidth);
    column->addWidget(home, 0, Qt::AlignHCenter);
    // A QStackedLayout makes the first page added its current one, so the screen opens on the
    // scanner.
    stack_->addWidget(scanBody_);

    auto* spinnerPage = new QWidget;
    auto* centre = new QVBoxLayout(spinnerPage);
    spinner_ = new ProgressSpinner;
    spinner_->setObjectName(QStringLiteral("scanSpinner"));
    centre->addWidget(spinner_, 0, Qt::AlignCenter);
    stack_->addWidget(spinnerPage);

    setBody(body);
    createView();
}

ScanCaptureScreen::~ScanCaptureScreen() {
    // The view goes with the frame's children, after this screen: it must not call back.
    if (view_) disconnect(view_, nullptr, this, nullptr);
}

bool ScanCaptureScreen::isShowingSpinner() const {
    return stack_->currentWidget() != scanBody_;
}

void ScanCaptureScreen::createView() {
    view_ = new ScannerView(CameraChoice::create(), RepeatFilter(clockSetFor<ScanCaptureScreen>()));
    viewSlot_->addWidget(view_);
    connect(view_, &ScannerView::codeScanned, this, &ScanCaptureScreen::onCodeScanned);
    connect(view_, &ScannerView::frameRead, this,
            [this](const QString& code) { gate_.frameRead(code); });
    connect(view_, &ScannerView::controllerReady, this, [this](ScannerController* controller) {
        scannerController_ = controller;
        panel_->setController(controller);
    });
    connect(view_, &ScannerView::controllerLost, this, [this] {
        scannerController_ = nullptr;
        panel_->setController(nullptr);
    });
    // The connections above only catch later changes, so a controller the view already has is
    // fetched here.
    scannerController_ = view_->controller();
    panel_->setController(scannerController_);
}

void ScanCaptureScreen::setLoading(bool loading) {
    // A repeated state changes nothing: a second setLoading(false) would otherwise build another
    // view next to the running one.
    if (loading == isShowingSpinner()) return;
    if (loading) {
        // The camera is given up for the load: nothing is read behind the spinner.
        scannerController_ = nullptr;
        panel_->setController(nullptr);
        // The exchange clears view_ before the destructor runs, so scannerView() cannot return a
        // half-destroyed view.
        delete std::exchange(view_, nullptr);
        stack_->setCurrentWidget(spinner_->parentWidget());
    } else {
        createView();
        stack_->setCurrentWidget(scanBody_);
    }
}

void ScanCaptureScreen::onCodeScanned(const ScanResult& result) {
    if (!result.isText) {
        // Not lost silently, but not a card number or a ticket either.
        qWarning().noquote() << "scan: a" << result.format
                             << "code with a binary payload was read and not submitted";
        return;
    }
    // When the gate returns no value, the code is held back and nothing is submitted.
    if (const auto code = gate_.admit(result.text)) submitCode(*code);
}

} // namespace tavrin
