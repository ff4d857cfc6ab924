/*
 * Builds the dialog for a reached goal from a column of animation, congratulation and points line.
 * The column is complete before the AlertDialog base is constructed, so the constructor body then
 * fetches the animation by its object name. Starting the sound comes last, and no result of it is
 * looked at.
 */
#include "widgets/capture/goal_reached_modal.h"

#include "platform/lottie_view.h"
#include "platform/sound.h"
#include "platform/translation.h"
#include "widgets/capture/goal_progress_modal.h"
#include "widgets/plain_label.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Cannot fill animation_ itself: it runs before the base class is constructed, and the member's
// nullptr initializer runs after that.
QWidget* reachedBody(qint64 balanceScore, qint64 programGoal) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(theme::spacing.m);

    auto* animation = new LottieView(GoalReachedModal::kAnimationPath);
    animation->setObjectName(QStringLiteral("goalReachedAnimation"));
    // It stands on the card: an opaque view repaints itself alone at each frame.
    animation->setBackdrop(theme::colors.surface);
    animation->setAccessibleName(Ui::tr("Success animation"));
    animation->setFixedSize(GoalReachedModal::kAnimationSize, GoalReachedModal::kAnimationSize);
    column->addWidget(animation, 0, Qt::AlignHCenter);

    auto* congratulation = plainLabel(GoalReachedModal::congratulation());
    congratulation->setObjectName(QStringLiteral("goalReachedMessage"));
    congratulation->setWordWrap(true);
    congratulation->setAlignment(Qt::AlignCenter);
    congratulation->setStyleSheet(theme::styleSheet(theme::text.successTitle));
    column->addWidget(congratulation);

    // The balance is shown as it is, not limited to the goal: 12 points against a goal of 10 read
    // "12 / 10 points".
    auto* points = plainLabel(goalPointsLine(balanceScore, programGoal));
    points->setObjectName(QStringLiteral("goalPointsLine"));
    points->setAlignment(Qt::AlignCenter);
    points->setStyleSheet(theme::styleSheet(theme::text.successBody));
    column->addWidget(points);
    return body;
}

} // namespace

QString GoalReachedModal::title() {
    //: Title of the dialog after the stamp that completes the customer's goal
    return Ui::tr("Goal Reached!");
}

QString GoalReachedModal::congratulation() {
    return Ui::tr("Congratulations! Customer has reached their goal!");
}

GoalReachedModal::GoalReachedModal(qint64 balanceScore, qint64 programGoal, QWidget* parent)
    : AlertDialog(title(), reachedBody(balanceScore, programGoal), AlertDialog::okOnly(), parent) {
    setProperty("dialogKind", QStringLiteral("goalReached"));
    // The name must stay the one set in reachedBody, or findChild gives nullptr and animation()
    // returns that. The search is recursive, so the view is found below the body widget.
    animation_ = findChild<LottieView*>(QStringLiteral("goalReachedAnimation"));
    // Rung as the content is built; the dialog never waits for it.
    SoundPlayer::instance().play(kSoundPath);
}

} // namespace tavrin
