#include "widgets/form/outlined_field.h"

#include "widgets/form/outline.h"
#include "widgets/theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

namespace tavrin {

OutlinedField::OutlinedField(const QString& label, QWidget* parent)
    : QWidget(parent), label_(label) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kOutlineLabelLift + kOutlineBoxHeight);

    edit_ = new QLineEdit(this);
    edit_->setAccessibleName(label);
    edit_->setFrame(false);
    // The box paints its own white fill and outline; the edit only holds the text.
    QPalette pal = edit_->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, theme::colors.textPrimary);
    edit_->setPalette(pal);
    QFont f = edit_->font();
    f.setPixelSize(16);
    edit_->setFont(f);
    edit_->installEventFilter(this);
    connect(edit_, &QLineEdit::returnPressed, this, &OutlinedField::submitted);
    connect(edit_, &QLineEdit::textChanged, this, qOverload<>(&QWidget::update));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kOutlineLabelInset + 2, kOutlineLabelLift, kOutlineLabelInset, 0);
    row->addWidget(edit_);
    setFocusProxy(edit_);
}

QString OutlinedField::text() const {
    return edit_->text();
}

bool OutlinedField::labelFloats() const {
    return edit_->hasFocus() || !edit_->text().isEmpty();
}

QRectF OutlinedField::boxRect() const {
    return QRectF(0, kOutlineLabelLift, width(), height() - kOutlineLabelLift);
}

void OutlinedField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(theme::colors.surface);
    p.drawRoundedRect(boxRect(), 4, 4);
    paintOutline(p, boxRect(), label_, QRectF(edit_->geometry()), font(),
                 {labelFloats(), edit_->hasFocus(), false});
}

bool OutlinedField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void OutlinedField::mousePressEvent(QMouseEvent* event) {
    edit_->setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

} // namespace tavrin
