/*
 * Builds a scrollable form from three nested layers: the scroll area, a canvas that centres, and a
 * column whose width is capped. The constructor sets up the layers, and the add methods then
 * append to the column from top to bottom, so call order is screen order.
 */
#include "widgets/form/form_column.h"

#include "widgets/plain_label.h"
#include "widgets/see_through_scroll.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavrin {

FormColumn::FormColumn(int maxWidth, QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("formScroll"));
    // The canvas grows with the viewport, which gives the stretches above and below the column
    // spare height to share.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // The frame's backdrop shows through the scroll area and its centring canvas.
    viewport()->setAutoFillBackground(false);

    column_ = new QWidget;
    column_->setObjectName(QStringLiteral("formColumn"));
    column_->setMaximumWidth(maxWidth);
    rows_ = new QVBoxLayout(column_);
    rows_->setContentsMargins(theme::spacing.page);
    // Gaps come only from the spacing passed to the add methods.
    rows_->setSpacing(0);

    auto* canvas = new QWidget;
    canvas->setObjectName(QStringLiteral("formCanvas"));
    auto* centre = new QVBoxLayout(canvas);
    centre->addStretch();
    auto* row = new QHBoxLayout;
    // No alignment is given, so the column can widen up to its maximum; with one it would be held
    // to its size hint.
    row->addWidget(column_);
    centre->addLayout(row);
    centre->addStretch();
    setSeeThroughContent(this, canvas);
}

void FormColumn::add(QWidget* control, int spacingAfter) {
    rows_->addWidget(control);
    // This space is an item of its own and stays when the control is hidden.
    if (spacingAfter > 0) rows_->addSpacing(spacingAfter);
}

void FormColumn::addSpacing(int spacing) {
    rows_->addSpacing(spacing);
}

QLabel* FormColumn::addPrompt(const QString& text, int spacingAfter) {
    auto* prompt = plainLabel(text);
    prompt->setAlignment(Qt::AlignCenter);
    prompt->setWordWrap(true);
    theme::applyTextStyle(prompt, theme::text.prompt);
    add(prompt, spacingAfter);
    return prompt;
}

QLabel* FormColumn::addValidationLine(const QString& text, int spacingAfter) {
    auto* line = plainLabel(text);
    line->setAccessibleName(text);
    line->setWordWrap(true);
    theme::applyTextStyle(line, theme::text.fieldError);
    // sizePolicy() returns a copy, so the changed policy has to be set back on the label.
    QSizePolicy keep = line->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    line->setSizePolicy(keep);
    add(line, spacingAfter);
    return line;
}

} // namespace tavrin
