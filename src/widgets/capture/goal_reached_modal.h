#pragma once

#include "widgets/alert_dialog.h"
#include "widgets/theme.h"

namespace tavrin {

class LottieView;

// "Goal Reached!": the looping success animation, the congratulation in green and the
// points line. Building it rings the bell once; a bell that cannot be played changes
// nothing on screen.
class GoalReachedModal : public AlertDialog {
    Q_OBJECT
  public:
    static QString title();
    static QString congratulation();
    static inline const QString kAnimationPath = QStringLiteral(":/assets/animations/success.json");
    static inline const QString kSoundPath = QStringLiteral(":/assets/sounds/bicycle-bell_08.wav");
    static constexpr int kAnimationSize = theme::captureDialog.animationSize;

    GoalReachedModal(qint64 balanceScore, qint64 programGoal, QWidget* parent = nullptr);

    LottieView* animation() const { return animation_; }

  private:
    LottieView* animation_ = nullptr;
};

} // namespace tavrin
