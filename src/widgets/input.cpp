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

// Room above the box for the floating label, which is centred on the top border.
constexpr int kLabelRoom = 8;
constexpr int kInputIconSize = 20;
constexpr int kPadH = 16;
constexpr int kPadV = 14;
constexpr int kInputIconGap = 12;
constexpr int kTextPx = 14;
constexpr int kFloatingPx = 12;
const QColor kLabelColor = theme::colors.greyBlue;
const QColor kIconColor = theme::colors.greyBlue;

} // namespace

namespace {

OutlineLook inputLook(const QColor& borderColor) {
    OutlineLook look;
    look.cornerRadius = 8;
    look.focusWidth = 1.5;
    look.idleBorder = borderColor;
    look.restingLabel = kLabelColor;
    look.floatingPixelSize = kFloatingPx;
    look.restingPixelSize = kTextPx;
    look.labelInset = kPadH - 1 + kInputIconSize + kInputIconGap;
    return look;
}

} // namespace

Input::Input(QString label, MaterialIcon prefixIcon, std::function<void()> onTap,
             std::function<void(const QString&)> onChanged, QColor borderColor, bool obscureText,
             QWidget* parent)
    : OutlinedField(
          label, new TintedCursorEdit(kCursorColor), inputLook(borderColor),
          QMargins(kPadH + kInputIconSize + kInputIconGap, kLabelRoom + kPadV, kPadH, kPadV),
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
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, theme::colors.black);
    edit->setPalette(palette);
    if (obscureText_) edit->setEchoMode(QLineEdit::Password);

    if (onChanged)
        connect(edit, &QLineEdit::textChanged, this,
                [onChanged = std::move(onChanged)](const QString& t) { onChanged(t); });
}

QSize Input::sizeHint() const {
    const int line = qCeil(kTextPx * 1.2);
    return {240, kLabelRoom + kPadV + line + kPadV + 4};
}

QSize Input::minimumSizeHint() const {
    return {kPadH * 2 + kInputIconSize + kInputIconGap + 40, sizeHint().height()};
}

QRectF Input::boxRect() const {
    return QRectF(rect()).adjusted(1, kLabelRoom, -1, -1);
}

QRectF Input::restingLabelRect() const {
    const QRectF box = boxRect();
    const qreal textLeft = box.left() + kPadH - 1 + kInputIconSize + kInputIconGap;
    // The outline painter sets the resting label 2 px into its rectangle.
    return QRectF(textLeft - 2, box.top(), box.right() - textLeft - kPadH, box.height());
}

void Input::paintInside(QPainter& p, const QRectF& box, bool focused) {
    // The leading icon, centred on the text line.
    const QRectF iconRect(box.left() + kPadH - 1, box.center().y() - kInputIconSize / 2.0,
                          kInputIconSize, kInputIconSize);
    p.setFont(materialIconFont(kInputIconSize));
    p.setPen(focused ? theme::colors.accent : kIconColor);
    p.drawText(iconRect, Qt::AlignCenter, glyph(icon_));
}

bool Input::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress && onTap_) onTap_();
    return OutlinedField::eventFilter(watched, event);
}

void Input::mousePressEvent(QMouseEvent* event) {
    // A click on the padding or the icon lands in the field as well.
    if (onTap_) onTap_();
    OutlinedField::mousePressEvent(event);
    event->accept();
}

} // namespace tavrin
