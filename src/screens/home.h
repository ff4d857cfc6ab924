#pragma once

#include "features/auth/bloc/session_bloc/session_bloc.h"
#include "widgets/material_icon.h"
#include "widgets/screen_frame.h"

#include <functional>

class QLabel;

namespace tavrin {

class FlowLayout;
class LinkTile;

// The main menu ("/home"): a greeting with the user's name and one large tile for each
// working area the user may use, plus "Settings". Everything shown follows the session
// state; the screen itself sends nothing.
class Home : public ScreenFrame {
    Q_OBJECT
  public:
    explicit Home(Scope& scope, QWidget* parent = nullptr);

    // The tiles' labels and the line under the greeting.
    static QString eventTile();
    static QString loyaltyTile();
    static QString settingsTile();
    static QString subtitleText();

    QString greeting() const;
    QString subtitle() const;
    // The tiles shown, in order.
    QList<LinkTile*> tiles() const;
    QStringList tileLabels() const;
    QWidget* tileArea() const { return tileArea_; }

  private:
    void rebuild(const SessionState& state);
    void _buildGreeting(const UserProfilePtr& profile);
    void _buildFeatureButtons(const UserProfilePtr& profile);
    LinkTile* _buildLinkButton(MaterialIcon icon, std::function<void()> onTap,
                               const QString& label);

    QLabel* greeting_;
    QLabel* subtitle_;
    QWidget* tileArea_;
    FlowLayout* tileFlow_;
};

} // namespace tavrin
