/*
 * Specialises the outlined field with a tinted cursor, a leading icon, optional hidden characters
 * and callbacks for taps and text changes. The base class still does the painting and calls back
 * into boxRect(), restingLabelRect() and paintInside() for the geometry and the icon. The text
 * margins, the label position and the size hints are all derived from the same theme values, so a
 * change to one of those values moves them together.
 */
#include "widgets/input.h"

#include "widgets/form/outline.h"
#include "widgets/form/tinted_cursor_edit.h"
#include "widgets/theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tavrin {

namespace {

constexpr const auto& kInputLook = theme::input;
// Where the text starts, from the box's leading edge.
constexpr int kInputTextLeft = kInputLook.padH + kInputLook.icon + kInputLook.iconGap;
const int kTextPx = theme::text.inputText.pixelSize;
const QColor kLabelColor = theme::colors.greyBlue;
const QColor kIconColor = theme::colors.greyBlue;

} // namespace

namespace {

OutlineLook inputLook(const QColor& borderColor) {
    OutlineLook look;
    look.cornerRadius = kInputLook.cornerRadius;
    look.focusWidth = kInputLook.focusWidth;
    look.idleBorder = borderColor;
    look.restingLabel = kLabelColor;
    look.floatingPixelSize = kInputLook.floatingPixelSize;
    look.restingPixelSize = kTextPx;
    // The same offset from the box as textLeft in restingLabelRect(); the two have to change
    // together.
    look.labelInset = kInputTextLeft - kInputLook.iconNudge;
    return look;
}

} // namespace

Input::Input(QString label, MaterialIcon prefixIcon, std::function<void()> onTap,
             std::function<void(const QString&)> onChanged, QColor borderColor, bool obscureText,
             QWidget* parent)
    : OutlinedField(label, new TintedCursorEdit(kCursorColor), inputLook(borderColor),
                    QMargins(kInputTextLeft, kInputLook.labelRoom + kInputLook.padV,
                             kInputLook.padH, kInputLook.padV),
                    parent),
      icon_(prefixIcon), onTap_(std::move(onTap)), obscureText_(obscureText) {
    setObjectName(QStringLiteral("input"));
    setAccessibleName(label);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::IBeamCursor);

    QLineEdit* edit = lineEdit();
    edit->setObjectName(QStringLiteral("inputField"));
    edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    QFont font = edit->font();
    font.setPixelSize(kTextPx);
    edit->setFont(font);
    edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Starting from the edit's current palette keeps the transparent base colour that the base
    // constructor set; only the text colour is replaced.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, theme::text.inputText.color);
    edit->setPalette(palette);
    if (obscureText_) edit->setEchoMode(QLineEdit::Password);

    if (onChanged)
        connect(edit, &QLineEdit::textChanged, this,
                [onChanged = std::move(onChanged)](const QString& t) { onChanged(t); });
}

// The base class fixes the vertical size policy, so a layout gives the field exactly this height.
// The line height is rounded up: 15 pixels times 1.5 is 22.5 and counts as 23.
QSize Input::sizeHint() const {
    const int line = qCeil(kTextPx * kInputLook.lineHeight);
    return {kInputLook.hintWidth,
            kInputLook.labelRoom + kInputLook.padV + line + kInputLook.padV + kInputLook.belowLine};
}

QSize Input::minimumSizeHint() const {
    // kInputTextLeft already contains the leading padding, so the padH added here is the trailing
    // one.
    return {kInputTextLeft + kInputLook.padH + kInputLook.minTextWidth, sizeHint().height()};
}

QRectF Input::boxRect() const {
    const int in = kInputLook.boxInset;
    // With a boxInset of 1 and a labelRoom of 8, a 300 by 80 widget gets a box from 1 to 299
    // across and from 8 to 79 down.
    return QRectF(rect()).adjusted(in, kInputLook.labelRoom, -in, -in);
}

QRectF Input::restingLabelRect() const {
    const QRectF box = boxRect();
    const qreal textLeft = box.left() + kInputTextLeft - kInputLook.iconNudge;
    // The outline painter sets the resting label its text indent into its rectangle.
    return QRectF(textLeft - theme::outline.textIndent, box.top(),
                  box.right() - textLeft - kInputLook.padH, box.height());
}

void Input::paintInside(QPainter& p, const QRectF& box, bool focused) {
    // The leading icon, centred on the text line.
    const QRectF iconRect(box.left() + kInputLook.padH - kInputLook.iconNudge,
                          box.center().y() - kInputLook.icon / 2.0, kInputLook.icon,
                          kInputLook.icon);
    p.setFont(materialIconFont(kInputLook.icon));
    p.setPen(focused ? theme::colors.accent : kIconColor);
    p.drawText(iconRect, Qt::AlignCenter, glyph(icon_));
}

bool Input::eventFilter(QObject* watched, QEvent* event) {
    // A press on the edit is delivered to the edit and not to mousePressEvent() below, so both
    // places run onTap_. The event is then passed on, which lets the edit place its cursor.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress && onTap_) onTap_();
    return OutlinedField::eventFilter(watched, event);
}

void Input::mousePressEvent(QMouseEvent* event) {
    // A click on the padding or the icon lands in the field as well.
    if (onTap_) onTap_();
    OutlinedField::mousePressEvent(event);
    // Must follow the base call, which leaves the event ignored; otherwise the press would go on
    // to the parent widget.
    event->accept();
}

} // namespace tavrin
