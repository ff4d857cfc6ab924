#include "widgets/capture/goal_progress_modal.h"

#include "widgets/button.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tavrin {

QString goalPointsLine(qint64 balanceScore, qint64 programGoal) {
    return QStringLiteral("%1 / %2 points").arg(balanceScore).arg(programGoal);
}

double GoalProgressModal::progress(qint64 balanceScore, qint64 programGoal) {
    if (programGoal <= 0) return 1.0;
    return std::clamp(double(balanceScore) / double(programGoal), 0.0, 1.0);
}

namespace {

QWidget* progressBody(qint64 balanceScore, qint64 programGoal) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto* message = new QLabel(GoalProgressModal::kMessage);
    message->setObjectName(QStringLiteral("dialogMessage"));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setStyleSheet(QStringLiteral("font-size: 15px; color: #424242;"));
    column->addWidget(message);

    const double fraction = GoalProgressModal::progress(balanceScore, programGoal);
    auto* bar = new QProgressBar;
    bar->setObjectName(QStringLiteral("goalProgressBar"));
    bar->setRange(0, GoalProgressModal::kBarMaximum);
    bar->setValue(int(std::lround(fraction * GoalProgressModal::kBarMaximum)));
    bar->setTextVisible(false);
    bar->setFixedHeight(8);
    bar->setAccessibleName(QStringLiteral("Progress towards the goal"));
    bar->setAccessibleDescription(QStringLiteral("%1 %").arg(std::lround(fraction * 100)));
    bar->setStyleSheet(
        QStringLiteral("QProgressBar { background: #D7F1EC; border: none; border-radius: 4px; }"
                       "QProgressBar::chunk { background: %1; border-radius: 4px; }")
            .arg(kTeal.name()));
    column->addWidget(bar);

    auto* points = new QLabel(goalPointsLine(balanceScore, programGoal));
    points->setObjectName(QStringLiteral("goalPointsLine"));
    points->setTextFormat(Qt::PlainText);
    points->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 700; color: #212121;"));
    column->addWidget(points);
    return body;
}

} // namespace

GoalProgressModal::GoalProgressModal(qint64 balanceScore, qint64 programGoal, QWidget* parent)
    : AlertDialog(kTitle, progressBody(balanceScore, programGoal), {{QStringLiteral("OK")}},
                  parent) {
    setProperty("dialogKind", QStringLiteral("goalProgress"));
}

} // namespace tavrin
