#pragma once

#include "features/auth/bloc/session_bloc/session_bloc.h"
#include "widgets/counter_card.h"
#include "widgets/gradient_tile.h"
#include "widgets/material_icon.h"
#include "widgets/screen_frame.h"

#include <QAbstractButton>
#include <QColor>

#include <functional>

class QBoxLayout;
class QLabel;

namespace tavrin {

// The events home's own pieces; the loyalty home has a ScoreCounter of its own.
namespace events_home {

// The ticket counter card: the selected event (or "Select Event") in bold teal, the session's
// ticket counter under it ("Scans: 3"), the bar-chart icon at the other end. Redrawn from
// every session state; it does nothing else with them.
class ScoreCounter : public CounterCard {
    Q_OBJECT
  public:
    // The title line while no event is selected.
    static QString noEvent();

    explicit ScoreCounter(SessionBloc& session, QWidget* parent = nullptr);

    QLabel* eventLine() const { return titleLine(); }
    QLabel* scansLine() const { return counterLine(); }
};

// A card button of the events home: a gradient tile 100 high.
class CardButton : public GradientTile {
    Q_OBJECT
  public:
    static constexpr int kWidth = theme::homeEvents.cardButton.width();
    static constexpr int kHeight = theme::homeEvents.cardButton.height();

    CardButton(QColor start, QColor end, MaterialIcon icon, std::function<void()> onTap,
               const QString& label, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {kWidth, kHeight}; }
};

} // namespace events_home

// "/eventscapture": the ticket validation home. The counter card follows the session; two
// card buttons lead to the entry code screen and the entry scan screen, one above the other
// up to a body width of 800 and side by side above it, switching as the window is resized.
class HomeEvents : public ScreenFrame {
    Q_OBJECT
  public:
    static constexpr int kRowAbove = theme::homeEvents.rowAbove;
    static constexpr int kMargin = theme::homeEvents.margin;
    // The card buttons' labels.
    static QString enterCodeLabel();
    static QString scanLabel();

    explicit HomeEvents(Scope& scope, QWidget* parent = nullptr);

    events_home::ScoreCounter* scoreCounter() const { return counter_; }
    // Whether the card buttons stand side by side (the body is wider than 800).
    bool isDesktopLayout() const { return desktop_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void _buildMobileLayout();
    void _buildDesktopLayout();
    events_home::CardButton* _buildCardButton(QColor start, QColor end, MaterialIcon icon,
                                              const QString& route, const QString& label);
    void arrangeFor(int bodyWidth);

    events_home::ScoreCounter* counter_;
    QWidget* content_;
    QBoxLayout* buttons_;
    QList<events_home::CardButton*> cards_;
    bool desktop_ = false;
    bool arranged_ = false;
    bool leaving_ = false; // a second tap before the screen is gone opens nothing more
};

} // namespace tavrin
