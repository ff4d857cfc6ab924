#pragma once

#include "app/app_scope.h"
#include "screens/onboarding.h"

#include <QSize>
#include <QString>

#include <memory>

class QMainWindow;
class QWidget;

namespace tavrin {

class OverlayHost;
class Router;

// The application root: one window titled "Tavrin", the root scope with the backend
// clients and the shared session holder, the overlay host and the route table. It opens
// the initial route, Routes::onboarding.
class TavrinApp {
  public:
    explicit TavrinApp(QString baseUrl = QStringLiteral(TAVRIN_BASE_URL));
    ~TavrinApp();

    QMainWindow& window() const { return *window_; }
    AppScope& scope() { return scope_; }
    Router& router() const { return *router_; }
    OverlayHost& overlays() const { return *overlays_; }

    static constexpr QSize initialSize{1280, 800};

    // Starts what the first screen will need and can be made before the window exists (its
    // pictures, decoded on worker threads while the theme and the window are built), once the
    // run is known to go ahead. Keep what it returns until the root is gone: it waits for
    // those threads when it goes.
    static Onboarding::Prepared prepareFirstScreen();

    // Application-wide settings: Montserrat for all text, locale en-US, application name.
    // Call once after the QApplication exists.
    static void applyTheme();

  private:
    AppScope scope_;
    std::unique_ptr<QMainWindow> window_;
    Router* router_;
    OverlayHost* overlays_;
};

// Registers the platform layers (application-data folder, preference store, credential
// store), each separately: a failure prints one line naming the component and start-up
// goes on.
void registerPlatform();

// Registers every screen of the route table.
void registerRoutes(Router& router);

// Shows the main window: full screen and without decorations from its first frame when
// `kiosk` (fullscreen=true, --fullscreen).
void showMainWindow(QWidget& window, bool kiosk);

// What a later start of the terminal asks of the running one: its window, restored from
// the task bar, in front and active (kept full screen in a kiosk).
void bringToFront(QWidget& window);

// The program: platform, root, event loop.
int runTavrinApp(int argc, char** argv);

} // namespace tavrin
