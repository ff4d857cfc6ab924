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
constexpr int kIconSize = 20;
constexpr int kPadH = 16;
constexpr int kPadV = 14;
constexpr int kIconGap = 12;
constexpr int kTextPx = 14;
constexpr int kFloatingPx = 12;
const QColor kLabelColor = theme::colors.greyBlue;
const QColor kIconColor = theme::colors.greyBlue;

} // namespace

Input::Input(QString label, MaterialIcon prefixIcon, std::function<void()> onTap,
             std::function<void(const QString&)> onChanged, QColor borderColor, bool obscureText,
             QWidget* parent)
    : QWidget(parent), label_(std::move(label)), icon_(prefixIcon), onTap_(std::move(onTap)),
      borderColor_(borderColor), obscureText_(obscureText),
      edit_(new TintedCursorEdit(kCursorColor, this)) {
    setObjectName(QStringLiteral("input"));
    setAccessibleName(label_);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::IBeamCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    edit_->setObjectName(QStringLiteral("inputField"));
    edit_->setAccessibleName(label_);
    edit_->setFrame(false);
    edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
    QFont font = edit_->font();
    font.setPixelSize(kTextPx);
    edit_->setFont(font);
    edit_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette palette = edit_->palette();
    palette.setColor(QPalette::Text, theme::colors.black);
    palette.setColor(QPalette::Base, Qt::transparent);
    edit_->setPalette(palette);
    edit_->setTextMargins(0, 0, 0, 0);
    if (obscureText_) edit_->setEchoMode(QLineEdit::Password);
    edit_->installEventFilter(this);
    setFocusProxy(edit_);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kPadH + kIconSize + kIconGap, kLabelRoom + kPadV, kPadH, kPadV);
    row->addWidget(edit_);

    if (onChanged)
        connect(edit_, &QLineEdit::textChanged, this,
                [onChanged = std::move(onChanged)](const QString& t) { onChanged(t); });
    connect(edit_, &QLineEdit::textChanged, this, qOverload<>(&QWidget::update));
    connect(edit_, &QLineEdit::returnPressed, this, &Input::submitted);
}

QString Input::text() const {
    return edit_->text();
}
void Input::setText(const QString& text) {
    edit_->setText(text);
}

bool Input::labelFloats() const {
    return edit_->hasFocus() || !edit_->text().isEmpty();
}

QSize Input::sizeHint() const {
    const int line = qCeil(kTextPx * 1.2);
    return {240, kLabelRoom + kPadV + line + kPadV + 4};
}

QSize Input::minimumSizeHint() const {
    return {kPadH * 2 + kIconSize + kIconGap + 40, sizeHint().height()};
}

QRectF Input::boxRect() const {
    return QRectF(rect()).adjusted(1, kLabelRoom, -1, -1);
}

void Input::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const bool focused = edit_->hasFocus();
    const QRectF box = boxRect();
    p.setPen(Qt::NoPen);
    p.setBrush(theme::colors.surface);
    p.drawRoundedRect(box, 8, 8);

    // The leading icon, centred on the text line.
    const QRectF iconRect(box.left() + kPadH - 1, box.center().y() - kIconSize / 2.0, kIconSize,
                          kIconSize);
    p.setFont(materialIconFont(kIconSize));
    p.setPen(focused ? theme::colors.accent : kIconColor);
    p.drawText(iconRect, Qt::AlignCenter, glyph(icon_));

    OutlineLook look;
    look.cornerRadius = 8;
    look.focusWidth = 1.5;
    look.idleBorder = borderColor_;
    look.restingLabel = kLabelColor;
    look.floatingPixelSize = kFloatingPx;
    look.restingPixelSize = kTextPx;
    look.labelInset = kPadH - 1 + kIconSize + kIconGap;
    const qreal textLeft = box.left() + look.labelInset;
    // paintOutline sets the resting label 2 px into its rectangle.
    const QRectF resting(textLeft - 2, box.top(), box.right() - textLeft - kPadH, box.height());
    paintOutline(p, box, label_, resting, font(), {labelFloats(), focused, false}, look);
}

bool Input::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_) {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            update();
            break;
        case QEvent::MouseButtonPress:
            if (onTap_) onTap_();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Input::mousePressEvent(QMouseEvent* event) {
    // A click on the padding or the icon lands in the field as well.
    edit_->setFocus(Qt::MouseFocusReason);
    if (onTap_) onTap_();
    event->accept();
}

} // namespace tavrin
