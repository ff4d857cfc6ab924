#include "screens/home_events.h"

#include "constants/routes.h"
#include "platform/scope.h"
#include "platform/translation.h"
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

QString ScoreCounter::noEvent() {
    //: Counter card of the events home, in place of the event's name: none is chosen yet
    return Ui::tr("Select Event");
}

ScoreCounter::ScoreCounter(SessionBloc& session, QWidget* parent)
    : CounterCard(
          session,
          {QStringLiteral("ticketCounter"), noEvent(),
           //: Counter card of the events home: the tickets let in on this terminal; %1 is the count
           Ui::tr("Scans: %1"),
           //: Accessible name of the counter card's bar-chart icon on the events home (a noun)
           Ui::tr("Scans"), theme::text.counterTitle},
          [](const SessionGlobalState& s) {
              return Reading{s.event ? std::optional(s.event->name) : std::nullopt,
                             s.ticketCounter};
          },
          parent) {}

CardButton::CardButton(QColor start, QColor end, MaterialIcon icon, std::function<void()> onTap,
                       const QString& label, QWidget* parent)
    : GradientTile(start, end, icon, std::move(onTap), label, parent) {
    setFixedHeight(kHeight);
}

} // namespace events_home

QString HomeEvents::enterCodeLabel() {
    //: Card button on the events home: opens the screen where a ticket's code is typed
    return Ui::tr("Enter Code");
}

QString HomeEvents::scanLabel() {
    return Ui::tr("Scan");
}

HomeEvents::HomeEvents(Scope& scope, QWidget* parent)
    //: Top bar title of the ticket checking's home screen
    : ScreenFrame(scope, Ui::tr("Events Home"), DrawerPage::ticketScanner, parent) {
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
                               Routes::codeCapture, enterCodeLabel()),
              _buildCardButton(c.scanTileStart, c.scanTileEnd, MaterialIcon::QrCode,
                               Routes::entryScanCapture, scanLabel())};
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
