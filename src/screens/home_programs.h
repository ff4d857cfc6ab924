#pragma once

#include "features/auth/bloc/session_bloc/session_bloc.h"
#include "widgets/counter_card.h"
#include "widgets/gradient_tile.h"
#include "widgets/material_icon.h"
#include "widgets/screen_frame.h"

#include <QAbstractButton>
#include <QColor>

#include <functional>

class QLabel;
class QScrollArea;

namespace tavrin {

// The counter card of the loyalty home: the selected program (or a warning that none is)
// and the stamps loaded so far, redrawn from every session state.
class ScoreCounter : public CounterCard {
    Q_OBJECT
  public:
    // The title line while no program is selected.
    static QString noProgram();

    explicit ScoreCounter(SessionBloc& session, QWidget* parent = nullptr);

    QLabel* programLine() const { return titleLine(); }
    QLabel* stampsLine() const { return counterLine(); }
};

// One of the loyalty home's tiles: its own gradient, the icon above the label, both white.
// A tap anywhere runs the action; keyboard focus shows, a press does not.
class ProgramTile : public GradientTile {
    Q_OBJECT
  public:
    static constexpr int kWidth = theme::homePrograms.tile.width();
    static constexpr int kHeight = theme::homePrograms.tile.height();
    static constexpr int kMargin = theme::homePrograms.tileMargin; // left and right of each tile
    static constexpr int kPadding =
        theme::homePrograms.tilePadding; // the label keeps this far from the edges

    ProgramTile(QColor start, QColor end, MaterialIcon icon, std::function<void()> onTap,
                const QString& label, QWidget* parent = nullptr);

    // The narrowest tile that still shows its label on one line.
    int minimumTileWidth() const;
};

// How the four tiles stand for a body width: a row above 600, a column up to it. A row that
// cannot hold four full tiles shrinks them evenly, and below the narrowest tile that keeps
// its label on one line it breaks into two rows of two.
struct TileArrangement {
    int perRow;
    int tileWidth;
};
TileArrangement arrangeProgramTiles(int bodyWidth, int areaWidth, int minTileWidth);

// "/programscapture": the loyalty working screen. It asks the session to load afresh each
// time it is built, shows ScoreCounter, and offers the four ways on: phone, card, scan and
// a new customer.
class HomePrograms : public ScreenFrame {
    Q_OBJECT
  public:
    static constexpr int kRowAbove = theme::homePrograms.rowAbove;
    static constexpr int kInset = theme::homePrograms.inset;

    explicit HomePrograms(Scope& scope, QWidget* parent = nullptr);

    ScoreCounter* scoreCounter() const { return counter_; }
    QList<ProgramTile*> tiles() const { return tiles_; }
    QScrollArea* scrollArea() const { return scroll_; }

  private:
    ProgramTile* _buildCardButton(QColor start, QColor end, MaterialIcon icon, const QString& route,
                                  const QString& label);
    QWidget* _buildButtonList();

    ScoreCounter* counter_;
    QScrollArea* scroll_;
    QList<ProgramTile*> tiles_;
    bool leaving_ = false; // a second tap before the screen is gone opens nothing more
};

} // namespace tavrin
