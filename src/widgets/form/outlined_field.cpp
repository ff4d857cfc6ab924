/*
 * Draws a filled, outlined box with a label around a frameless line edit and keeps the two in
 * step. The edit holds both the text and the focus, and each paint asks it afresh whether the
 * label floats. Since that answer can change without an event reaching the widget itself, text
 * changes and the edit's focus events each schedule a repaint. Subclasses reshape the box and add
 * to it through the virtual methods that painting calls.
 */
#include "widgets/form/outlined_field.h"

#include "widgets/fitted_text.h"
#include "widgets/theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

namespace tavrin {

OutlinedField::OutlinedField(const QString& label, QWidget* parent)
    : OutlinedField(label, new QLineEdit, OutlineLook{},
                    QMargins(theme::outline.labelInset + theme::outline.textIndent,
                             theme::outline.labelLift, theme::outline.labelInset, 0),
                    parent) {
    // The layout's top margin is the same labelLift, so the edit is placed within the boxHeight
    // that remains below it.
    setFixedHeight(theme::outline.labelLift + theme::outline.boxHeight);
    QFont f = lineEdit()->font();
    f.setPixelSize(theme::text.fieldText.pixelSize);
    lineEdit()->setFont(f);
}

OutlinedField::OutlinedField(const QString& label, QLineEdit* edit, const OutlineLook& look,
                             const QMargins& textMargins, QWidget* parent)
    : QWidget(parent), label_(label), edit_(edit), look_(look) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    edit_->setParent(this);
    edit_->setAccessibleName(label);
    edit_->setFrame(false);
    // The box paints its own fill and outline; the edit only holds the text.
    QPalette pal = edit_->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, theme::colors.textPrimary);
    edit_->setPalette(pal);
    edit_->installEventFilter(this);
    connect(edit_, &QLineEdit::returnPressed, this, &OutlinedField::submitted);
    // setText() can fill or empty the field while it is unfocused, which moves the label, so focus
    // events alone would not repaint enough.
    connect(edit_, &QLineEdit::textChanged, this, qOverload<>(&QWidget::update));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(textMargins);
    row->addWidget(edit_);
    setFocusProxy(edit_);
}

QString OutlinedField::text() const {
    return edit_->text();
}

void OutlinedField::setText(const QString& text) {
    edit_->setText(text);
}

bool OutlinedField::labelFloats() const {
    return edit_->hasFocus() || !edit_->text().isEmpty();
}

QRectF OutlinedField::boxRect() const {
    return QRectF(0, theme::outline.labelLift, width(), height() - theme::outline.labelLift);
}

QRectF OutlinedField::restingLabelRect() const {
    // Read at paint time, so the resting label follows the layout after a resize.
    return QRectF(edit_->geometry());
}

void OutlinedField::paintInside(QPainter&, const QRectF&, bool) {}

void OutlinedField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF box = boxRect();
    const bool focused = edit_->hasFocus();
    p.setPen(Qt::NoPen);
    p.setBrush(theme::colors.surface);
    p.drawRoundedRect(box, look_.cornerRadius, look_.cornerRadius);
    paintInside(p, box, focused);
    noteTextFits(*this, paintOutline(p, box, label_, restingLabelRect(), font(),
                                     {labelFloats(), focused, false}, look_));
}

bool OutlinedField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    // The base returns false, so the edit still handles the focus event that was only observed
    // here.
    return QWidget::eventFilter(watched, event);
}

void OutlinedField::mousePressEvent(QMouseEvent* event) {
    // A click on the padding lands in the field as well.
    edit_->setFocus(Qt::MouseFocusReason);
    // QWidget's handler ignores the press, which passes it on to the parent widget unless an
    // override accepts it afterwards, as Input does.
    QWidget::mousePressEvent(event);
}

} // namespace tavrin
