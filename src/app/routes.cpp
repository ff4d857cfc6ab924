#include "app/router.h"
#include "app/tavrin_app.h"

#include "app/layout_wrapper.h"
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

void registerRoutes(Router& router) {
    router.add(QStringLiteral("/onboarding"),
               [](AppScope& scope) { return new Onboarding(scope); });
    router.add(QStringLiteral("/login"), [](AppScope& scope) { return new Login(scope); });
    router.add(QStringLiteral("/home"),
               [](AppScope& scope) { return new LayoutWrapper(scope, new Home(scope)); });
    router.add(QStringLiteral("/eventscapture"),
               [](AppScope& scope) { return new LayoutWrapper(scope, new HomeEvents(scope)); });
    router.add(QStringLiteral("/programscapture"),
               [](AppScope& scope) { return new LayoutWrapper(scope, new HomePrograms(scope)); });
    router.add(QStringLiteral("/about"), [](AppScope& scope) { return new AboutPage(scope); });
    router.add(QStringLiteral("/settings"),
               [](AppScope& scope) { return new SettingsPage(scope); });
    router.add(QStringLiteral("/cardcapture"),
               [](AppScope& scope) { return new CardCapturePage(scope); });
    router.add(QStringLiteral("/codecapture"),
               [](AppScope& scope) { return new EntryCodeCapturePage(scope); });
    router.add(QStringLiteral("/phonecapture"),
               [](AppScope& scope) { return new PhoneCapturePage(scope); });
    router.add(QStringLiteral("/onboardcustomer"),
               [](AppScope& scope) { return new OnboardCustomerPage(scope); });
    router.add(QStringLiteral("/scancapture"),
               [](AppScope& scope) { return new ScanCapturePage(scope); });
    router.add(QStringLiteral("/entryscancapture"),
               [](AppScope& scope) { return new EntryScanCapturePage(scope); });
}

} // namespace tavrin
