// The capture screens (card, phone, entry code, onboard customer, both scan screens) with
// their busy states and result dialogs, and the loyalty and events home screens, each on the
// fake backend with the answer that leads to it.
#include "screenshots.h"

#include "constants/routes.h"
#include "platform/overlay/overlay_host.h"
#include "platform/scanner/camera_choice.h"
#include "platform/scanner/scanner_view.h"
#include "screens/capture/phone_capture_page.h"
#include "screens/capture/scan_capture_screen.h"
#include "screens/home_events.h"
#include "screens/home_programs.h"
#include "screens/onboard/onboard_customer_page.h"
#include "support/app_harness.h"
#include "support/barcode_frames.h"
#include "widgets/button.h"
#include "widgets/capture/goal_progress_modal.h"
#include "widgets/capture/ticket_validation_modal.h"
#include "widgets/phone_field.h"
#include "widgets/snack_bar.h"
#include "widgets/switch.h"

#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

namespace tavrin::shots {
namespace {

using test::FakeBackend;

// Drives the capture, home and scan screens into a chosen state and grabs them. TAVRIN_SHOT
// registers each lambda before main starts; when it runs, it builds a Screen, which signs in and
// opens a route, then scripts the backend's answer where one is needed, works the widgets with
// input events, waits for the state and calls shoot. The results of the waits are dropped, so one
// that runs out still yields a picture of whatever is there. The scan shots also set the
// process-wide camera choice, which has to be made before their Screen exists and undone after it
// is gone.
const QByteArray kLoadPath = "/loyalty-client/load";
const QByteArray kVerifyPath = "/events-customer/verify";
const QByteArray kRegisterPath = "/loyalty-client";
const QByteArray kProgress = R"({"goalAchieved":false,"balanceScore":7,"programGoal":10})";
const QByteArray kReached = R"({"goalAchieved":true,"balanceScore":10,"programGoal":10})";
const QByteArray kValid = R"({"valid":true,"expired":false,"entries":1})";
// Differs from kValid in the body alone: verdict sends both with status 201, so the dialog shown
// depends on these fields.
const QByteArray kInvalid = R"({"valid":false,"expired":true,"entries":4})";

// The application signed in on `route`, in a window of `size`, the rest of the routes
// stand-ins.
struct Screen : test::AppHarness {
    // Becomes null if the page is deleted, for instance by navigation, so casts from it give null
    // instead of a dangling pointer.
    QPointer<QWidget> page;
    Screen(test::StoredSession session, QSize size, const QString& route,
           const QStringList& stubs = {Routes::home})
        : AppHarness(std::move(session), size) {
        stubRoutes(stubs);
        signIn();
        page = open(route);
        (void)QTest::qWaitForWindowExposed(&app.window());
    }
    // Null both when no overlay is open and when the top one holds another type, so it can serve
    // directly as a wait condition.
    template <typename T> T* topDialog() {
        return overlays().top() ? qobject_cast<T*>(overlays().top()->content()) : nullptr;
    }
    void press(const char* button) {
        // Sent as mouse events, so a disabled button would not react.
        QTest::mouseClick(find<Button>(QLatin1String(button)), Qt::LeftButton);
    }
    // The window after `ms` more of the event loop (animations under way, drawing done).
    QImage shoot(int ms) {
        // The wait starts now, so callers first wait for the state they want and then pass just
        // the time its animation needs.
        settle(ms);
        return grabWindow(app.window());
    }
};

// Card number screen ---------------------------------------------------------------------

test::StoredSession cardSession() {
    // Fields not named keep their defaults. Designated initialisers have to follow the order in
    // which the struct declares its fields, here and in the other sessions below.
    return test::staffSession(
        {.profile = test::staffMember(QStringLiteral("Ana"), QStringLiteral("ana@example.org"),
                                      QStringLiteral("u1")),
         .program = test::coffee(),
         .stampCounter = 5});
}

struct CardScreen : Screen {
    CardScreen() : Screen(cardSession(), {900, 640}, Routes::cardCapture) {}
    void submit(const FakeBackend::Reply& reply) {
        // The answer is scripted before the button is pressed, so the request finds it waiting.
        backend.on("POST", kLoadPath, reply);
        QTest::keyClicks(find<QLineEdit>(QStringLiteral("cardNumberField")),
                         QStringLiteral("1234567890123456"));
        press("submitButton");
    }
    // Waits for exactly one overlay, so `ms` counts from the dialog's appearance and not from the
    // submit.
    QImage dialog(const FakeBackend::Reply& reply, int ms) {
        submit(reply);
        (void)QTest::qWaitFor([this] { return overlays().count() == 1; });
        return shoot(ms);
    }
};

// The temporary screen lives until shoot has returned; the image is returned by value and outlasts
// it.
TAVRIN_SHOT("card_capture_empty", [] { return CardScreen().shoot(100); });
TAVRIN_SHOT("card_capture_loading", [] {
    CardScreen s;
    s.submit({201, kProgress, 1500});
    (void)QTest::qWaitFor([&s] {
        // Page 1 of the result area marks the busy state; no dialog is waited for here.
        return s.find<QStackedWidget>(QStringLiteral("cardCaptureResultArea"))->currentIndex() == 1;
    });
    return s.shoot(150);
});
TAVRIN_SHOT("goal_progress_dialog", [] { return CardScreen().dialog({201, kProgress}, 100); });
TAVRIN_SHOT("goal_reached_dialog", [] { return CardScreen().dialog({201, kReached}, 700); });
// Sends the same body as goal_progress_dialog, so it is the status 500 that leads to the error
// dialog.
TAVRIN_SHOT("error_dialog", [] { return CardScreen().dialog({500, kProgress}, 700); });

// Phone number screen --------------------------------------------------------------------

TAVRIN_SHOT("phone_capture", [] {
    Screen s(test::staffSession({.program = test::coffee(), .stampCounter = 5}), {900, 640},
             Routes::phoneCapture);
    auto* page = qobject_cast<PhoneCapturePage*>(s.page);
    // Nothing is submitted; the picture shows the number as the field presents it after typing.
    QTest::keyClicks(page->phoneField()->input(), QStringLiteral("831234567"));
    return s.shoot(150);
});

// Entry code screen ----------------------------------------------------------------------

struct EntryCodeScreen : Screen {
    EntryCodeScreen()
        : Screen(
              test::staffSession({.profile = test::staffMember(QStringLiteral("Tomas"),
                                                               QStringLiteral("tomas@example.org")),
                                  .event = test::jazz(),
                                  .ticketCounter = 3}),
              {900, 640}, Routes::codeCapture) {}
    QImage verdict(const QByteArray& answer) {
        backend.onPost(kVerifyPath, 201, answer);
        // setText puts the whole code in at once, where the card number is typed key by key.
        find<QLineEdit>(QStringLiteral("eventCodeField"))
            ->setText(QStringLiteral("JAZZVALID0000001"));
        press("submitButton");
        (void)QTest::qWaitFor([this] { return overlays().count() == 1; });
        return shoot(1000); // the animation drawn through
    }
};

TAVRIN_SHOT("entry_code_capture", [] { return EntryCodeScreen().shoot(100); });
TAVRIN_SHOT("ticket_valid_dialog", [] { return EntryCodeScreen().verdict(kValid); });
TAVRIN_SHOT("ticket_invalid_dialog", [] { return EntryCodeScreen().verdict(kInvalid); });

// Onboard customer screen ----------------------------------------------------------------

struct OnboardScreen : Screen {
    OnboardScreen()
        : Screen(test::staffSession({.program = test::lunchClub()}), {900, 720},
                 Routes::onboardCustomer) {}
    // Cast anew from the guarded pointer at each call, so it is null once the page is gone.
    OnboardCustomerPage* form() const { return qobject_cast<OnboardCustomerPage*>(page); }
    // Fills in the whole form, submits it and returns once the result area shows page 1, the busy
    // state. The spinner shot is taken from there, while the notice shot goes on waiting for the
    // outcome.
    void submitThandi() {
        backend.on("POST", kRegisterPath, FakeBackend::Reply{201, {}, 1500});
        QTest::keyClicks(form()->nameController(), QStringLiteral("Thandi Nkosi"));
        QTest::keyClicks(form()->emailController(), QStringLiteral("thandi@example.org"));
        QTest::keyClicks(form()->phoneField()->input(), QStringLiteral("821234567"));
        QTest::mouseClick(form()->optInSwitch(), Qt::LeftButton);
        press("submitButton");
        (void)QTest::qWaitFor([this] {
            return form()
                       ->findChild<QStackedWidget*>(QStringLiteral("onboardCustomerResultArea"))
                       ->currentIndex() == 1;
        });
    }
};

TAVRIN_SHOT("onboard-customer-empty", [] { return OnboardScreen().shoot(100); });
TAVRIN_SHOT("onboard-customer-spinner", [] {
    OnboardScreen s;
    s.submitThandi();
    return s.shoot(200);
});
TAVRIN_SHOT("onboard-customer-notice", [] {
    OnboardScreen s;
    s.submitThandi();
    (void)QTest::qWaitFor(
        [&s] {
            // There may be no notice yet, or one of another type; the cast and the checks after it
            // keep the wait going until a visible bar with text is up.
            auto* bar = qobject_cast<SnackBar*>(s.overlays().notice());
            return bar && bar->isVisible() && !bar->message().isEmpty();
        },
        5000);
    return s.shoot(200);
});

// Loyalty and events home ----------------------------------------------------------------

QImage loyaltyHome(int width) {
    Screen s(
        test::staffSession(
            {.profile = test::loyaltyOnly(), .program = test::coffeeCard(), .stampCounter = 2}),
        {width, 760}, Routes::programsCapture);
    // Without a page or a home widget the condition below stays false: the wait runs out and the
    // picture is taken anyway.
    auto* home = s.page ? s.page->findChild<HomePrograms*>() : nullptr;
    (void)QTest::qWaitFor([home] {
        // The programme's name in the counter shows that the stored choice has reached the screen.
        return home && home->scoreCounter()->programLine()->text() == QStringLiteral("Coffee Card");
    });
    return s.shoot(100);
}

// These widths are the window's, while those of the events shots further down are the body's.
TAVRIN_SHOT("loyalty_home_1600", [] { return loyaltyHome(1600); });
TAVRIN_SHOT("loyalty_home_1000", [] { return loyaltyHome(1000); });
TAVRIN_SHOT("loyalty_home_600", [] { return loyaltyHome(600); });

QImage eventsHome(int bodyWidth) {
    // Built by hand with just an event and a ticket counter; no profile or programme is filled in.
    test::StoredSession session;
    session.event = test::StoredChoice{QStringLiteral("e-1"), QStringLiteral("Jazz on the Lawn")};
    session.ticketCounter = 1;
    Screen s(session, {1000, 700}, Routes::eventsCapture,
             {QStringLiteral("/login"), QStringLiteral("/codecapture")});
    auto* home = s.page ? s.page->findChild<HomeEvents*>() : nullptr;
    // A null image makes the runner report this shot as failed and go on with the next.
    if (!home) return {};
    QWidget& window = s.app.window();
    // Adds to the wanted body width whatever the window has beyond the body. If a window of 1000
    // had a body of 760, the surround would take 240, and a body of 600 would need a window of
    // 840.
    window.resize(bodyWidth + window.width() - home->body()->width(), window.height());
    (void)QTest::qWaitFor([home, bodyWidth] { return home->body()->width() == bodyWidth; }, 2000);
    return s.shoot(100);
}

TAVRIN_SHOT("events_home_600", [] { return eventsHome(600); });
TAVRIN_SHOT("events_home_1000", [] { return eventsHome(1000); });

// Scan screens ---------------------------------------------------------------------------

// A scan screen whose camera shows `code` printed on paper (none: no camera).
struct ScanScreen {
    // Declared before the screen so that the folder with the camera picture is removed after it.
    QTemporaryDir dir;
    // Optional because the camera has to be chosen in the constructor body before the screen is
    // built.
    std::optional<Screen> screen;

