#pragma once

class QScrollArea;
class QString;
class QWidget;

namespace tavrin {

// Which ways a see-through scroll area may scroll.
enum class Scrolls { Vertically, BothWays };

// The scroll area of a screen's body or of the drawer's entries: frameless, its content as
// wide as the view, and see-through, so that whatever holds it shows behind it. Neither the
// area, its viewport nor its content fills a background, and no style sheet is involved.
// `content` may come later, by setSeeThroughContent(), for a content that needs the area.
QScrollArea* seeThroughScrollArea(QWidget* content, const QString& objectName,
                                  Scrolls scrolls = Scrolls::Vertically);

// Puts `content` into `scroll`, see-through.
void setSeeThroughContent(QScrollArea* scroll, QWidget* content);

} // namespace tavrin
