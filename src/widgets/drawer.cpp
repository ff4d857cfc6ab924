/*
 * Builds the navigation drawer: a header with logo and close button, a scrolling list of page
 * entries, and a footer with the user's name and the logout entry. The frame around the tiles is
 * made once, while rebuild() deletes and remakes the tiles themselves for each session state,
 * leaving out pages whose gate the profile does not pass. Pressing a page entry goes through
 * navigate() to the scope's navigator. Logout instead adds an event to the SessionBloc, whose
 * states are what rebuild() listens to.
 */
#include "widgets/drawer.h"
#include "constants/routes.h"

#include "helpers/auth/auth_utils.h"
#include "platform/png_file.h"
#include "platform/scope.h"
#include "platform/translation.h"
#include "widgets/drawer_tile.h"
#include "widgets/material_icon.h"
#include "widgets/plain_label.h"
#include "widgets/see_through_scroll.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>

#include <optional>

namespace tavrin {

namespace {

// One page the drawer can offer. An entry without a gate is shown to everyone; one with a gate
// needs that feature permission.
struct Entry {
    const DrawerPage* page;
    MaterialIcon icon;
    QString route;
    std::optional<FeaturePermissions> gate;
};

const std::vector<Entry>& entries() {
    // Built on the first call and shared by later drawers. The order here is the order on screen
    // and of the Tab key.
    static const std::vector<Entry> list = {
        {&DrawerPage::home, MaterialIcon::Home, Routes::home, std::nullopt},
        {&DrawerPage::loyaltyLoader, MaterialIcon::Home, Routes::programsCapture,
         FeaturePermissions::LoyaltyLoader},
        {&DrawerPage::ticketScanner, MaterialIcon::Home, Routes::eventsCapture,
         FeaturePermissions::EventAccessLoader},
        {&DrawerPage::settings, MaterialIcon::Settings, Routes::settings, std::nullopt},
        {&DrawerPage::about, MaterialIcon::Info, Routes::about, std::nullopt},
    };
    return list;
}

//: Drawer entry: signs the staff member out
constexpr const char* kLogout = QT_TRANSLATE_NOOP("Tavrin", "Logout");

// The tile's object name follows the page's name, the same in every language.
void nameTile(DrawerTile* tile, const QString& page) {
    tile->setObjectName(QStringLiteral("drawerTile_") + page);
}

// A round icon button that lights up under the pointer or with the focus, painted: the
// drawer is built each time it opens.
class RoundIconButton : public QToolButton {
  public:
    using QToolButton::QToolButton;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (underMouse() || hasFocus()) {
            p.setPen(Qt::NoPen);
            p.setBrush(theme::colors.onAccentRound);
            p.drawEllipse(QRectF(rect()));
        }
        // Centres the icon: in a box 48 wide, an icon of 24 starts at 12.
        const QRect iconBox(
            QPoint((width() - iconSize().width()) / 2, (height() - iconSize().height()) / 2),
            iconSize());
        icon().paint(&p, iconBox);
    }
};

} // namespace

NowDrawer::NowDrawer(Scope& scope, const DrawerPage& currentPage, QWidget* parent)
    : QWidget(parent), scope_(scope), currentPage_(currentPage.name()) {
    setObjectName(QStringLiteral("nowDrawer"));
    setAccessibleName(Ui::tr("Navigation menu"));

    auto* logo = new QLabel;
    logo->setObjectName(QStringLiteral("drawerLogo"));
    logo->setAccessibleName(QStringLiteral("Tavrin"));
    // If the picture cannot be loaded, the label stays without one and keeps its accessible name.
    if (const QPixmap image = cachedPng(QStringLiteral(":/assets/images/icon_white.png"));
        !image.isNull()) {
        // Scaled in device pixels and then marked with the ratio, so it stays sharp: a logo height
        // of 40 at a ratio of 1.5 gives 60 pixels, shown 40 high.
        const qreal dpr = devicePixelRatioF();
        QPixmap scaled =
            image.scaledToHeight(qRound(theme::drawer.logoHeight * dpr), Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(dpr);
        logo->setPixmap(scaled);
    }

    close_ = new RoundIconButton;
    close_->setObjectName(QStringLiteral("drawerCloseButton"));
    close_->setAccessibleName(Ui::tr("Close navigation menu"));
    close_->setCursor(Qt::PointingHandCursor);
    close_->setAutoRaise(true);
    close_->setFocusPolicy(Qt::StrongFocus);
    close_->setFixedSize(theme::menuButton.box);
    close_->setIconSize(QSize(theme::menuButton.icon, theme::menuButton.icon));
    // Has the button repainted when the pointer enters or leaves, which the round highlight in
    // paintEvent() depends on.
    close_->setAttribute(Qt::WA_Hover);
    close_->setIcon(materialIcon(MaterialIcon::Menu, theme::colors.white, theme::menuButton.icon));
    connect(close_, &QToolButton::clicked, this, &NowDrawer::closeRequested);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(theme::drawer.header);
    header->addWidget(logo, 0, Qt::AlignVCenter);
    header->addStretch();
    header->addWidget(close_, 0, Qt::AlignVCenter);

    entries_ = new QWidget;
    entries_->setObjectName(QStringLiteral("drawerEntries"));
    entries_->setAttribute(Qt::WA_TranslucentBackground);
    entryList_ = new QVBoxLayout(entries_);
    entryList_->setContentsMargins(0, 0, 0, 0);
    entryList_->setSpacing(theme::drawer.entryGap);
    // The stretch stays last: rebuild() inserts the tiles before it, which keeps them at the top.
    entryList_->addStretch();

    // The drawer's teal shows through the list.
    QScrollArea* scroll = seeThroughScrollArea(entries_, QStringLiteral("drawerEntryList"));
    scroll->setFocusPolicy(Qt::NoFocus);

    auto* divider = new QFrame;
    divider->setObjectName(QStringLiteral("drawerDivider"));
    divider->setFixedHeight(theme::drawer.dividerHeight);
    divider->setFrameShape(QFrame::NoFrame);
    QPalette dividerPalette = divider->palette();
    dividerPalette.setColor(QPalette::Window, theme::colors.onAccentDivider);
    divider->setPalette(dividerPalette);
    divider->setAutoFillBackground(true);

    user_ = plainLabel();
    user_->setObjectName(QStringLiteral("drawerUserLine"));
    theme::applyTextStyle(user_, theme::text.drawerItem);
    user_->setContentsMargins(theme::drawer.userLine);

    auto* footer = new QWidget;
    footer->setObjectName(QStringLiteral("drawerFooter"));
    footer_ = new QVBoxLayout(footer);
    footer_->setContentsMargins(theme::drawer.footer);
    footer_->setSpacing(theme::drawer.footerGap);
    footer_->addWidget(divider);
    footer_->addWidget(user_);
    // Divider, user line and stretch take places 0, 1 and 2. rebuild() inserts the logout tile at
    // 2, between the user line and the stretch, so a change to this order must change that number
    // as well.
    footer_->addStretch();

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(theme::drawer.root);
    root->setSpacing(theme::drawer.sectionGap);
    root->addLayout(header);
    root->addWidget(scroll, theme::drawer.entriesStretch);
    root->addWidget(footer, theme::drawer.footerStretch);

    auto& session = scope_.get<SessionBloc>();
    rebuild(session.state());
    session.listen(this, [this](const SessionState& state) { rebuild(state); });
}

QSize NowDrawer::sizeHint() const {
    return QSize(kWidth, theme::drawer.preferredHeight);
}

void NowDrawer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), theme::colors.accent);
}

