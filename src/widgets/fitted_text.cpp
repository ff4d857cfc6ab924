#include "widgets/fitted_text.h"

#include <QVariant>
#include <QWidget>

namespace tavrin {

void noteTextFits(QWidget& owner, bool fits) {
    // Set only on a change: each setProperty sends the widget an event.
    const QVariant cut(!fits);
    if (owner.property(kTextCutProperty) != cut) owner.setProperty(kTextCutProperty, cut);
}

QString fittedText(QWidget& owner, const QFontMetrics& metrics, const QString& text, int width) {
    QString shown = metrics.elidedText(text, Qt::ElideRight, width);
    noteTextFits(owner, shown == text);
    return shown;
}

} // namespace tavrin
