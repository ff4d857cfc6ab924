/*
 * Builds a frameless scroll area in which the area, its viewport and its content each have their
 * background fill switched off, since a fill on one of them would hide what lies behind.
 */
#include "widgets/see_through_scroll.h"

#include <QScrollArea>

namespace tavrin {

QScrollArea* seeThroughScrollArea(QWidget* content, const QString& objectName, Scrolls scrolls) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(objectName);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the area resize the content to the width of the view.
    scroll->setWidgetResizable(true);
    if (scrolls == Scrolls::Vertically)
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    if (content) setSeeThroughContent(scroll, content);
    return scroll;
}

void setSeeThroughContent(QScrollArea* scroll, QWidget* content) {
    scroll->setWidget(content);
    // After setWidget(), which turns the content's fill on.
    content->setAutoFillBackground(false);
}

} // namespace tavrin
