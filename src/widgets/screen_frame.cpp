/*
 * Stacks a top bar over a slot for the screen's body and lays a gradient shadow across the seam.
 * The bar's menu signal opens a drawer as a panel on the window's overlay host, and the drawer's
 * close request comes back here to dismiss it. Whether the drawer is open is worked out from the
 * overlay and not stored. The shadow lies outside the layout, so it is placed and raised by hand
 * whenever the frame resizes.
 */
#include "widgets/screen_frame.h"

#include "platform/overlay/overlay_host.h"
#include "widgets/drawer.h"
#include "widgets/logout_reaction.h"
#include "widgets/navbar.h"
#include "widgets/theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// The soft shadow under the bar's lower edge, drawn over the top of the body.
class BarShadow : public QWidget {
  public:
    explicit BarShadow(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("navbarShadow"));
        // The shadow covers the top strip of the body, so clicks there have to pass through to the
        // body's own controls.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        // The end stop is the same colour at zero alpha, so the gradient fades out without
        // shifting towards another hue.
        QColor clear = theme::colors.shadowSoft;
        clear.setAlpha(0);
        g.setColorAt(0, theme::colors.shadowSoft);
        g.setColorAt(theme::topBar.shadowMiddle, theme::colors.shadowFaint);
        g.setColorAt(1, clear);
        p.fillRect(rect(), g);
    }
};

} // namespace

ScreenFrame::ScreenFrame(Scope& scope, const QString& title, const DrawerPage& currentPage,
                         QWidget* parent)
    : ScreenFrame(scope, new Navbar(title), currentPage, parent) {}

// The bar must not be null: its title is read in the initialisers, before anything else is set up.
// Adding it to the column below makes it a child of the frame.
ScreenFrame::ScreenFrame(Scope& scope, TopBar* bar, const DrawerPage& currentPage, QWidget* parent)
    : QWidget(parent), scope_(scope), title_(bar->title()), currentPage_(currentPage), bar_(bar) {
    setObjectName(QStringLiteral("screenFrame"));
    setAccessibleName(title_);
    connect(bar_, &TopBar::menuRequested, this, &ScreenFrame::openDrawer);
    bodySlot_ = new QWidget;
    bodySlot_->setObjectName(QStringLiteral("screenBody"));
    auto* slotLayout = new QVBoxLayout(bodySlot_);
    slotLayout->setContentsMargins(0, 0, 0, 0);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar_);
    column->addWidget(bodySlot_, 1);

    shadow_ = new BarShadow(this);
    placeShadow();

    leaveOnLogout(this, scope_);
}

ScreenFrame::~ScreenFrame() = default;

Navbar* ScreenFrame::navbar() const {
    return qobject_cast<Navbar*>(bar_);
}

void ScreenFrame::setBody(QWidget* body) {
    // Handing over the current body again must do nothing; without this check it would be deleted
    // and then put back as a dangling pointer.
    if (body_ == body) return;
    // Deleting a widget also takes it out of its layout, so the slot is empty before the new body
    // goes in. A null body leaves it empty.
    delete body_;
    body_ = body;
    if (body_) bodySlot_->layout()->addWidget(body_);
    shadow_->raise();
}

void ScreenFrame::setBodyBackground(const QColor& color) {
    QPalette pal = bodySlot_->palette();
    pal.setColor(QPalette::Window, color);
    bodySlot_->setPalette(pal);
    // A plain child widget does not paint its palette's window colour until this is on.
    bodySlot_->setAutoFillBackground(true);
}

void ScreenFrame::openDrawer() {
    // A drawer that is already being dismissed counts as closed, so a press on the menu during
    // that time builds a new one, and both pointers then follow the new drawer.
    if (isDrawerOpen()) return;
    OverlayHost* host = OverlayHost::of(this);
    // A frame shown on its own (not in the application window) gets a host of its own.
    if (!host) host = new OverlayHost(window());
    auto* drawer = new NowDrawer(scope_, currentPage_);
    connect(drawer, &NowDrawer::closeRequested, this, &ScreenFrame::closeDrawer);
    drawer_ = drawer;
    // Owned by the frame: a screen that goes away takes its drawer with it.
    overlay_ = host->showPanel(drawer, this);
}

void ScreenFrame::closeDrawer() {
    if (overlay_ && !overlay_->isDismissing()) overlay_->dismiss();
}

bool ScreenFrame::isDrawerOpen() const {
    // The guarded pointer turns null once the overlay is destroyed, so this covers never opened,
    // dismissing and gone alike.
    return overlay_ && !overlay_->isDismissing();
}

NowDrawer* ScreenFrame::drawer() const {
    return isDrawerOpen() ? drawer_.data() : nullptr;
}

void ScreenFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeShadow();
}

void ScreenFrame::placeShadow() {
    shadow_->setGeometry(0, bar_->height(), width(), theme::topBar.shadowDepth);
    shadow_->raise();
}

} // namespace tavrin
