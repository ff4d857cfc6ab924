/*
 * Fills the route table with one factory for each screen name. Nothing is built at registration:
 * Router calls the factory on each move to that name, with its own scope, so every visit starts
 * with a new screen. The home, events and programs screens come inside a LayoutWrapper; the others
 * are returned bare.
 */
#include "app/router.h"
#include "app/tavrin_app.h"

#include "app/layout_wrapper.h"
#include "constants/routes.h"
#include "screens/about.h"
#include "screens/capture/card_capture_page.h"
#include "screens/capture/phone_capture_page.h"
#include "screens/capture/scan_capture_page.h"
#include "screens/entry_capture/entry_code_capture_page.h"
#include "screens/entry_capture/entry_scan_capture_page.h"
#include "screens/home.h"
#include "screens/home_events.h"
#include "screens/home_programs.h"
#include "screens/login.h"
#include "screens/onboard/onboard_customer_page.h"
#include "screens/onboarding.h"
#include "screens/settings/settings_page.h"

namespace tavrin {

// The order of these calls is the order Router::routes() reports. Adding a name a second time
// would replace its factory but keep its first position.
void registerRoutes(Router& router) {
    router.add(Routes::onboarding, [](AppScope& scope) { return new Onboarding(scope); });
    router.add(Routes::login, [](AppScope& scope) { return new Login(scope); });
    // The wrapper's layout takes over the inner screen, so when Router deletes the wrapper on the
    // next move, the screen goes with it.
    router.add(Routes::home,
               [](AppScope& scope) { return new LayoutWrapper(scope, new Home(scope)); });
    router.add(Routes::eventsCapture,
               [](AppScope& scope) { return new LayoutWrapper(scope, new HomeEvents(scope)); });
    router.add(Routes::programsCapture,
               [](AppScope& scope) { return new LayoutWrapper(scope, new HomePrograms(scope)); });
    // The screen is created without a parent; the main window takes ownership when Router makes it
    // the central widget.
    router.add(Routes::about, [](AppScope& scope) { return new AboutPage(scope); });
    router.add(Routes::settings, [](AppScope& scope) { return new SettingsPage(scope); });
    router.add(Routes::cardCapture, [](AppScope& scope) { return new CardCapturePage(scope); });
    router.add(Routes::codeCapture,
               [](AppScope& scope) { return new EntryCodeCapturePage(scope); });
    router.add(Routes::phoneCapture, [](AppScope& scope) { return new PhoneCapturePage(scope); });
    router.add(Routes::onboardCustomer,
               [](AppScope& scope) { return new OnboardCustomerPage(scope); });
    router.add(Routes::scanCapture, [](AppScope& scope) { return new ScanCapturePage(scope); });
    router.add(Routes::entryScanCapture,
               [](AppScope& scope) { return new EntryScanCapturePage(scope); });
}

} // namespace tavrin
