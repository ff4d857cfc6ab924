#pragma once

#include <QWidget>

namespace tavrin {

class AppScope;

// The wrapper of the three home screens: it shows its child (the complete framed screen)
// unchanged and sends the user back to the login screen when the session ends. Only
// logouts that happen after it subscribed count: a wrapped screen built after the session
// had already ended stays where it is.
//
// The reaction itself, `leaveOnLogout`, is the one every ScreenFrame installs on itself as
// well, so a logout from the drawer of any framed screen ends on "/login".
class LayoutWrapper : public QWidget {
    Q_OBJECT
  public:
    LayoutWrapper(AppScope& scope, QWidget* child, QWidget* parent = nullptr);

    QWidget* child() const { return child_; }

    // From now on, while `screen` lives: each SessionLogout emitted by the session holder
    // replaces the screen on display by "/login", provided `screen` is (or is inside) the
    // screen on display. A screen already replaced, or a second subscriber of the same
    // screen (a frame inside a wrapper), therefore never navigates a second time.
    static void leaveOnLogout(QWidget* screen, AppScope& scope);

  private:
    QWidget* child_;
};

} // namespace tavrin
