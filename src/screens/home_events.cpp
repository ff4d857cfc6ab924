#include "screens/home_events.h"

#include "constants/routes.h"
#include "platform/scope.h"
#include "widgets/click_on_enter.h"
#include "widgets/theme.h"

#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace tavrin {

namespace events_home {

namespace {
constexpr int kIconSize = 32;
constexpr int kIconGap = 6;
constexpr qreal kCardRadius = 14;
} // namespace

ScoreCounter::ScoreCounter(SessionBloc& session, QWidget* parent)
    : CounterCard(
          session,
          {QStringLiteral("ticketCounter"),
           kNoEvent,
           QStringLiteral("Scans: "),
           QStringLiteral("Scans"),
           {18, QFont::Bold, theme::colors.accent}},
          [](const SessionGlobalState& s) {
              return Reading{s.event ? std::optional(s.event->name) : std::nullopt,
                             s.ticketCounter};
          },
          parent) {}

CardButton::CardButton(QColor start, QColor end, MaterialIcon icon, std::function<void()> onTap,
                       const QString& label, QWidget* parent)
    : QAbstractButton(parent), start_(start), end_(end), icon_(icon) {
    setText(label);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFont(theme::font(theme::text.tileLabel, font()));
    setFixedHeight(kHeight);
    if (onTap) connect(this, &QAbstractButton::clicked, this, std::move(onTap));
}

void CardButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(box.topLeft(), box.bottomRight());
    g.setColorAt(0, start_);
    g.setColorAt(1, end_);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(box, kCardRadius, kCardRadius);
    if (hasFocus()) {
        p.setPen(QPen(theme::colors.onAccentFocus, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(3, 3, -3, -3), kCardRadius - 3, kCardRadius - 3);
    }
    const QFontMetrics fm(font());
    const int top = (height() - (kIconSize + kIconGap + fm.height())) / 2;
    p.setPen(theme::text.tileLabel.color);
    p.setFont(materialIconFont(kIconSize));
    p.drawText(QRect(0, top, width(), kIconSize), Qt::AlignCenter, glyph(icon_));
    p.setFont(font());
    p.drawText(QRect(0, top + kIconSize + kIconGap, width(), fm.height()), Qt::AlignCenter, text());
}

void CardButton::keyPressEvent(QKeyEvent* event) {
    if (!clickOnEnter(this, event)) QAbstractButton::keyPressEvent(event);
}

} // namespace events_home

HomeEvents::HomeEvents(Scope& scope, QWidget* parent)
    : ScreenFrame(scope, QStringLiteral("Events Home"), QStringLiteral("Ticket Scanner"), parent) {
    setObjectName(QStringLiteral("homeEventsScreen"));
    setBodyBackground(theme::colors.surface);

    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("homeEventsContent"));
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(kMargin);
    counter_ = new events_home::ScoreCounter(scope.get<SessionBloc>());
    column->addWidget(counter_);
    buttons_ = new QBoxLayout(QBoxLayout::TopToBottom);
    buttons_->setSpacing(kMargin);
    column->addLayout(buttons_);
    column->addStretch();

    const auto& c = theme::colors;
    cards_ = {_buildCardButton(c.cardTileStart, c.cardTileEnd, MaterialIcon::CreditCard,
                               Routes::codeCapture, kEnterCode),
              _buildCardButton(c.scanTileStart, c.scanTileEnd, MaterialIcon::QrCode,
                               Routes::entryScanCapture, kScan)};
    cards_[0]->setObjectName(QStringLiteral("enterCodeCard"));
    cards_[1]->setObjectName(QStringLiteral("scanCard"));
    for (auto* card : cards_)
        buttons_->addWidget(card);
    setBody(content_);
    // The arrangement follows the width of the whole body, before its margin.
    content_->installEventFilter(this);
    _buildMobileLayout();
}

bool HomeEvents::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content_ && event->type() == QEvent::Resize) arrangeFor(content_->width());
    return ScreenFrame::eventFilter(watched, event);
}

void HomeEvents::arrangeFor(int bodyWidth) {
    const bool desktop = bodyWidth > kRowAbove;
    if (arranged_ && desktop == desktop_) return;
    arranged_ = true;
    if (desktop)
        _buildDesktopLayout();
    else
        _buildMobileLayout();
}

void HomeEvents::_buildMobileLayout() {
    desktop_ = false;
    buttons_->setDirection(QBoxLayout::TopToBottom);
    for (auto* card : cards_) {
        card->setMinimumWidth(0);
        card->setMaximumWidth(events_home::CardButton::kWidth);
        card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        buttons_->setAlignment(card, Qt::AlignHCenter);
        buttons_->setStretchFactor(card, 0);
    }
}

void HomeEvents::_buildDesktopLayout() {
    desktop_ = true;
    buttons_->setDirection(QBoxLayout::LeftToRight);
    for (auto* card : cards_) {
        card->setMaximumWidth(QWIDGETSIZE_MAX);
        card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        buttons_->setAlignment(card, {});
        buttons_->setStretchFactor(card, 1);
    }
}

events_home::CardButton* HomeEvents::_buildCardButton(QColor start, QColor end, MaterialIcon icon,
                                                      const QString& route, const QString& label) {
    return new events_home::CardButton(
        start, end, icon,
        [this, route] {
            // The old screen goes on the next loop turn; until then its cards are still there.
            if (leaving_) return;
            leaving_ = scope().navigator().replaceWith(route);
        },
        label);
}

} // namespace tavrin
