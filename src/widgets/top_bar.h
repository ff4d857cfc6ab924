#pragma once

#include "widgets/theme.h"

#include <QWidget>

class QLabel;
class QToolButton;

namespace tavrin {

// The top bar of a framed screen: a menu button and a title. The bar does not know its
// drawer; pressing the menu button only asks for it (`menuRequested`), and the frame that
// holds the bar opens its drawer.
class TopBar : public QWidget {
    Q_OBJECT
  public:
    QString title() const;
    QToolButton* menuButton() const { return menu_; }

  Q_SIGNALS:
    void menuRequested();

  protected:
    // Builds the row: menu button, then the title. `iconColor` tints the menu icon.
    TopBar(const QString& title, const QColor& iconColor, const theme::TextStyle& titleStyle,
           QWidget* parent);

  private:
    QToolButton* menu_;
    QLabel* title_;
};

// The plain top bar of a form screen: the standard bar height, the title and the menu button
// on the theme's surface colour.
class PlainTopBar : public TopBar {
    Q_OBJECT
  public:
    static constexpr int kHeight = theme::topBar.plainHeight;

    explicit PlainTopBar(const QString& title, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace tavrin
