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
constexpr int kCounterIconSize = 36;
} // namespace

ScoreCounter::ScoreCounter(SessionBloc& session, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ticketCounter"));
    event_ = new QLabel;
    event_->setObjectName(QStringLiteral("ticketCounterEvent"));
    event_->setTextFormat(Qt::PlainText);
    event_->setWordWrap(true);
    theme::applyTextStyle(event_, {18, QFont::Bold, theme::colors.accent});
    scans_ = new QLabel;
    scans_->setObjectName(QStringLiteral("ticketCounterScans"));
    theme::applyTextStyle(scans_, theme::text.body);

    auto* icon = new QLabel(glyph(MaterialIcon::BarChart));
    icon->setObjectName(QStringLiteral("ticketCounterIcon"));
    icon->setFont(materialIconFont(kCounterIconSize));
    QPalette iconPalette = icon->palette();
    iconPalette.setColor(QPalette::WindowText, theme::colors.accent);
    icon->setPalette(iconPalette);
    icon->setAccessibleName(QStringLiteral("Scans"));

    auto* lines = new QVBoxLayout;
    lines->setSpacing(theme::spacing.xs);
    lines->addWidget(event_);
    lines->addWidget(scans_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 16, 20, 16);
    row->addLayout(lines, 1);
    row->addWidget(icon, 0, Qt::AlignVCenter);

    rebuild(session.state());
    session.listen(this, [this](const SessionState& state) { rebuild(state); });
}

void ScoreCounter::rebuild(const SessionState& state) {
    EventPtr event;
    std::optional<qint64> counter;
    if (const auto* global = std::get_if<SessionGlobalState>(&state)) {
        event = global->event;
        counter = global->ticketCounter;
    }
    event_->setText(event ? event->name : kNoEvent);
    scans_->setText(QStringLiteral("Scans: ") + QString::number(counter.value_or(0)));
}

void ScoreCounter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(2, 1, -2, -3);
    const qreal radius = theme::spacing.cardCornerRadius;
    // A soft shadow a little below the white card.
    p.setPen(Qt::NoPen);
    for (int i = 3; i >= 1; --i) {
        QColor ring = theme::colors.cardShadow;
        ring.setAlpha(ring.alpha() * (4 - i));
        p.setBrush(ring);
        p.drawRoundedRect(card.adjusted(-i * 0.5, i * 0.25, i * 0.5, i * 0.75), radius + i,
                          radius + i);
    }
    p.setBrush(theme::colors.surface);
    p.drawRoundedRect(card, radius, radius);
}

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
