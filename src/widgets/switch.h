#pragma once

#include "widgets/theme.h"

#include <QAbstractButton>

class QVariantAnimation;

namespace tavrin {

// An on/off switch: a rounded track with a round thumb, teal with the thumb at the trailing
// end when on. With a title it is a whole row ("Opt-in for Marketing" ... switch), and a
// click anywhere on the row toggles it, as does Space when it has the focus. Assistive
// technology meets a checkable control named by its title, with its checked state.
class Switch : public QAbstractButton {
    Q_OBJECT
  public:
    static constexpr int kTrackWidth = theme::switchRow.track.width();
    static constexpr int kTrackHeight = theme::switchRow.track.height();

    explicit Switch(const QString& title = {}, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

  private:
    QRectF trackRect() const;

    // 0 with the thumb at the leading end, 1 at the trailing end; it follows the checked
    // state, sliding when the user toggles and at once when set from code while hidden.
    qreal thumbPosition_ = 0;
    QVariantAnimation* slide_;
};

} // namespace tavrin
