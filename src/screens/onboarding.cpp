#include "screens/onboarding.h"
#include "constants/routes.h"

#include "platform/scope.h"
#include "widgets/button.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavrin {

Onboarding::Onboarding(Scope& scope, QWidget* parent)
    : CoverBackground(QStringLiteral(":/assets/images/shop.jpg"), parent),
      logoImage_(QStringLiteral(":/assets/images/light_logo.png")),
      // The icon's 256-pixel rendering, the largest the screen shows: a quarter of the
      // pixels of the 512 master to decode and scale at start-up.
      iconImage_(QStringLiteral(":/assets/icons/tavrin-256.png")) {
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
    outer->setContentsMargins(24, 24, 24, 24);
    outer->addStretch();
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addLayout(column);
    row->addStretch();
    outer->addLayout(row);
    outer->addStretch();

    applyWidthClass(widthClassFor(width()));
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
    if (applied_ && c == widthClass_) return;
    applied_ = true;
    widthClass_ = c;
    // The factors are relative to the artwork's master width.
    const auto scaled = [](const QPixmap& image, int masterWidth, qreal factor) {
        if (image.isNull()) return QPixmap();
        const int width = qRound(masterWidth / factor);
        return width == image.width() ? image
                                      : image.scaledToWidth(width, Qt::SmoothTransformation);
    };
    logo_->setPixmap(scaled(logoImage_, logoImage_.width(), logoScale(c)));
    icon_->setPixmap(scaled(iconImage_, 512, iconScale(c)));
    start_->setLabelPixelSize(labelPixelSize(c));
}

} // namespace tavrin
