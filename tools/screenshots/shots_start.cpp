// The introduction screen, the sign-in form and the settings screen over a scripted backend.
#include "screenshots.h"

#include "app/router.h"
#include "helpers/utils.h"
#include "support/app_harness.h"
#include "support/session_fixture.h"

#include <QMainWindow>

namespace tavrin::shots {
namespace {

// `route` in a fresh terminal of `width` x `height` started with `origin` (empty: the fake
// backend), after `prepare` has scripted its backend and store.
QImage grabPlain(const QString& route, const QString& origin, int width, int height,
                 const std::function<void(test::AppHarness&)>& prepare = {}) {
    test::AppHarness root(std::nullopt, {width, height}, origin);
    if (prepare) prepare(root);
    root.router().replaceWith(route);
    settle(300);
    return grabWindow(root.window());
}

TAVRIN_SHOT("onboarding-1280",
            [] { return grabPlain("/onboarding", "http://127.0.0.1:9", 1280, 800); });
TAVRIN_SHOT("onboarding-500",
            [] { return grabPlain("/onboarding", "http://127.0.0.1:9", 500, 800); });
TAVRIN_SHOT("login-1280", [] { return grabPlain("/login", "http://127.0.0.1:9", 1280, 800); });

QImage grabSettings(bool eventsFail) {
    return grabPlain("/settings", {}, 1000, 760, [eventsFail](test::AppHarness& root) {
        root.backend.onGet(
            "/loyalty-program/organization/7", 200,
            R"([{"id":"p1","name":"Coffee Club"},{"id":"p2","name":"Bakery Stamps"},)"
            R"({"id":"p3","name":"Smoothie Bar Rewards"},{"id":"p4","name":"Lunch Card"}])");
        root.backend.onGet(
            "/events/organization/7", eventsFail ? 500 : 200,
            R"([{"id":"e1","name":"Summer Jazz Night"},{"id":"e2","name":"Harbour Food Festival"}])");
        Preferences::open().setAll({{PrefKeys::programId, QStringLiteral("p2")},
                                    {PrefKeys::programName, QStringLiteral("Bakery Stamps")}});
        test::signIn(root.scope(), test::superAdmin());
    });
}

TAVRIN_SHOT("settings-loaded-1000", [] { return grabSettings(false); });
TAVRIN_SHOT("settings-events-failed-1000", [] { return grabSettings(true); });

} // namespace
} // namespace tavrin::shots