void NowDrawer::navigate(const QString& page, const QString& route) {
    // The current screen's entry stays where it is.
    if (page == currentPage_) return;
    scope_.navigator().replaceWith(route);
}

void NowDrawer::rebuild(const SessionState& state) {
    // Keep keyboard focus on the same entry across a rebuild.
    QString focused;
    // Remembered by title, and before the deletion below, because the tile that has the focus is
    // about to go.
    if (auto* f = qobject_cast<DrawerTile*>(QApplication::focusWidget()); f && isAncestorOf(f))
        focused = f->title();

    // tiles() returns a list of its own, so deleting the tiles, which also takes them out of their
    // layouts, does not disturb the loop. The logout tile is among them.
    for (DrawerTile* t : tiles())
        delete t;
    // Cleared at once, since tiles() would otherwise hand out the deleted tile.
    logout_ = nullptr;

    UserProfilePtr profile;
    // Any other state leaves the profile null, and the user line then has an empty name.
    if (const auto* global = std::get_if<SessionGlobalState>(&state)) profile = global->profile;

    QWidget* previous = close_;
    // New tiles have to be put into the Tab order again. Starting from the close button, each is
    // linked to the one before: with both gated pages left out, that is close, home, settings,
    // about, logout.
    const auto chain = [&previous](QWidget* next) {
        setTabOrder(previous, next);
        previous = next;
    };
    int at = 0;
    for (const Entry& entry : entries()) {
        // A page left out does not advance the insert position, so the tiles shown stay in a row.
        if (entry.gate && !hasFeatureMenuPermissions(profile, *entry.gate)) continue;
        const QString& page = entry.page->name();
        // The lambda holds its own copies of the page name and route.
        auto* tile = new DrawerTile(
            entry.page->title(), entry.icon,
            [this, page, route = entry.route] { navigate(page, route); }, page == currentPage_);
        nameTile(tile, page);
        entryList_->insertWidget(at++, tile);
        // Only after the insertion, because setTabOrder() needs both widgets in the same window.
        chain(tile);
    }

    //: The drawer's line naming the signed-in staff member; %1 is the name
    user_->setText(Ui::tr("User: %1").arg(profile ? profile->name : QString()));

    // Logging out only ends the session: leaving the screen is the frame's business.
    const QString logoutPage = QString::fromUtf8(kLogout);
    logout_ = new DrawerTile(
        Ui::tr(kLogout), MaterialIcon::Logout,
        [this] { scope_.get<SessionBloc>().add(SubmitLogoutEvent{}); }, currentPage_ == logoutPage);
    nameTile(logout_, logoutPage);
    footer_->insertWidget(2, logout_);
    chain(logout_);

    if (!focused.isEmpty()) {
        // Finds nothing if the entry is no longer offered, for instance when the new profile lacks
        // its permission; the focus is then not restored.
        if (DrawerTile* t = tile(focused)) t->setFocus();
    }
}

QList<DrawerTile*> NowDrawer::tiles() const {
    QList<DrawerTile*> list;
    // Goes by the layout, so the tiles come in screen order. The stretch has no widget and is
    // skipped by the cast.
    for (int i = 0; i < entryList_->count(); ++i)
        if (auto* t = qobject_cast<DrawerTile*>(entryList_->itemAt(i)->widget())) list.append(t);
    if (logout_) list.append(logout_);
    return list;
}

QStringList NowDrawer::titles() const {
    QStringList list;
    for (DrawerTile* t : tiles())
        list.append(t->title());
    return list;
}

DrawerTile* NowDrawer::tile(const QString& title) const {
    // Compares the title as shown, so the caller must pass it in the current language; the result
    // is null when no tile has it.
    for (DrawerTile* t : tiles())
        if (t->title() == title) return t;
    return nullptr;
}

QString NowDrawer::userLine() const {
    return user_->text();
}

} // namespace tavrin
