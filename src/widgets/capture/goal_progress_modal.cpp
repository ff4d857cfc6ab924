#include "widgets/capture/goal_progress_modal.h"

#include "platform/translation.h"
#include "widgets/plain_label.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tavrin {

QString goalPointsLine(qint64 balanceScore, qint64 programGoal) {
    //: A customer's points against the program's goal: %1 the balance, %2 the goal
    return Ui::tr("%1 / %2 points")
        .arg(QString::number(balanceScore), QString::number(programGoal));
}

QString GoalProgressModal::title() {
    //: Title of the dialog after a stamp was given, while the goal is not reached yet
    return Ui::tr("Points Captured!");
}

QString GoalProgressModal::message() {
    return Ui::tr("Customer points successfully saved.");
}

double GoalProgressModal::progress(qint64 balanceScore, qint64 programGoal) {
    if (programGoal <= 0) return 1.0;
    return std::clamp(double(balanceScore) / double(programGoal), 0.0, 1.0);
}

namespace {

// The accent bar on its light track, both rounded. Painted: the style sheet it replaces
// made the dialog slower to open than the scan that opened it.
class GoalBar : public QProgressBar {
  public:
    using QProgressBar::QProgressBar;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QRectF track(rect());
        const qreal radius = track.height() / 2;
        p.setBrush(theme::colors.accentTrack);
        p.drawRoundedRect(track, radius, radius);
        const int span = maximum() - minimum();
        const qreal fraction = span > 0 ? qreal(value() - minimum()) / span : 0;
        if (fraction <= 0) return;
        QRectF chunk = track;
        chunk.setWidth(std::max(track.width() * fraction, track.height()));
        p.setBrush(theme::colors.accent);
        p.drawRoundedRect(chunk, radius, radius);
    }
};

QWidget* progressBody(qint64 balanceScore, qint64 programGoal) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(theme::captureDialog.progressGap);

    auto* message = plainLabel(GoalProgressModal::message());
    message->setObjectName(QStringLiteral("dialogMessage"));
    message->setWordWrap(true);
    theme::applyTextStyle(message, theme::text.dialogBody);
    column->addWidget(message);

    const double fraction = GoalProgressModal::progress(balanceScore, programGoal);
    auto* bar = new GoalBar;
    bar->setObjectName(QStringLiteral("goalProgressBar"));
    bar->setRange(0, GoalProgressModal::kBarMaximum);
    bar->setValue(int(std::lround(fraction * GoalProgressModal::kBarMaximum)));
    bar->setTextVisible(false);
    bar->setFixedHeight(theme::captureDialog.goalBarHeight);
    bar->setAccessibleName(Ui::tr("Progress towards the goal"));
    //: How far the customer is towards the goal, read out by a screen reader: %1 the percentage
    bar->setAccessibleDescription(Ui::tr("%1 %").arg(std::lround(fraction * 100)));
    column->addWidget(bar);

    auto* points = plainLabel(goalPointsLine(balanceScore, programGoal));
    points->setObjectName(QStringLiteral("goalPointsLine"));
    points->setStyleSheet(theme::styleSheet(theme::text.emphasis));
    column->addWidget(points);
    return body;
}

} // namespace

GoalProgressModal::GoalProgressModal(qint64 balanceScore, qint64 programGoal, QWidget* parent)
    : AlertDialog(title(), progressBody(balanceScore, programGoal), AlertDialog::okOnly(), parent) {
    setProperty("dialogKind", QStringLiteral("goalProgress"));
}

} // namespace tavrin
