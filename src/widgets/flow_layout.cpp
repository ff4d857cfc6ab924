/*
 * Wraps items into centred rows, using one routine both to measure and to place them. Qt asks
 * heightForWidth() for the height at a given width and later passes the final rectangle to
 * setGeometry(); both run arrange(), so the measured height agrees with the placement. Items that
 * report themselves empty, such as hidden widgets, take no room and no spacing.
 */
#include "widgets/flow_layout.h"

#include <QWidget>

namespace tavrin {

FlowLayout::FlowLayout(QWidget* parent, int hSpacing, int vSpacing)
    : QLayout(parent), hSpacing_(hSpacing), vSpacing_(vSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    // The layout owns its items, and takeAt() returns null once the list is empty, which ends the
    // loop. Deleting a widget's item does not delete the widget.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const {
    // The zero height does no harm, as arrange() reads only the position and width of the
    // rectangle.
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const {
    // As narrow as the widest item: anything wider wraps.
    QSize size;
    for (const QLayoutItem* item : items_)
        if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const {
    // Everything in one row.
    int width = 0, height = 0, n = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        const QSize s = item->sizeHint();
        // Spacing goes before each item but the first: three items of 50 with spacing 10 give 170.
        width += s.width() + (n++ ? hSpacing_ : 0);
        height = std::max(height, s.height());
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// Example: width 100, both spacings 10 and three items of 40 by 20. Two items make 90 and a third
// would make 140, so the first row starts at x 5 and the second, holding one item, at x 30. The
// height used is 20 + 10 + 20 = 50, plus margins.
int FlowLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const QMargins m = contentsMargins();
    int y = area.y();
    int used = 0;
    QList<QLayoutItem*> row;
    int rowWidth = 0, rowHeight = 0;

    const auto flush = [&] {
        if (row.isEmpty()) return;
        if (apply) {
            // An item wider than the area starts at the left edge instead of at a negative offset.
            int x = area.x() + std::max(0, (area.width() - rowWidth) / 2);
            for (QLayoutItem* item : row) {
                const QSize s = item->sizeHint();
                item->setGeometry(QRect(QPoint(x, y + (rowHeight - s.height()) / 2), s));
                x += s.width() + hSpacing_;
            }
        }
        // Taken before the row spacing is added, so no gap is counted below the last row.
        used = y + rowHeight - area.y();
        y += rowHeight + vSpacing_;
        row.clear();
        rowWidth = rowHeight = 0;
    };

    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        const QSize s = item->sizeHint();
        const int widthWith = rowWidth + (row.isEmpty() ? 0 : hSpacing_) + s.width();
        // A row takes at least one item, however wide, so an oversized item never leaves an empty
        // row above it.
        if (!row.isEmpty() && widthWith > area.width()) flush();
        // Worked out again because flush() may just have emptied the row, and then no spacing
        // applies.
        rowWidth += (row.isEmpty() ? 0 : hSpacing_) + s.width();
        rowHeight = std::max(rowHeight, s.height());
        row.append(item);
    }
    flush();
    return used + m.top() + m.bottom();
}

} // namespace tavrin
