#pragma once

#include "widgets/drawer.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace tavrin {

class Scope;
class Navbar;
class Overlay;
class TopBar;

// The frame of every working screen: the top bar (a Navbar with the screen's title, or a
// bar the screen gives), the
// side drawer (a NowDrawer with the screen's page name, sliding in over the window when the
// bar's menu button is pressed) and the screen's own body below the bar. A screen derives
// from it and hands over its body:
//
//     SettingsPage(Scope& s) : ScreenFrame(s, "Settings", DrawerPage::settings) { setBody(...); }
//
// Every framed screen leaves for "/login" when the session ends while it is on display
// (the same reaction as LayoutWrapper's), so no screen lingers over a wiped session.
class ScreenFrame : public QWidget {
    Q_OBJECT
  public:
    // Framed with a Navbar showing `title`.
    ScreenFrame(Scope& scope, const QString& title, const DrawerPage& currentPage,
                QWidget* parent = nullptr);
    // Framed with a bar of the screen's choice (the frame takes it over).
    ScreenFrame(Scope& scope, TopBar* bar, const DrawerPage& currentPage,
                QWidget* parent = nullptr);
    ~ScreenFrame() override;

    // The screen's own content below the bar; a later call replaces (and deletes) the
    // earlier body.
    void setBody(QWidget* body);
    QWidget* body() const { return body_; }
    // The body's backdrop: the theme's background unless set (the home screens and the
    // settings screen use white).
    void setBodyBackground(const QColor& color);

    void openDrawer();
    void closeDrawer();
    bool isDrawerOpen() const;
    // The drawer while it is shown, nullptr otherwise (a new one is built at each opening).
    NowDrawer* drawer() const;

    Scope& scope() const { return scope_; }
    // The bar, and the same as a Navbar when it is one (nullptr otherwise).
    TopBar* bar() const { return bar_; }
    Navbar* navbar() const;
    const QString& title() const { return title_; }
    const QString& currentPage() const { return currentPage_.name(); }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void placeShadow();

    Scope& scope_;
    QString title_;
    DrawerPage currentPage_;
    TopBar* bar_;
    QWidget* bodySlot_;
    QWidget* body_ = nullptr;
    QWidget* shadow_;
    QPointer<Overlay> overlay_;
    QPointer<NowDrawer> drawer_;
};

} // namespace tavrin
