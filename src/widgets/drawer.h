#pragma once

#include "features/auth/bloc/session_bloc/session_bloc.h"
#include "platform/translation.h"
#include "widgets/theme.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <utility>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace tavrin {

class Scope;
class DrawerTile;

// The page a framed screen stands for in the drawer: an entry's name highlights that entry,
// any other name highlights none. Only the pages below exist, so a misspelt one does not
// compile and a screen's page and the entry it means cannot drift apart. The name is the
// English source text and stays the page's identity in every language; the entry shows its
// translation (`title()`).
class DrawerPage {
  public:
    static const DrawerPage home;
    static const DrawerPage loyaltyLoader;
    static const DrawerPage ticketScanner;
    static const DrawerPage settings;
    static const DrawerPage about;
    static const DrawerPage cardCapture;
    static const DrawerPage codeCapture;
    static const DrawerPage phoneCapture;
    static const DrawerPage scanCapture;
    static const DrawerPage entryScanCapture;

    const QString& name() const { return name_; }
    // The entry's text as the drawer shows it, in the terminal's language.
    QString title() const { return Ui::tr(key_); }

  private:
    explicit DrawerPage(const char* key) : key_(key), name_(QString::fromUtf8(key)) {}

    const char* key_;
    QString name_;
};

//: Drawer entry: opens the start screen
inline const DrawerPage DrawerPage::home{QT_TRANSLATE_NOOP("Tavrin", "Home")};
//: Drawer entry: opens the screen that gives loyalty stamps to customers
inline const DrawerPage DrawerPage::loyaltyLoader{QT_TRANSLATE_NOOP("Tavrin", "Loyalty Loader")};
//: Drawer entry: opens the screen that checks event tickets at the door
inline const DrawerPage DrawerPage::ticketScanner{QT_TRANSLATE_NOOP("Tavrin", "Ticket Scanner")};
//: Drawer entry: opens the settings screen
inline const DrawerPage DrawerPage::settings{QT_TRANSLATE_NOOP("Tavrin", "Settings")};
//: Drawer entry: opens the screen about the program and the company
inline const DrawerPage DrawerPage::about{QT_TRANSLATE_NOOP("Tavrin", "About")};
// The pages below have no entry of their own: their names are never shown.
inline const DrawerPage DrawerPage::cardCapture{"CardCapture"};
inline const DrawerPage DrawerPage::codeCapture{"CodeCapture"};
inline const DrawerPage DrawerPage::phoneCapture{"PhoneCapture"};
inline const DrawerPage DrawerPage::scanCapture{"ScanCapture"};
inline const DrawerPage DrawerPage::entryScanCapture{"EntryScanCapture"};

// The side drawer of every framed screen, filled teal: the white logo and a closing menu
// button, the navigation entries (two of them only for users the permission rule allows),
// the signed-in user's name and "Logout". It is rebuilt on every session state, so entries
// and the user line always follow the current session. The entry of `currentPage` is
// highlighted and does nothing when tapped. Tiles show and are found by their titles in the
// terminal's language; their object names ("drawerTile_Home") keep the page's name.
class NowDrawer : public QWidget {
    Q_OBJECT
  public:
    NowDrawer(Scope& scope, const DrawerPage& currentPage, QWidget* parent = nullptr);

    static constexpr int kWidth = theme::drawer.width;

    const QString& currentPage() const { return currentPage_; }
    // Every tile in order, "Logout" last.
    QList<DrawerTile*> tiles() const;
    QStringList titles() const;
    DrawerTile* tile(const QString& title) const;
    // "User: " and the name (the line's words in the terminal's language).
    QString userLine() const;

    QSize sizeHint() const override;

  Q_SIGNALS:
    // The header's menu button: the frame that shows the drawer closes it.
    void closeRequested();

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    void rebuild(const SessionState& state);
    void navigate(const QString& page, const QString& route);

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
