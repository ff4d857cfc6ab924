#pragma once

#include <QAbstractButton>
#include <QKeyEvent>

namespace tavrin {

// Tiles and entries press on Enter as well as on Space, as a keyboard user expects.
// Returns true when the key was taken.
inline bool clickOnEnter(QAbstractButton* button, QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
    button->click();
    event->accept();
    return true;
}

} // namespace tavrin
