#pragma once

#include "features/auth/bloc/session_bloc/session_bloc.h"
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

// The page a framed screen stands for in the drawer: an entry's title highlights that entry,
// any other name highlights none. Only the pages below exist, so a misspelt one does not
// compile and a screen's page and the entry it means cannot drift apart.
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

  private:
    explicit DrawerPage(QString name) : name_(std::move(name)) {}

    QString name_;
};

inline const DrawerPage DrawerPage::home{QStringLiteral("Home")};
inline const DrawerPage DrawerPage::loyaltyLoader{QStringLiteral("Loyalty Loader")};
inline const DrawerPage DrawerPage::ticketScanner{QStringLiteral("Ticket Scanner")};
inline const DrawerPage DrawerPage::settings{QStringLiteral("Settings")};
inline const DrawerPage DrawerPage::about{QStringLiteral("About")};
inline const DrawerPage DrawerPage::cardCapture{QStringLiteral("CardCapture")};
inline const DrawerPage DrawerPage::codeCapture{QStringLiteral("CodeCapture")};
inline const DrawerPage DrawerPage::phoneCapture{QStringLiteral("PhoneCapture")};
inline const DrawerPage DrawerPage::scanCapture{QStringLiteral("ScanCapture")};
inline const DrawerPage DrawerPage::entryScanCapture{QStringLiteral("EntryScanCapture")};

// The side drawer of every framed screen, filled teal: the white logo and a closing menu
// button, the navigation entries (two of them only for users the permission rule allows),
// the signed-in user's name and "Logout". It is rebuilt on every session state, so entries
// and the user line always follow the current session. The entry whose title is
// `currentPage`'s name is highlighted and does nothing when tapped.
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