    ScanScreen(const QString& route, const QString& code, QSize size,
               const FakeBackend::Reply& reply = {}) {
        if (code.isEmpty()) {
            CameraChoice::useNone();
        } else {
            const QImage printed =
                BarcodeFrames::renderCode(ZXing::BarcodeFormat::QRCode, code.toStdString(), 4);
            // Leaves a margin of 40 pixels on each side of the code, in a frame of at least 640 x
            // 480. A code of 100 x 100 gives 180 x 180 and so 640 x 480; one of 500 x 500 gives
            // 640 x 580.
            const QSize frame = printed.size().grownBy({40, 40, 40, 40}).expandedTo({640, 480});
            const QString file = dir.filePath(QStringLiteral("code.png"));
            BarcodeFrames::composeFrame(printed,
                                        {QPointF(frame.width() / 2.0, frame.height() / 2.0)}, frame)
                .save(file);
            // Chosen after the picture has been saved, so the file exists when the camera opens
            // it.
            CameraChoice::useFile(file);
        }
        screen.emplace(
            test::staffSession({.profile = test::staffMember(QStringLiteral("Ana"),
                                                             QStringLiteral("ana@example.org")),
                                .program = test::coffee(),
                                .event = test::jazz(),
                                .stampCounter = 5,
                                .ticketCounter = 3}),
            size, route);
        // The loyalty route gets its answer on the load path; any other route is taken as ticket
        // entry and gets it on the verify path.
        screen->backend.on("POST", route == Routes::scanCapture ? kLoadPath : kVerifyPath, reply);
    }
    ~ScanScreen() {
        // The screen goes first, so nothing is still using the camera file when the choice returns
        // to the system's; the next shot then starts from that default.
        screen.reset();
        CameraChoice::useSystem();
    }
    ScanCaptureScreen* page() const { return qobject_cast<ScanCaptureScreen*>(screen->page); }
    // The camera's picture in the view, and the dialog's animation under way.
    QImage shoot() {
        (void)QTest::qWaitFor(
            [this] {
                // The controller and the view are tested for null before the picture is asked for,
                // so the wait can begin before they exist.
                return page()->scannerController() && page()->scannerView() &&
                       page()->scannerView()->hasPicture();
            },
            10000);
        return screen->shoot(700);
    }
};

const QString kTicket = QStringLiteral("JAZZVALID0000002");

TAVRIN_SHOT("scan_tickets", [] {
    ScanScreen s(Routes::entryScanCapture, kTicket, {1024, 768}, {201, kValid, 4000});
    // Does not wait for a dialog, unlike the next shot: the camera picture is enough.
    return s.shoot();
});
TAVRIN_SHOT("scan_tickets_valid", [] {
    ScanScreen s(Routes::entryScanCapture, kTicket, {1024, 768}, {201, kValid});
    (void)QTest::qWaitFor([&s] { return s.screen->topDialog<TicketValidationModal>() != nullptr; },
                          10000);
    return s.shoot();
});
TAVRIN_SHOT("scan_loyalty_progress", [] {
    ScanScreen s(Routes::scanCapture, QStringLiteral("4000123412341234"), {1024, 768},
                 {201, kProgress});
    (void)QTest::qWaitFor([&s] { return s.screen->topDialog<GoalProgressModal>() != nullptr; },
                          10000);
    return s.shoot();
});
TAVRIN_SHOT("scan_no_camera_low", [] {
    ScanScreen s(Routes::scanCapture, {}, {1024, 380});
    // Calls the inner screen's shoot directly, since ScanScreen's own would wait up to ten seconds
    // for a camera picture.
    return s.screen->shoot(300);
});

} // namespace
} // namespace tavrin::shots
