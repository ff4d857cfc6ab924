#include "widgets/snack_bar.h"

#include "platform/overlay/overlay_host.h"
#include "widgets/fitted_text.h"
#include "widgets/theme.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

namespace tavrin {

namespace {

// Wrapped at word boundaries, and anywhere when one word (an address, a code) is too long for
// a line, so no notice is ever cut off.
QTextOption textOption() {
    QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

int textHeight(const QFont& font, const QString& text, int width) {
    QTextLayout layout(text, font);
    layout.setTextOption(textOption());
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += line.height();
    }
    layout.endLayout();
    return qCeil(height);
}

// A notice is an alert to assistive technology, so a screen reader speaks it when it shows.
QAccessibleInterface* snackBarAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String("tavrin::SnackBar") || !object->isWidgetType()) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
}

void installAccessibleFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(snackBarAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

void announce(SnackBar* bar) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(bar, bar->message());
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
#else
    // Before Qt 6.8 there is no announcement: an alert event on the alert object, whose name
    // is the message, is what screen readers speak.
    QAccessibleEvent event(bar, QAccessible::Alert);
#endif
    QAccessible::updateAccessibility(&event);
}

} // namespace

void SnackBar::useClock(Clock clock) {
    clockSetFor<SnackBar>() = std::move(clock);
}

SnackBar::SnackBar(const QString& message, QWidget* parent) : QWidget(parent), message_(message) {
    installAccessibleFactory();
    setObjectName(QStringLiteral("snackBar"));
    setAccessibleName(message);
    setFont(theme::font(theme::text.snackBar, font()));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QRect SnackBar::textRect(const QRect& box) const {
    return box.marginsRemoved(theme::snackBar.padding);
}

int SnackBar::heightForWidth(int width) const {
    const QMargins& padding = theme::snackBar.padding;
    return textHeight(font(), message_, std::max(1, width - padding.left() - padding.right())) +
           padding.top() + padding.bottom();
}

QSize SnackBar::sizeHint() const {
    const QMargins& padding = theme::snackBar.padding;
    const int width = fontMetrics().horizontalAdvance(message_) + padding.left() + padding.right();
    return {width, heightForWidth(width)};
}

void SnackBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), theme::colors.snackBar);
    theme::applyTextStyle(&p, theme::text.snackBar, font());
    p.drawText(QRectF(textRect(rect())), message_, textOption());
    noteTextFits(*this, heightForWidth(width()) <= height());
}

SnackBar* showSnackBar(const QWidget* context, const QString& message) {
    OverlayHost* host = OverlayHost::of(context);
    if (!host) return nullptr;
    auto* bar = new SnackBar(message);
    host->showNotice(bar, SnackBar::kDuration, clockSetFor<SnackBar>());
    announce(bar);
    return bar;
}

} // namespace tavrin
