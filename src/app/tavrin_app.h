#pragma once

#include "app/app_scope.h"
#include "screens/onboarding.h"

#include <QSize>
#include <QString>

#include <memory>

class QMainWindow;

namespace tavrin {

class OverlayHost;
class Router;

// The application root: one window titled "Tavrin", the root scope with the backend
// clients and the shared session holder, the overlay host and the route table. It opens
// the initial route, Routes::onboarding. What comes before it (command line, settings, the
// one terminal of a user, the setup window) is the start's: app/terminal_start.h.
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

// Registers every screen of the route table.
void registerRoutes(Router& router);

} // namespace tavrin
