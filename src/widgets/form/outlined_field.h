#pragma once

#include <QWidget>

class QLineEdit;

namespace tavrin {

// The outlined single-line field of the capture and registration forms: a box with its
// label in the border (inside while empty and unfocused). The text lives in `lineEdit()`, the
// field's controller, which the screen names and reads; the label is its accessible name.
// Enter in the field emits `submitted`.
class OutlinedField : public QWidget {
    Q_OBJECT
  public:
    explicit OutlinedField(const QString& label, QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return edit_; }
    const QString& label() const { return label_; }
    QString text() const;
    // Whether the label is drawn on the top border (focus or text) rather than inside.
    bool labelFloats() const;

  Q_SIGNALS:
    void submitted();

  protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QRectF boxRect() const;

    QString label_;
    QLineEdit* edit_;
};

} // namespace tavrin
