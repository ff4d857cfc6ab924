#pragma once

#include <QLabel>
#include <QString>

namespace tavrin {

// A label that shows its text as the characters it is. A QLabel left to itself guesses: a
// text that begins like markup ("<b>", "<img ...>") is drawn as rich text, so a name or a
// message from the backend could restyle itself, hide words or ask for images. Every label of
// the terminal that shows text is made here; labels that only show a picture need not be.
inline QLabel* plainLabel(const QString& text = {}, QWidget* parent = nullptr) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace tavrin
