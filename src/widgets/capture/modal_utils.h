#pragma once

#include <QString>

class QWidget;

namespace tavrin {

class Overlay;

// The capture result dialogs, shown modal over the window of `context` and left with it
// (a screen's dialogs go when the screen goes). Each returns at once; "OK", a click outside
// or Escape closes the dialog; a second dialog stacks above the first. nullptr when the
// window has no overlay host.
Overlay* showErrorDialog(QWidget* context, const QString& message);
Overlay* showGoalProgressDialog(QWidget* context, qint64 balanceScore, qint64 programGoal);
Overlay* showGoalReachedDialog(QWidget* context, qint64 balanceScore, qint64 programGoal);

} // namespace tavrin
