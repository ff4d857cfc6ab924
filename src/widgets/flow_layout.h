#pragma once

#include "widgets/theme.h"

#include <QLayout>
#include <QList>

namespace tavrin {

// Lays its items out in rows, left to right, starting a new row when the next item does not
// fit the width; each row is centred. Items keep their size hint.
class FlowLayout : public QLayout {
  public:
    explicit FlowLayout(QWidget* parent = nullptr, int hSpacing = theme::spacing.l,
                        int vSpacing = theme::spacing.l);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

    int horizontalSpacing() const { return hSpacing_; }
    int verticalSpacing() const { return vSpacing_; }

  private:
    // Places the items in `rect` (only measures when `apply` is false); returns the height used.
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items_;
    int hSpacing_;
    int vSpacing_;
};

} // namespace tavrin
