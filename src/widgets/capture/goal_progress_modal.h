#pragma once

#include "widgets/alert_dialog.h"

namespace tavrin {

// "Points Captured!": the saved line, a bar filled to balance / goal and "7 / 10 points".
class GoalProgressModal : public AlertDialog {
    Q_OBJECT
  public:
    static QString title();
    static QString message();
    // The bar's resolution: its value runs from 0 to this.
    static constexpr int kBarMaximum = 1000;

    GoalProgressModal(qint64 balanceScore, qint64 programGoal, QWidget* parent = nullptr);

    // balance / goal limited to 0..1. A goal of 0 or less counts as reached (a full bar):
    // any balance is at or beyond such a goal.
    static double progress(qint64 balanceScore, qint64 programGoal);
};

// "7 / 10 points": the balance and the goal, both in decimal, in the terminal's language.
QString goalPointsLine(qint64 balanceScore, qint64 programGoal);

} // namespace tavrin
