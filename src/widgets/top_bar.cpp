/*
 * Builds the row shared by the top bars and the plain variant that paints its own ground. The base
 * class makes the button and the label and passes a click on as menuRequested; a subclass picks
 * the colours, the height and the background.
 */
#include "widgets/top_bar.h"

#include "platform/translation.h"
#include "widgets/material_icon.h"
#include "widgets/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace tavrin {

TopBar::TopBar(const QString& title, const QColor& iconColor, const theme::TextStyle& titleStyle,
               QWidget* parent)
    : QWidget(parent) {
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // Made without a parent: adding it to the row's layout below hands it to the bar, which then
    // deletes it.
    menu_ = new QToolButton;
    menu_->setObjectName(QStringLiteral("navbarMenuButton"));
    menu_->setAccessibleName(Ui::tr("Open navigation menu"));
    //: Tooltip of the button that opens the navigation drawer
    menu_->setToolTip(Ui::tr("Menu"));
    menu_->setCursor(Qt::PointingHandCursor);
    menu_->setFocusPolicy(Qt::StrongFocus);
    menu_->setAutoRaise(true);
    menu_->setFixedSize(theme::menuButton.box);
    menu_->setIconSize(QSize(theme::menuButton.icon, theme::menuButton.icon));
    menu_->setIcon(materialIcon(MaterialIcon::Menu, iconColor, theme::menuButton.icon));
    connect(menu_, &QToolButton::clicked, this, &TopBar::menuRequested);

    title_ = plainLabel(title);
    title_->setObjectName(QStringLiteral("navbarTitle"));
    theme::applyTextStyle(title_, titleStyle);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(theme::topBar.row);
    row->setSpacing(theme::topBar.gap);
    // Stretch 0 here against 1 for the title: the button keeps its fixed box and the title takes
    // the remaining width.
    row->addWidget(menu_, 0, Qt::AlignVCenter);
    row->addWidget(title_, 1, Qt::AlignVCenter);
}

QString TopBar::title() const {
    // Read back from the label, so there is no second copy to keep in step.
    return title_->text();
}

PlainTopBar::PlainTopBar(const QString& title, QWidget* parent)
    : TopBar(title, theme::colors.textPrimary, theme::text.pageTitle, parent) {
    setObjectName(QStringLiteral("plainTopBar"));
    setFixedHeight(kHeight);
}

void PlainTopBar::paintEvent(QPaintEvent*) {
    // A plain child widget paints no background of its own, so without this fill the parent's
    // colour would show through.
    QPainter p(this);
    p.fillRect(rect(), theme::colors.surface);
}

} // namespace tavrin
