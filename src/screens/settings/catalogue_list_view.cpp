/*
 * Draws each row as a rounded card and turns clicks and keys into one `tapped(row)` signal. The
 * view keeps a current index for keyboard use but selects nothing; the mark on a card is read from
 * the model's SelectedRole. A tap therefore moves no mark until the model is given another
 * selected id.
 */
#include "screens/settings/catalogue_list_view.h"
#include "widgets/card_shadow.h"
#include "widgets/material_icon.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

namespace tavrin {

namespace {

constexpr const auto& kRowLook = theme::catalogue;

QFont iconFont() {
    return materialIconFont(kRowLook.rowIcon);
}

} // namespace

void CatalogueCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    const QRectF card =
        QRectF(option.rect).adjusted(kCardMargin, kCardMargin, -kCardMargin, -kCardMargin);

    const qreal radius = kRowLook.cardRadius;
    paintCardShadow(*painter, card, radius);
    const bool hovered = option.state & QStyle::State_MouseOver;
    painter->setBrush(hovered ? theme::colors.hover : theme::colors.surface);
    painter->drawRoundedRect(card, radius, radius);

    // Keyboard focus: the current card of a focused list gets a teal outline.
    if ((option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_Active)) {
        painter->setBrush(Qt::NoBrush);
        const qreal ring = kRowLook.focusRingWidth;
        painter->setPen(QPen(theme::colors.accent, ring));
        // A pen is centred on its path, so the outline is pulled in by half its width to stay
        // inside the card: a ring 2 wide is inset by 1.
        painter->drawRoundedRect(card.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2), radius,
                                 radius);
    }

    const bool selected = index.data(SelectedRole).toBool();
    const int icon = kRowLook.rowIcon;
    // The square is placed from the trailing edge inwards: with the card ending at 392, a padding
    // of 16 and an icon of 24, it starts at 352. The name's rectangle below ends at this left edge
    // less the gap.
    const QRectF iconRect(card.right() - kRowLook.rowPadding - icon, card.center().y() - icon / 2.0,
                          icon, icon);
    painter->setFont(iconFont());
    painter->setPen(selected ? kSelectedColor : kUnselectedColor);
    painter->drawText(iconRect, Qt::AlignCenter,
                      QString(QChar(selected ? kCheckCircleGlyph : kOutlinedCircleGlyph)));

    const QFont nameFont = theme::font(theme::text.listItem, option.font);
    theme::applyTextStyle(painter, theme::text.listItem, option.font);
    const QRectF textRect(
        card.left() + kRowLook.rowPadding, card.top(),
        iconRect.left() - kRowLook.nameIconGap - card.left() - kRowLook.rowPadding, card.height());
    // Measured with the font built for this style, and the width is cut down to a whole pixel, so
    // the shortened name stays within its rectangle.
    const QString name = QFontMetrics(nameFont).elidedText(index.data(Qt::DisplayRole).toString(),
                                                           Qt::ElideRight, int(textRect.width()));
    painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, name);

    painter->restore();
}

QSize CatalogueCardDelegate::sizeHint(const QStyleOptionViewItem& option,
                                      const QModelIndex&) const {
    // The height must not depend on the index, because the view is set to uniform item sizes. The
    // fallback width serves an option whose rectangle is still empty.
    return {option.rect.width() > 0 ? option.rect.width() : kRowLook.rowHintWidth, kRowHeight};
}

bool CatalogueCardDelegate::editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&,
                                        const QModelIndex&) {
    // The base class would write the check state to the model on a click or Space, since the rows
    // are user-checkable.
    return false;
}

CatalogueListView::CatalogueListView(QWidget* parent) : QListView(parent) {
    setItemDelegate(new CatalogueCardDelegate(this));
    setUniformItemSizes(true);
    // Turns off selection only: the current index remains, and both the focus outline and
    // keyPressEvent() depend on it.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setCursor(Qt::PointingHandCursor);
    // Counted in pixels, which holds only with ScrollPerPixel set above.
    verticalScrollBar()->setSingleStep(CatalogueCardDelegate::kRowHeight / 2);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, theme::colors.surface);
    setPalette(pal);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) Q_EMIT tapped(index.row());
    });
}

void CatalogueListView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Without a current row the key goes on to QListView.
        if (currentIndex().isValid()) {
            Q_EMIT tapped(currentIndex().row());
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QListView::keyPressEvent(event);
}

} // namespace tavrin
