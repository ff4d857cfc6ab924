#pragma once

#include <QFontMetrics>
#include <QString>

class QWidget;

namespace tavrin {

// The widgets that paint their own text keep on themselves, as the property "textCut", whether
// the text they last painted had to be cut: a label that fits in English may not in German,
// and a check that walks the screens in a translation reads it after a paint.
inline constexpr const char* kTextCutProperty = "textCut";

// Records whether the text `owner` just painted fitted.
void noteTextFits(QWidget& owner, bool fits);

// `text` as it fits `width`, cut with "…" when it does not, noted on `owner`.
QString fittedText(QWidget& owner, const QFontMetrics& metrics, const QString& text, int width);

} // namespace tavrin
