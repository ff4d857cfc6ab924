#pragma once

#include "widgets/form/outline.h"

#include <QMargins>
#include <QWidget>

class QLineEdit;

namespace tavrin {

// An outlined single-line field: a filled box with its label in the border (inside while
// empty and unfocused, on the top border once it has focus or text). The text lives in
// `lineEdit()`, the field's controller, which the screen names and reads; the label is its
// accessible name. Enter in the field emits `submitted`.
//
// The public constructor gives the look of the capture and registration forms; the login
// fields (`Input`) derive with a look, margins and a leading icon of their own.
class OutlinedField : public QWidget {
    Q_OBJECT
  public:
    explicit OutlinedField(const QString& label, QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return edit_; }
    const QString& label() const { return label_; }
    QString text() const;
    void setText(const QString& text);
    // Whether the label is drawn on the top border (focus or text) rather than inside.
    bool labelFloats() const;

  Q_SIGNALS:
    void submitted();

  protected:
    // Adopts `edit`; `textMargins` place it inside the widget, `look` draws the box.
    OutlinedField(const QString& label, QLineEdit* edit, const OutlineLook& look,
                  const QMargins& textMargins, QWidget* parent);

    // The box, below the room the floating label needs.
    virtual QRectF boxRect() const;
    // Where the label rests inside the empty box.
    virtual QRectF restingLabelRect() const;
    // Drawn on the box's fill, under the outline (a leading icon).
    virtual void paintInside(QPainter& painter, const QRectF& box, bool focused);

    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QString label_;
    QLineEdit* edit_;
    OutlineLook look_;
};

} // namespace tavrin
