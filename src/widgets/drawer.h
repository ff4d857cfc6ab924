#pragma once

#include "features/auth/bloc/session_bloc/session_bloc.h"

#include <QList>
#include <QWidget>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace tavrin {

class Scope;
class DrawerTile;

// The side drawer of every framed screen, filled teal: the white logo and a closing menu
// button, the navigation entries (two of them only for users the permission rule allows),
// the signed-in user's name and "Logout". It is rebuilt on every session state, so entries
// and the user line always follow the current session. The entry whose title is
// `currentPage` is highlighted and does nothing when tapped.
class NowDrawer : public QWidget {
    Q_OBJECT
  public:
    NowDrawer(Scope& scope, const QString& currentPage, QWidget* parent = nullptr);

    static constexpr int kWidth = 304;

    const QString& currentPage() const { return currentPage_; }
    // Every tile in order, "Logout" last.
    QList<DrawerTile*> tiles() const;
    QStringList titles() const;
    DrawerTile* tile(const QString& title) const;
    // "User: " and the name.
    QString userLine() const;

    QSize sizeHint() const override;

  Q_SIGNALS:
    // The header's menu button: the frame that shows the drawer closes it.
    void closeRequested();

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    void rebuild(const SessionState& state);
    void navigate(const QString& title, const QString& route);

    Scope& scope_;
    QString currentPage_;
    QToolButton* close_;
    QWidget* entries_;
    QVBoxLayout* entryList_;
    QLabel* user_;
    QVBoxLayout* footer_;
    DrawerTile* logout_ = nullptr;
};

} // namespace tavrin
