#pragma once

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace tavrin::test {

// Gives a widget a window colour of its own, which any fill of it would show.
inline void paintWindow(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

// A shown window of one colour that `child` fills, for checks that what holds a widget shows
// through it.
struct ColouredHolder {
    const QColor colour{0x12, 0x34, 0x56};
    QWidget widget;

    ColouredHolder(QWidget* child, QSize size) {
        widget.setAutoFillBackground(true);
        paintWindow(&widget, colour);
        auto* column = new QVBoxLayout(&widget);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(child);
        widget.resize(size);
        widget.show();
    }
    bool exposed() { return QTest::qWaitForWindowExposed(&widget); }
    QImage picture() { return widget.grab().toImage(); }
};

} // namespace tavrin::test
