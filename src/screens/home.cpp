/*
 * Builds the main menu's frame once, then refills its greeting and tiles from session states. The
 * constructor lays out the labels and an empty tile area, draws the current state and listens for
 * later ones. Each state goes through rebuild(), which takes the profile out of it, sets the
 * greeting and replaces all the tiles. No field holds the tiles: tiles() reads them back from the
 * flow layout, and both the rebuild and tileLabels() go through it.
 */
#include "screens/home.h"
#include "constants/routes.h"

#include "helpers/auth/auth_utils.h"
#include "platform/scope.h"
#include "platform/translation.h"
#include "widgets/flow_layout.h"
#include "widgets/link_tile.h"
#include "widgets/navbar.h"
#include "widgets/plain_label.h"
#include "widgets/see_through_scroll.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavrin {

QString Home::eventTile() {
    //: Tile on the home screen: opens the door's ticket checking
    return Ui::tr("🎟 Event Ticket Scanner");
}

QString Home::loyaltyTile() {
    //: Tile on the home screen: opens the loyalty stamps
    return Ui::tr("🎁 Loyalty Program Scanner");
}

QString Home::settingsTile() {
    //: Tile on the home screen and the settings screen's title (a noun)
    return Ui::tr("Settings");
}

QString Home::subtitleText() {
    return Ui::tr("Let’s get started with your journey!");
}

Home::Home(Scope& scope, QWidget* parent)
    : ScreenFrame(scope, Ui::tr("Home"), DrawerPage::home, parent) {
    setObjectName(QStringLiteral("homeScreen"));
    setBodyBackground(theme::colors.surface);

    greeting_ = plainLabel();
    greeting_->setObjectName(QStringLiteral("homeGreeting"));
    greeting_->setAlignment(Qt::AlignCenter);
    greeting_->setWordWrap(true);
    theme::applyTextStyle(greeting_, theme::text.greeting);

    subtitle_ = plainLabel(subtitleText());
    subtitle_->setObjectName(QStringLiteral("homeSubtitle"));
    subtitle_->setAlignment(Qt::AlignCenter);
    subtitle_->setWordWrap(true);
    theme::applyTextStyle(subtitle_, theme::text.subtitle);

    tileArea_ = new QWidget;
    tileArea_->setObjectName(QStringLiteral("homeTiles"));
    tileFlow_ = new FlowLayout(tileArea_, theme::home.tileGap, theme::home.tileGap);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("homeContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(theme::home.content);
    column->setSpacing(theme::home.lineGap);
    column->addWidget(greeting_);
    column->addWidget(subtitle_);
    column->addSpacing(theme::home.beforeTiles);
    column->addWidget(tileArea_);
    column->addStretch();

    setBody(seeThroughScrollArea(content, QStringLiteral("homeScroll")));

    auto& session = scope.get<SessionBloc>();
    // Uses the greeting label and the tile layout, so both must exist before this call.
    rebuild(session.state());
    session.listen(this, [this](const SessionState& state) { rebuild(state); });
}

void Home::rebuild(const SessionState& state) {
    UserProfilePtr profile;
    // Any other state leaves the profile null: the greeting then gets an empty name, and the
    // permission checks receive the null profile.
    if (const auto* global = std::get_if<SessionGlobalState>(&state)) profile = global->profile;
    _buildGreeting(profile);
    _buildFeatureButtons(profile);
}

void Home::_buildGreeting(const UserProfilePtr& profile) {
    //: The home screen's greeting; %1 is the signed-in person's name
    greeting_->setText(Ui::tr("Welcome, %1 👋").arg(profile ? profile->name : QString()));
}

void Home::_buildFeatureButtons(const UserProfilePtr& profile) {
    QString focused;
    // tiles() returns a list of its own, so deleting tiles does not disturb this loop. The focused
    // tile is remembered by its label because the object itself is destroyed here.
    for (LinkTile* t : tiles()) {
        if (t->hasFocus()) focused = t->label();
        delete t;
    }
    const auto go = [this](const QString& route) {
        // The route is captured by value: the tap comes long after this function has returned.
        return [this, route] { scope().navigator().replaceWith(route); };
    };
    // Each new tile is chained after the one before it, starting from the navigation bar, so Tab
    // follows the order of the add() calls below even when a tile is left out.
    QWidget* previous = navbar();
    const auto add = [&](LinkTile* tile, const char* name) {
        tile->setObjectName(QString::fromLatin1(name));
        tileFlow_->addWidget(tile);
        setTabOrder(previous, tile);
        previous = tile;
        // Gives the focus to the successor of the tile that had it; if that tile is no longer
        // permitted, no new tile takes it.
        if (tile->label() == focused) tile->setFocus();
    };
    if (hasFeatureMenuPermissions(profile, FeaturePermissions::EventAccessLoader))
        add(_buildLinkButton(MaterialIcon::CameraAlt, go(Routes::eventsCapture), eventTile()),
            "eventTicketScannerTile");
    if (hasFeatureMenuPermissions(profile, FeaturePermissions::LoyaltyLoader))
        add(_buildLinkButton(MaterialIcon::CardGiftcard, go(Routes::programsCapture),
                             loyaltyTile()),
            "loyaltyProgramScannerTile");
    // Added without a permission check, so it is there for a null profile too and always comes
    // last.
    add(_buildLinkButton(MaterialIcon::Settings, go(Routes::settings), settingsTile()),
        "settingsTile");
}

LinkTile* Home::_buildLinkButton(MaterialIcon icon, std::function<void()> onTap,
                                 const QString& label) {
    return new LinkTile(icon, std::move(onTap), label);
}

QString Home::greeting() const {
    return greeting_->text();
}

QString Home::subtitle() const {
    return subtitle_->text();
}

QList<LinkTile*> Home::tiles() const {
    QList<LinkTile*> list;
    // Goes in layout order. An item without a widget yields null, which qobject_cast accepts, so
    // it is skipped like any widget that is not a LinkTile.
    for (int i = 0; i < tileFlow_->count(); ++i)
        if (auto* t = qobject_cast<LinkTile*>(tileFlow_->itemAt(i)->widget())) list.append(t);
    return list;
}

QStringList Home::tileLabels() const {
    QStringList labels;
    for (LinkTile* t : tiles())
        labels.append(t->label());
    return labels;
}

} // namespace tavrin
