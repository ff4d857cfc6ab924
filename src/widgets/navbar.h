#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace tavrin {

// The top bar of every framed screen: a white strip with the menu button and the title.
// The menu button opens the drawer of the screen frame that contains the bar.
class Navbar : public QWidget {
    Q_OBJECT
  public:
    explicit Navbar(const QString& title, QWidget* parent = nullptr);

    static constexpr int kHeight = 120;
    // What the bar asks of its frame: the full width, at most 180 high. It draws kHeight.
    static QSize preferredSize();

    QString title() const;
    QToolButton* menuButton() const { return menu_; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QToolButton* menu_;
    QLabel* title_;
};

} // namespace tavrin
