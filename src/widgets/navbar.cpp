#include "widgets/navbar.h"

#include "widgets/material_icon.h"
#include "widgets/screen_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace tavrin {

Navbar::Navbar(const QString& title, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("navbar"));
    setAccessibleName(title);
    setFixedHeight(std::min(kHeight, preferredSize().height()));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    menu_ = new QToolButton;
    menu_->setObjectName(QStringLiteral("navbarMenuButton"));
    menu_->setAccessibleName(QStringLiteral("Open navigation menu"));
    menu_->setToolTip(QStringLiteral("Menu"));
    menu_->setCursor(Qt::PointingHandCursor);
    menu_->setFocusPolicy(Qt::StrongFocus);
    menu_->setAutoRaise(true);
    menu_->setFixedSize(48, 48);
    menu_->setIconSize(QSize(28, 28));
    menu_->setIcon(materialIcon(MaterialIcon::Menu, QColor(0x21, 0x21, 0x21), 28));
    connect(menu_, &QToolButton::clicked, this, [this] {
        // The bar does not know its drawer; it asks the frame around it.
        for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
            if (auto* frame = qobject_cast<ScreenFrame*>(w)) {
                frame->openDrawer();
                return;
            }
        }
    });

    title_ = new QLabel(title);
    title_->setObjectName(QStringLiteral("navbarTitle"));
    QFont font = title_->font();
    font.setPixelSize(20);
    font.setWeight(QFont::DemiBold);
    title_->setFont(font);
    title_->setStyleSheet(QStringLiteral("color: #212121;"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 16, 0);
    row->setSpacing(12);
    row->addWidget(menu_, 0, Qt::AlignVCenter);
    row->addWidget(title_, 1, Qt::AlignVCenter);
}

QSize Navbar::preferredSize() {
    return QSize(QWIDGETSIZE_MAX, 180);
}

QString Navbar::title() const {
    return title_->text();
}

void Navbar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}

} // namespace tavrin
