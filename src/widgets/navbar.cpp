/*
 * Fills the bar with the surface colour and fixes its height at the smaller of kHeight and the
 * preferred height, while the title is handed to TopBar.
 */
#include "widgets/navbar.h"

#include <QPainter>

namespace tavrin {

Navbar::Navbar(const QString& title, QWidget* parent)
    : TopBar(title, theme::colors.textPrimary, theme::text.pageTitle, parent) {
    setObjectName(QStringLiteral("navbar"));
    setFixedHeight(std::min(kHeight, preferredSize().height()));
}

QSize Navbar::preferredSize() {
    return QSize(QWIDGETSIZE_MAX, theme::topBar.navbarMaxHeight);
}

void Navbar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), theme::colors.surface);
}

} // namespace tavrin
