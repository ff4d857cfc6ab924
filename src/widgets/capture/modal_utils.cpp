/*
 * Three entry points share one template that finds the overlay host for the context, builds the
 * requested dialog and passes both dialog and context to the host.
 */
#include "widgets/capture/modal_utils.h"

#include "platform/overlay/overlay_host.h"
#include "widgets/capture/error_dialog.h"
#include "widgets/capture/goal_progress_modal.h"
#include "widgets/capture/goal_reached_modal.h"

namespace tavrin {

namespace {
template <typename Dialog, typename... Args> Overlay* show(QWidget* context, Args... args) {
    auto* host = OverlayHost::of(context);
    // Checked before the dialog is built: without a host nothing is allocated, and
    // GoalReachedModal, which starts its sound while being constructed, does not ring.
    if (!host) return nullptr;
    return host->showDialog(new Dialog(args...), context);
}
} // namespace

Overlay* showErrorDialog(QWidget* context, const QString& message) {
    return show<ErrorDialog>(context, message);
}

Overlay* showGoalProgressDialog(QWidget* context, qint64 balanceScore, qint64 programGoal) {
    return show<GoalProgressModal>(context, balanceScore, programGoal);
}

Overlay* showGoalReachedDialog(QWidget* context, qint64 balanceScore, qint64 programGoal) {
    return show<GoalReachedModal>(context, balanceScore, programGoal);
}

} // namespace tavrin
