#include "screens/onboarding.h"
#include "constants/routes.h"

#include "platform/png_file.h"
#include "platform/scope.h"
#include "platform/translation.h"
#include "widgets/button.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include <atomic>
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

// The picture at 1440x810 for windows up to that size, and at 1920x1080 for larger ones.
QStringList introductionPicture() {
    return {QStringLiteral(":/assets/images/shop-1440.jpg"),
            QStringLiteral(":/assets/images/shop.jpg")};
}

// `path` scaled to `masterWidth` / `factor` pixels wide (its own width when `masterWidth` is 0),
// premultiplied as a pixmap wants it, so that it becomes one on the GUI thread as it is.
QImage artworkImage(const QString& path, int masterWidth, qreal factor) {
    QImage image = readPng(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return image;
    const int width = qRound((masterWidth ? masterWidth : image.width()) / factor);
    return width == image.width() ? image : image.scaledToWidth(width, Qt::SmoothTransformation);
}

Artwork decodeArtwork(WidthClass c) {
    // The icon's factors are relative to its master; the 256 rendering is the largest the
    // screen shows, a quarter of the master's pixels to decode.
    return {
        c,
        artworkImage(QStringLiteral(":/assets/images/light_logo.png"), 0, Onboarding::logoScale(c)),
        artworkImage(QStringLiteral(":/assets/icons/tavrin-256.png"),
                     theme::onboarding.iconMasterWidth, Onboarding::iconScale(c))};
}

// Counts a decode started by prepare() while it runs.
std::atomic<int> g_decodesRunning{0};
struct DecodeRunning {
    DecodeRunning() { ++g_decodesRunning; }
    ~DecodeRunning() { --g_decodesRunning; }
};

// The newest Prepared that lives, for the next screen to take its decodes. Used on the GUI
// thread only.
Onboarding::Prepared* g_prepared = nullptr;

} // namespace

// Both decodes run one after the other on one thread: on a machine of two cores a second
// decode thread takes its time from the GUI thread's own work before the first frame (the
// fonts, the screen), and the artwork, wanted first, is ready as early either way. The
// picture's future is std::async's, so whoever holds it last waits for the thread.
struct Onboarding::Prepared::Decodes {
    QSize pixels;
    std::future<Artwork> artwork;
    std::future<QImage> picture;
};

Onboarding::Prepared::Prepared(QSize size, qreal devicePixelRatio)
    : decodes_(std::make_unique<Decodes>()), previous_(g_prepared) {
    decodes_->pixels = size * devicePixelRatio;
    std::promise<Artwork> artwork;
    decodes_->artwork = artwork.get_future();
    decodes_->picture = std::async(std::launch::async, [pixels = decodes_->pixels,
                                                        c = widthClassFor(size.width()),
                                                        artwork = std::move(artwork)]() mutable {
        const DecodeRunning running;
        try {
            artwork.set_value(decodeArtwork(c));
        } catch (...) {
            artwork.set_exception(std::current_exception());
        }
        return pixels.isEmpty() ? QImage() : CoverBackground::decode(introductionPicture(), pixels);
    });
    g_prepared = this;
}

Onboarding::Prepared::~Prepared() {
    g_prepared = previous_;
    decodes_.reset();
}

Onboarding::Prepared Onboarding::prepare(QSize size, qreal devicePixelRatio) {
    return Prepared(size, devicePixelRatio);
}

int Onboarding::decodesRunning() {
    return g_decodesRunning;
}

Onboarding::Onboarding(Scope& scope, QWidget* parent)
    : CoverBackground(introductionPicture(), parent) {
    setObjectName(QStringLiteral("onboardingScreen"));

    logo_ = new QLabel;
    logo_->setObjectName(QStringLiteral("onboardingLogo"));
    logo_->setAccessibleName(QStringLiteral("Tavrin"));
    logo_->setAlignment(Qt::AlignCenter);
    icon_ = new QLabel;
    icon_->setObjectName(QStringLiteral("onboardingIcon"));
    icon_->setAlignment(Qt::AlignCenter);
    start_ = new Button([&scope] { scope.navigator().replaceWith(Routes::login); },
                        //: The introduction screen's one button, in capitals: leads to the sign-in
                        Ui::tr("GET STARTED"));
    start_->setObjectName(QStringLiteral("getStartedButton"));

    auto* column = new QVBoxLayout;
    column->setSpacing(theme::onboarding.gap);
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

    Prepared::Decodes* early = g_prepared ? g_prepared->decodes_.get() : nullptr;
    if (early && !early->pixels.isEmpty()) takeDecode(early->pixels, std::move(early->picture));
    showArtwork(early && early->artwork.valid() ? early->artwork.get()
                                                : decodeArtwork(widthClassFor(width())));
    start_->setFocus();
}

qreal Onboarding::logoScale(WidthClass c) {
    return theme::onboarding.logoScale(c);
}

qreal Onboarding::iconScale(WidthClass c) {
    return theme::onboarding.iconScale(c);
}

int Onboarding::labelPixelSize(WidthClass c) {
    return theme::onboarding.labelPixelSize(c);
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
