#pragma once

#include "widgets/top_bar.h"

namespace tavrin {

// The top bar of every framed working screen: a white strip 120 high with the menu button
// and the title.
class Navbar : public TopBar {
    Q_OBJECT
  public:
    explicit Navbar(const QString& title, QWidget* parent = nullptr);

    static constexpr int kHeight = theme::topBar.navbarHeight;
    // What the bar asks of its frame: the full width, at most 180 high. It draws kHeight.
    static QSize preferredSize();

  protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace tavrin
