#include "screens/onboarding.h"
#include "constants/routes.h"

#include "platform/png_file.h"
#include "platform/scope.h"
#include "widgets/button.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include <future>

namespace tavrin {

// Only the artwork of the current width class is kept, not the files' full-size images: a
// width class changes seldom, and then they are read again.
struct Onboarding::Artwork {
    WidthClass widthClass;
    QImage logo;
    QImage icon;
};

namespace {

using Artwork = Onboarding::Artwork;

const QString kIntroductionPicture = QStringLiteral(":/assets/images/shop.jpg");

// `path` scaled to `masterWidth` / `factor` pixels wide (its own width when `masterWidth` is 0),
// premultiplied as a pixmap wants it, so that it becomes one on the GUI thread as it is.
QImage artworkImage(const QString& path, int masterWidth, qreal factor) {
    QImage image = readPng(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return image;
    const int width = qRound((masterWidth ? masterWidth : image.width()) / factor);
    return width == image.width() ? image : image.scaledToWidth(width, Qt::SmoothTransformation);
}

Artwork decodeArtwork(WidthClass c) {
    // The icon's factors are relative to its 512 master; the 256 rendering is the largest the
    // screen shows, a quarter of the master's pixels to decode.
    return {
        c,
        artworkImage(QStringLiteral(":/assets/images/light_logo.png"), 0, Onboarding::logoScale(c)),
        artworkImage(QStringLiteral(":/assets/icons/tavrin-256.png"), 512,
                     Onboarding::iconScale(c))};
}

// The artwork decoded by prepare(), until the screen takes it. Used on the GUI thread only.
std::future<Artwork>& earlyArtwork() {
    static std::future<Artwork> artwork;
    return artwork;
}

} // namespace

void Onboarding::prepare(QSize size, qreal devicePixelRatio) {
    decodeEarly(kIntroductionPicture, size * devicePixelRatio);
    std::future<Artwork>& artwork = earlyArtwork();
    if (artwork.valid()) artwork.wait();
    artwork = std::async(std::launch::async, decodeArtwork, widthClassFor(size.width()));
}

Onboarding::Onboarding(Scope& scope, QWidget* parent)
    : CoverBackground(kIntroductionPicture, parent) {
    setObjectName(QStringLiteral("onboardingScreen"));

    logo_ = new QLabel;
    logo_->setObjectName(QStringLiteral("onboardingLogo"));
    logo_->setAccessibleName(QStringLiteral("Tavrin"));
    logo_->setAlignment(Qt::AlignCenter);
    icon_ = new QLabel;
    icon_->setObjectName(QStringLiteral("onboardingIcon"));
    icon_->setAlignment(Qt::AlignCenter);
    start_ = new Button([&scope] { scope.navigator().replaceWith(Routes::login); },
                        QStringLiteral("GET STARTED"));
    start_->setObjectName(QStringLiteral("getStartedButton"));

    auto* column = new QVBoxLayout;
    column->setSpacing(24);
    column->addWidget(logo_);
    column->addWidget(icon_);
    column->addWidget(start_);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(theme::spacing.page);
    outer->addStretch();
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addLayout(column);
    row->addStretch();
    outer->addLayout(row);
    outer->addStretch();

    std::future<Artwork>& early = earlyArtwork();
    showArtwork(early.valid() ? early.get() : decodeArtwork(widthClassFor(width())));
    start_->setFocus();
}

qreal Onboarding::logoScale(WidthClass c) {
    return c == WidthClass::Wide ? 1.5 : c == WidthClass::Medium ? 2.5 : 3.0;
}

qreal Onboarding::iconScale(WidthClass c) {
    return c == WidthClass::Wide ? 2.0 : c == WidthClass::Medium ? 2.5 : 3.0;
}

int Onboarding::labelPixelSize(WidthClass c) {
    return c == WidthClass::Wide ? 22 : 18;
}

void Onboarding::resizeEvent(QResizeEvent* event) {
    CoverBackground::resizeEvent(event);
    applyWidthClass(widthClassFor(width()));
}

void Onboarding::applyWidthClass(WidthClass c) {
    if (c != widthClass_) showArtwork(decodeArtwork(c));
}

void Onboarding::showArtwork(const Artwork& artwork) {
    widthClass_ = artwork.widthClass;
    logo_->setPixmap(QPixmap::fromImage(artwork.logo));
    icon_->setPixmap(QPixmap::fromImage(artwork.icon));
    start_->setLabelPixelSize(labelPixelSize(widthClass_));
}

} // namespace tavrin
