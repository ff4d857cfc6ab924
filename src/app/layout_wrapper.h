#pragma once

#include <QWidget>

namespace tavrin {

class Scope;

// The wrapper of the three home screens: it shows its child (the complete framed screen)
// unchanged and sends the user back to the login screen when the session ends. Only
// logouts that happen after it subscribed count: a wrapped screen built after the session
// had already ended stays where it is.
//
// The reaction itself (`leaveOnLogout`, widgets/logout_reaction.h) is the one every
// ScreenFrame installs on itself as well, so a logout from the drawer of any framed screen
// ends on "/login".
class LayoutWrapper : public QWidget {
    Q_OBJECT
  public:
    LayoutWrapper(Scope& scope, QWidget* child, QWidget* parent = nullptr);

    QWidget* child() const { return child_; }

  private:
    QWidget* child_;
};

} // namespace tavrin
