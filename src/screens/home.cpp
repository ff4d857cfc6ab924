#include "screens/home.h"
#include "constants/routes.h"

#include "helpers/auth/auth_utils.h"
#include "platform/scope.h"
#include "widgets/flow_layout.h"
#include "widgets/link_tile.h"
#include "widgets/navbar.h"
#include "widgets/plain_label.h"
#include "widgets/see_through_scroll.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavrin {

const QString Home::kEventTile = QStringLiteral("\U0001F39F Event Ticket Scanner");
const QString Home::kLoyaltyTile = QStringLiteral("\U0001F381 Loyalty Program Scanner");
const QString Home::kSettingsTile = QStringLiteral("Settings");
const QString Home::kSubtitle = QStringLiteral("Let\u2019s get started with your journey!");

Home::Home(Scope& scope, QWidget* parent)
    : ScreenFrame(scope, QStringLiteral("Home"), DrawerPage::home, parent) {
    setObjectName(QStringLiteral("homeScreen"));
    setBodyBackground(theme::colors.surface);

    greeting_ = plainLabel();
    greeting_->setObjectName(QStringLiteral("homeGreeting"));
    greeting_->setAlignment(Qt::AlignCenter);
    greeting_->setWordWrap(true);
    theme::applyTextStyle(greeting_, theme::text.greeting);

    subtitle_ = plainLabel(kSubtitle);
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
    rebuild(session.state());
    session.listen(this, [this](const SessionState& state) { rebuild(state); });
}

void Home::rebuild(const SessionState& state) {
    UserProfilePtr profile;
    if (const auto* global = std::get_if<SessionGlobalState>(&state)) profile = global->profile;
    _buildGreeting(profile);
    _buildFeatureButtons(profile);
}

void Home::_buildGreeting(const UserProfilePtr& profile) {
    greeting_->setText(QStringLiteral("Welcome, ") + (profile ? profile->name : QString()) +
                       QStringLiteral(" \U0001F44B"));
}

void Home::_buildFeatureButtons(const UserProfilePtr& profile) {
    QString focused;
    for (LinkTile* t : tiles()) {
        if (t->hasFocus()) focused = t->label();
        delete t;
    }
    const auto go = [this](const QString& route) {
        return [this, route] { scope().navigator().replaceWith(route); };
    };
    QWidget* previous = navbar();
    const auto add = [&](LinkTile* tile, const char* name) {
        tile->setObjectName(QString::fromLatin1(name));
        tileFlow_->addWidget(tile);
        setTabOrder(previous, tile);
        previous = tile;
        if (tile->label() == focused) tile->setFocus();
    };
    if (hasFeatureMenuPermissions(profile, FeaturePermissions::EventAccessLoader))
        add(_buildLinkButton(MaterialIcon::CameraAlt, go(Routes::eventsCapture), kEventTile),
            "eventTicketScannerTile");
    if (hasFeatureMenuPermissions(profile, FeaturePermissions::LoyaltyLoader))
        add(_buildLinkButton(MaterialIcon::CardGiftcard, go(Routes::programsCapture), kLoyaltyTile),
            "loyaltyProgramScannerTile");
    add(_buildLinkButton(MaterialIcon::Settings, go(Routes::settings), kSettingsTile),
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
