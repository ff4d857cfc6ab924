// The home screen for three kinds of user and widths, the open drawer and the about screen.
#include "screenshots.h"

#include "app/router.h"
#include "support/app_harness.h"
#include "support/session_fixture.h"
#include "widgets/screen_frame.h"

#include <QMainWindow>

namespace tavrin::shots {
namespace {

ScreenFrame* frameOf(QWidget* screen) {
    if (auto* frame = qobject_cast<ScreenFrame*>(screen)) return frame;
    return screen->findChild<ScreenFrame*>();
}

// `route` in a window of `width` x `height`, signed in as `profile` (or not signed in).
QImage grabRoute(const QString& route, int width, int height, const test::StoredProfile* profile,
                 int drawerMs = -1) {
    // The about screen names this origin at its foot.
    test::AppHarness root(std::nullopt, {width, height}, QStringLiteral("http://127.0.0.1:9"));
    if (profile) test::signIn(root.scope(), *profile);
    root.router().replaceWith(route);
    settle();
    if (drawerMs >= 0) {
        frameOf(root.router().currentScreen())->openDrawer();
        settle(drawerMs);
    }
    return grabWindow(root.window());
}

const test::StoredProfile kSuper = test::superAdmin();
const test::StoredProfile kLoyalty = test::loyaltyOnly();

TAVRIN_SHOT("home-super-admin-1400", [] { return grabRoute("/home", 1400, 800, &kSuper); });
TAVRIN_SHOT("home-super-admin-900", [] { return grabRoute("/home", 900, 800, &kSuper); });
TAVRIN_SHOT("home-super-admin-600", [] { return grabRoute("/home", 600, 800, &kSuper); });
TAVRIN_SHOT("home-loyalty-only-900", [] { return grabRoute("/home", 900, 800, &kLoyalty); });
TAVRIN_SHOT("home-no-profile-900", [] { return grabRoute("/home", 900, 800, nullptr); });
TAVRIN_SHOT("drawer-open-home-900", [] { return grabRoute("/home", 900, 800, &kSuper, 400); });
TAVRIN_SHOT("drawer-sliding-home-900", [] { return grabRoute("/home", 900, 800, &kSuper, 90); });
TAVRIN_SHOT("about-900", [] { return grabRoute("/about", 900, 800, &kSuper); });
TAVRIN_SHOT("about-low-window-600", [] { return grabRoute("/about", 600, 480, &kSuper); });

} // namespace
} // namespace tavrin::shots
