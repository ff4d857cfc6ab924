#include "widgets/capture/scanner_panel.h"

#include "platform/await_for.h"
#include "platform/scanner/scanner_controller.h"
#include "platform/translation.h"
#include "widgets/button.h"
#include "widgets/plain_label.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

Button* panelButton(const QString& text, const QString& name, std::function<void()> onPress) {
    ButtonStyle style;
    style.padding = theme::scannerPanel.buttonPadding;
    style.height = theme::scannerPanel.button.height();
    style.fontPixelSize = theme::scannerPanel.labelPixelSize;
    auto* b = new Button(std::move(onPress), text, style);
    b->setObjectName(name);
    b->setAccessibleName(text);
    return b;
}

} // namespace

QString ScannerPanel::caption() {
    //: Caption above the scanner's buttons on the scan screens
    return Ui::tr("Scan Code");
}

QString ScannerPanel::loading() {
    //: Flash or camera button while the camera has not reported its state yet
    return Ui::tr("loading");
}

ScannerPanel::ScannerPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("scannerPanel"));
    caption_ = plainLabel(caption());
    caption_->setObjectName(QStringLiteral("scanCaption"));
    caption_->setAlignment(Qt::AlignCenter);

    // The labels change with the state: the accessible names follow in redraw().
    flash_ = panelButton(loading(), QStringLiteral("flashButton"), [this] { toggleFlash(); });
    camera_ = panelButton(loading(), QStringLiteral("cameraButton"), [this] { flipCamera(); });
    //: Button: pauses the scanner's camera
    pause_ = panelButton(Ui::tr("pause"), QStringLiteral("pauseButton"), [this] {
        if (controller_) awaitFor(this, controller_->pause(), [] {});
    });
    //: Button: resumes the paused scanner's camera
    resume_ = panelButton(Ui::tr("resume"), QStringLiteral("resumeButton"), [this] {
        if (controller_) awaitFor(this, controller_->resume(), [] {});
    });

    auto row = [](QWidget* a, QWidget* b) {
        auto* r = new QHBoxLayout;
        r->setSpacing(theme::scannerPanel.rowGap);
        r->addStretch();
        r->addWidget(a);
        r->addWidget(b);
        r->addStretch();
        return r;
    };
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Evenly spread from top to bottom, as the three lines of one fitted box.
    column->addStretch();
    column->addWidget(caption_);
    column->addStretch();
    column->addLayout(row(flash_, camera_));
    column->addStretch();
    column->addLayout(row(pause_, resume_));
    column->addStretch();
    // The panel takes the fifth it is given and scales into it, however small.
    column->setSizeConstraint(QLayout::SetNoConstraint);
    applyScale();
    redraw();
}

void ScannerPanel::setController(ScannerController* controller) {
    if (controller_) disconnect(controller_, nullptr, this, nullptr);
    controller_ = controller;
    // A camera that starts late, or fails, changes what the labels read without a press.
    if (controller_) connect(controller_, &ScannerController::changed, this, &ScannerPanel::redraw);
    redraw();
}

QString ScannerPanel::flashLabel() const {
    const auto state = controller_ ? controller_->flashState() : std::nullopt;
    if (!state) return loading();
    // Whole sentences, so that a language words the state as it needs.
    //: Flash button: the camera's flash is on
    if (*state) return Ui::tr("Flash: true");
    //: Flash button: the camera's flash is off
    return Ui::tr("Flash: false");
}

QString ScannerPanel::cameraLabel() const {
    const auto direction = controller_ ? controller_->cameraDirection() : std::nullopt;
    if (!direction) return loading();
    //: Camera button: the scanner uses the camera on the screen's side
    if (*direction == QLatin1String("front")) return Ui::tr("Camera facing front");
    //: Camera button: the scanner uses the camera on the back of the device
    if (*direction == QLatin1String("back")) return Ui::tr("Camera facing back");
    //: Camera button: %1 is the camera's own name, as the device gives it
    return Ui::tr("Camera facing %1").arg(*direction);
}

void ScannerPanel::redraw() {
    flash_->setText(flashLabel());
    flash_->setAccessibleName(flash_->text());
    camera_->setText(cameraLabel());
    camera_->setAccessibleName(camera_->text());
}

void ScannerPanel::toggleFlash() {
    if (!controller_) return redraw();
    awaitFor(this, controller_->toggleFlash(), [this] { redraw(); });
}

void ScannerPanel::flipCamera() {
    if (!controller_) return redraw();
    awaitFor(this, controller_->flipCamera(), [this] { redraw(); });
}

void ScannerPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyScale();
}

void ScannerPanel::applyScale() {
    // Scaled down as one piece, keeping its proportions; never blown up past its own size.
    const auto& style = theme::scannerPanel;
    const double s = std::min(
        {1.0, double(width()) / style.natural.width(), double(height()) / style.natural.height()});
    scale_ = std::max(s, style.minScale);
    auto scaled = [this](int v) { return std::max(1, int(std::lround(v * scale_))); };
    QFont f = caption_->font();
    f.setPixelSize(scaled(style.captionPixelSize));
    f.setWeight(style.captionWeight);
    caption_->setFont(f);
    for (Button* b : {flash_, camera_, pause_, resume_}) {
        // The label first: a new label size resets the button's own minimum height.
        b->setLabelPixelSize(scaled(style.labelPixelSize));
        // The surface at the scaled size, its shadow around it.
        b->setFixedSize(QSize(scaled(style.button.width()), scaled(style.button.height()))
                            .grownBy(b->shadowMargins()));
    }
    for (auto* row : findChildren<QHBoxLayout*>())
        row->setSpacing(scaled(style.rowGap));
}

} // namespace tavrin
