/*
 * Drives the login screen inside the real application, with stored profiles, preferences and
 * credentials on one side and a scripted backend on the other. A test first builds a `Screen`,
 * then stores a session or scripts replies, and then calls `openLogin()`, since the stored login
 * is judged soon after the screen opens. From there the screen either leaves for the stub home
 * route or shows the form, which tests wait for with `waitForForm()` before typing. Results are
 * read from the route, the recorded view changes, the stores, the overlays and the requests the
 * backend received.
 */
#include "app/router.h"
#include "app/tavrin_app.h"
#include "features/auth/bloc/login_bloc/login_bloc.h"
#include "features/auth/bloc/session_bloc/session_bloc.h"
#include "helpers/session_store.h"
#include "platform/overlay/overlay_host.h"
#include "screens/login.h"
#include "support/app_harness.h"
#include "support/await_task.h"
#include "support/fake_backend.h"
#include "support/jwt_builder.h"
#include "support/refusing_credential_store.h"
#include "support/stderr_capture.h"
#include "support/stored_session.h"
#include "support/test_env.h"
#include "widgets/button.h"
#include "widgets/input.h"
#include "widgets/snack_bar.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QStackedWidget>
#include <QtTest>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// The application, signed out, with a stub "/home" that the login screen leaves to. The
// test stores and scripts what it needs, then opens the login screen.
struct Screen : test::AppHarness {
    explicit Screen(QSize size = {1280, 800}) : AppHarness(std::nullopt, size) {
        app.router().add(QStringLiteral("/home"), [](AppScope&) {
            auto* home = new QLabel(QStringLiteral("home"));
            // `signInThatCannotBeSavedSaysSo` looks the stub up by this name to know that the home
            // screen is really in place.
            home->setObjectName(QStringLiteral("stubHome"));
            return home;
        });
    }
    // Waits for the window to be exposed before opening the route, because the focus and
    // visibility checks of the tests need a window on display. Returns false when the window does
    // not appear or the route yields something other than a `Login`, so callers wrap it in
    // QVERIFY.
    bool openLogin() {
        if (!QTest::qWaitForWindowExposed(&app.window())) return false;
        app.router().replaceWith(QStringLiteral("/login"));
        login = qobject_cast<Login*>(app.router().currentScreen());
        if (!login) return false;
        // Connected only after the route has opened, so the starting `Checking` view is not in
        // `views`. With the login as context object, the connection ends when the screen is
        // destroyed.
        QObject::connect(login, &Login::viewChanged, login,
                         [this](Login::View v) { views.append(v); });
        return true;
    }
    // Runs the event loop for up to five seconds. The null check matters because a stored login
    // that passes on destroys the screen during the wait; that gives a false result after the
    // timeout instead of a crash.
    bool waitForForm() {
        return QTest::qWaitFor([&] { return login && login->view() == Login::View::Form; }, 5000);
    }
    // The lookups below go through `login` without a check: use them after `openLogin()` has
    // succeeded and before the screen is left.
    Input* email() const { return login->findChild<Input*>("emailInput"); }
    Input* password() const { return login->findChild<Input*>("passwordInput"); }
    Button* button() const { return login->findChild<Button*>("loginButton"); }
    QStackedWidget* action() const { return login->findChild<QStackedWidget*>("loginAction"); }
    // The action area is a stack that holds either the button or the progress indicator, so the
    // name of its current page tells which one shows.
    bool spinnerShown() const { return action()->currentWidget()->objectName() == "loginProgress"; }
    // Adds to what the fields already hold, since key clicks do not clear them. The parameters
    // hide the lookups of the same name, hence `this->`.
    void type(const QString& email, const QString& password) {
        QTest::keyClicks(this->email()->lineEdit(), email);
        QTest::keyClicks(this->password()->lineEdit(), password);
    }

    // Turns null by itself once the router has destroyed the screen, which is how tests see that
    // the login is really gone.
    QPointer<Login> login;
    // The views reached since `openLogin()`, in order. Comparing the whole list also proves that
    // no other view came in between.
    QList<Login::View> views;
};

} // namespace

// Each test, and each row of a data-driven one, builds its own `Screen`. Qt Test pairs a `_data`
// slot with the slot of the same name and runs the latter once per row.
class LoginScreenTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Qt Test calls this once before the first test, so the theme is in place for all of them.
    void initTestCase() { TavrinApp::applyTheme(); }

    void storedLoginPassesStraightOn() {
        Screen s;
        test::StoredProfile ana;
        ana.email = QStringLiteral("ana@shop.test");
        ana.organizationId = 42;
        test::storeProfile(ana, s.backend.baseUrl());
        QVERIFY(s.openLogin());
        // Must come before anything runs the event loop: the stored login is judged on a later
        // turn, and until then the view is `Checking`.
        QCOMPARE(s.login->view(), Login::View::Checking);
        QTRY_COMPARE(s.app.router().currentRoute(), QStringLiteral("/home"));
        QCOMPARE(s.views, (QList<Login::View>{Login::View::StoredLogin})); // never the form
        // The route can change before the old screen is deleted, so its end is polled for
        // separately.
        QTRY_VERIFY(s.login.isNull());
        // The session load was asked for before the home screen opened.
        QTRY_VERIFY(
            std::holds_alternative<SessionGlobalState>(s.app.scope().get<SessionBloc>().state()));
        // Checked after the session has loaded, so the zero covers both the login check and the
        // session load: a stored login is accepted from local data alone.
        QCOMPARE(s.backend.requestCount(), 0);
    }

    void storedLoginShowsItsTextBeforeLeaving() {
        Screen s;
        test::storeProfile(test::StoredProfile{}, s.backend.baseUrl());
        QVERIFY(s.openLogin());
        // The text shows for one frame only: look at it the moment the view changes, not by
        // polling (the screen may be gone by the next poll).
        bool labelShown = false;
        QString labelText, barText;
        // A direct connection runs inside the emission, while the view is current and the label
        // still exists. What it sees is kept in locals and compared after the screen has gone.
        QObject::connect(s.login, &Login::viewChanged, s.login, [&](Login::View v) {
            if (v != Login::View::StoredLogin) return;
            auto* label = s.login->findChild<QLabel*>("loggingInLabel");
            // `isVisibleTo` asks about visibility relative to the login screen, so the result does
            // not depend on whether the window itself is showing at that instant.
            labelShown = label && label->isVisibleTo(s.login);
            labelText = label ? label->text() : QString();
            barText = s.login->findChild<QLabel*>("loginTopBar")->text();
        });
        QTRY_COMPARE(s.app.router().currentRoute(), QStringLiteral("/home"));
        QCOMPARE(s.views, (QList<Login::View>{Login::View::StoredLogin}));
        QVERIFY(labelShown);
        QCOMPARE(labelText, QStringLiteral("Logging you in..."));
        QCOMPARE(barText, QStringLiteral("Login"));
    }

    // At start a stored login passes on only to the backend that issued it and only while
    // its token lasts; otherwise it is cleared, token too, and the form shows.
    void storedLoginIsJudgedAtStart_data() {
        QTest::addColumn<bool>("sameBackend");
        // An empty value leaves the expiry preference unset, which stands for a token without an
        // end.
        QTest::addColumn<std::optional<qint64>>("endsIn"); // seconds from now
        QTest::addColumn<bool>("passes");
        QTest::addColumn<bool>("notice");
        const std::optional<qint64> noEnd;
        QTest::newRow("no end") << true << noEnd << true << false;
        QTest::newRow("ends later") << true << std::optional<qint64>(3600) << true << false;
        QTest::newRow("ended") << true << std::optional<qint64>(-5) << false << true;
        // The expiry is set to the current second, so by the time it is judged the clock has
        // reached it. The row pins the boundary: a token counts as ended in the very second of its
        // expiry, not one second later.
        QTest::newRow("ends this second") << true << std::optional<qint64>(0) << false << true;
        // Refused without a notice: the session has not ended, it just belongs elsewhere.
        QTest::newRow("another backend") << false << noEnd << false << false;
    }
    void storedLoginIsJudgedAtStart() {
        QFETCH(bool, sameBackend);
        QFETCH(std::optional<qint64>, endsIn);
        QFETCH(bool, passes);
        QFETCH(bool, notice);
        Screen s;
        test::storeProfile(test::StoredProfile{}, sameBackend
                                                      ? s.backend.baseUrl()
                                                      : QStringLiteral("https://other.test"));
        // The offset becomes an absolute time in epoch seconds: 3600 is an hour ahead, -5 is five
        // seconds in the past.
        if (endsIn)
            s.stores.prefs().setInt(PrefKeys::tokenExpiresAt,
                                    QDateTime::currentSecsSinceEpoch() + *endsIn);
        // The token is written separately from the profile, so that the refused rows have
        // something to clear and the passing rows can show that it was kept.
        QVERIFY(awaitTask(s.stores.credentials().write(PrefKeys::userToken, "tok.en")));
        QVERIFY(s.openLogin());
        if (passes) {
            QTRY_COMPARE(s.app.router().currentRoute(), QStringLiteral("/home"));
            QVERIFY(awaitTask(s.stores.credentials().read(PrefKeys::userToken)));
            return;
        }
        QVERIFY(s.waitForForm());
        // The form is the one view reached, so a refused login never flashes the "Logging you
        // in..." text.
        QCOMPARE(s.views, (QList<Login::View>{Login::View::Form}));
        QVERIFY(!s.stores.prefs().contains(PrefKeys::isLoggedIn));
        QVERIFY(!s.stores.prefs().contains(PrefKeys::userName));
        QCOMPARE(awaitTask(s.stores.credentials().read(PrefKeys::userToken)), std::nullopt);
        auto* shown = qobject_cast<SnackBar*>(s.overlays().notice());
        // The cast gives null when there is no notice, so a single comparison covers both the rows
        // that expect one and the row that does not.
        QCOMPARE(shown != nullptr, notice);
        if (notice)
            QCOMPARE(shown->message(),
                     QStringLiteral("Your session has ended. Please sign in again."));
    }

    // A login stored without its backend cannot show where its token may go, and a partial
    // profile would greet a user whose every capture fails: neither passes on.
    void incompleteStoredLoginShowsTheForm_data() {
        QTest::addColumn<QString>("missing");
        QTest::newRow("origin") << PrefKeys::backendOrigin;
        QTest::newRow("user id") << PrefKeys::userId;
        QTest::newRow("organization") << PrefKeys::organizationId;
    }
    void incompleteStoredLoginShowsTheForm() {
        QFETCH(QString, missing);
        Screen s;
        test::storeProfile(test::StoredProfile{}, s.backend.baseUrl());
        // A complete profile is stored first and then loses one key, so the missing key alone
        // decides the outcome of the row.
        s.stores.prefs().remove(missing);
        QVERIFY(s.openLogin());
        QVERIFY(s.waitForForm());
        QCOMPARE(s.views, (QList<Login::View>{Login::View::Form}));
    }

    // The terminal restarted against another backend: the stored token never reaches it, not
    // even from a screen that lists from the backend opened without the login's check.
    void anotherBackendNeverSeesTheToken() {
        Screen s;
        // The profile names an origin other than the fake backend's, while the application talks
        // to the fake backend.
        test::storeProfile(test::staffMember(), QStringLiteral("http://127.0.0.1:1"));
        QVERIFY(awaitTask(s.stores.credentials().write(PrefKeys::userToken, "issued.elsewhere")));
        // Goes to the settings directly, so the login screen never gets the chance to clear the
        // foreign token; it is still stored when the requests go out.
        QVERIFY(s.app.router().replaceWith(QStringLiteral("/settings")));
        // At least one request must have arrived, or the loop below would pass without having
        // looked at anything.
        QVERIFY(s.backend.waitForRequests(1));
        for (const auto& request : s.backend.requests())
            QVERIFY2(!request.hasHeader("Authorization"), request.path.constData());
    }

    void signInTrimsAndLeavesForHome() {
        Screen s;
        FakeBackend::Reply slow{200, loginAnswer(makeJwt(staffClaims()))};
        // The delay keeps the request in flight long enough for the polling below to catch the
        // spinner.
        slow.delayMs = 300;
        s.backend.on("POST", "/auth/login", slow);
        QVERIFY(s.openLogin());
        QVERIFY(s.waitForForm());
        QVERIFY(s.email()->lineEdit()->hasFocus());
        QVERIFY(s.login->findChild<QWidget*>("loginForm")->isVisible());
        s.type(QStringLiteral("  ana@shop.test "), QStringLiteral(" pw 1\t"));
        QTest::mouseClick(s.button(), Qt::LeftButton);
        QTRY_VERIFY(s.spinnerShown());
        QVERIFY(s.backend.waitForRequests(1));
        // Both fields lose their outer white space but keep what is inside: " pw 1" is sent as "pw
        // 1". The comparison is on bytes, so it fixes the key order as well.
        QCOMPARE(s.backend.lastRequest().body,
                 QByteArray(R"({"email":"ana@shop.test","password":"pw 1"})"));
        QTRY_COMPARE(s.app.router().currentRoute(), QStringLiteral("/home"));
        QCOMPARE(s.stores.prefs().getBool("isLoggedIn"), std::optional<bool>(true));
        // The route changes before the session has finished loading, so the state is polled for
        // before it is read with `std::get`, which throws on any other alternative.
        QTRY_VERIFY(
            std::holds_alternative<SessionGlobalState>(s.app.scope().get<SessionBloc>().state()));
        const auto& session =
            std::get<SessionGlobalState>(s.app.scope().get<SessionBloc>().state());
        QVERIFY(session.profile);
    }

    void enterInPasswordSubmits() {
        Screen s;
        s.backend.onPost("/auth/login", 200, loginAnswer(makeJwt(staffClaims())));
        QVERIFY(s.openLogin());
        QVERIFY(s.waitForForm());
        QTest::keyClicks(s.email()->lineEdit(), QStringLiteral("ana@shop.test"));
        QTest::keyClick(s.email()->lineEdit(), Qt::Key_Return);
        QVERIFY(s.password()->lineEdit()->hasFocus()); // Enter in the e-mail field moves on
        // Enter in the e-mail field must not submit; a request counted here would come from that
        // key press.
        QCOMPARE(s.backend.requestCount(), 0);
        QTest::keyClicks(s.password()->lineEdit(), QStringLiteral("pw"));
        QTest::keyClick(s.password()->lineEdit(), Qt::Key_Return);
        QVERIFY(s.backend.waitForRequests(1));
        QTRY_COMPARE(s.app.router().currentRoute(), QStringLiteral("/home"));
    }

    void blankFieldsSendNothing_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        // A password of nothing but spaces is empty once trimmed, so it counts as missing.
        QTest::newRow("password of spaces") << "ana@shop.test"
                                            << "   ";
        QTest::newRow("empty e-mail") << ""
                                      << "pw";
        QTest::newRow("both empty") << ""
                                    << "";
        QTest::newRow("e-mail of white space") << " \t "
                                               << "pw";
    }
    void blankFieldsSendNothing() {
        QFETCH(QString, email);
        QFETCH(QString, password);
        Screen s;
        QVERIFY(s.openLogin());
        QVERIFY(s.waitForForm());
        s.type(email, password);
        // Both ways to submit are tried, the button and Enter in the password, since each could
        // bypass the check for blanks on its own.
        QTest::mouseClick(s.button(), Qt::LeftButton);
        QTest::keyClick(s.password()->lineEdit(), Qt::Key_Return);
        // An event would be handled on the next turn; give it several.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        // The bloc must not have left its initial status, which shows that the press was refused
        // before a sign-in started and not merely that no request got out.
        QVERIFY(
            std::holds_alternative<InitialFormStatus>(s.login->loginBloc()->state().formStatus));
        QVERIFY(!s.spinnerShown());
        QCOMPARE(s.backend.requestCount(), 0);
        QCOMPARE(s.app.overlays().count(), 0);
    }

    void failureShowsTheOneDialogAndAllowsRetry() {
        Screen s;
        s.backend.onPost("/auth/login", 401, R"({"message":"Unauthorized"})");
        QVERIFY(s.openLogin());
        QVERIFY(s.waitForForm());
        // The trailing space is there on purpose: further down the field must still hold it, which
        // shows that trimming affects the request and not the text on screen.
        s.type(QStringLiteral("ana@shop.test "), QStringLiteral("wrong"));
        QTest::mouseClick(s.button(), Qt::LeftButton);
        QTRY_COMPARE(s.app.overlays().count(), 1);
        QWidget* dialog = s.app.overlays().top()->content();
        QStringList texts;
        for (auto* label : dialog->findChildren<QLabel*>())
            texts << label->text();
        QVERIFY2(texts.contains(Login::errorTitle()), qPrintable(texts.join('|')));
        QVERIFY2(texts.contains(
                     QStringLiteral("Incorrect username or password. If you've forgotten your "
                                    "password, please reset it on the portal.")),
                 qPrintable(texts.join('|')));
        // The texts stay and the button is back.
        QCOMPARE(s.email()->text(), QStringLiteral("ana@shop.test "));
        QCOMPARE(s.password()->text(), QStringLiteral("wrong"));
        QVERIFY(!s.spinnerShown());
        QCOMPARE(s.app.router().currentRoute(), QStringLiteral("/login"));
        // A refused sign-in must not leave the flag that would let the next start pass on.
        QVERIFY(!s.stores.prefs().contains("isLoggedIn"));

        QAbstractButton* ok = nullptr;
        // The dialog's button is found by its text, so a change of that label needs a change here.
        for (auto* b : dialog->findChildren<QAbstractButton*>())
            if (b->text() == QStringLiteral("OK")) ok = b;
        QVERIFY(ok);
        QTest::mouseClick(ok, Qt::LeftButton);
        QTRY_COMPARE(s.app.overlays().count(), 0);

        QTest::mouseClick(s.button(), Qt::LeftButton);
        QVERIFY(s.backend.waitForRequests(2));
        // The second press sends the kept texts, trimmed the same way, so the two bodies are
        // equal.
        QCOMPARE(s.backend.requests()[1].body, s.backend.requests()[0].body);
        QTRY_COMPARE(s.app.overlays().count(), 1);
        QTest::keyClick(s.app.overlays().top(), Qt::Key_Escape); // Escape closes it too
        QTRY_COMPARE(s.app.overlays().count(), 0);
    }

    // A sign-in whose token this computer cannot save works for this run, and the person is
    // told so over the home screen, with what it means and what to do; a saved one says
    // nothing.
    void signInThatCannotBeSavedSaysSo_data() {
        QTest::addColumn<bool>("saved");
        QTest::newRow("saved") << true;
        QTest::newRow("not saved") << false;
    }
    void signInThatCannotBeSavedSaysSo() {
        QFETCH(bool, saved);
        Screen s;
        // Replaces the harness's credential store before the login opens. The inner store refuses
        // the token and the wrapper around it keeps the token for this run, so the sign-in still
        // works.
        if (!saved)
            CredentialStore::registerInstance(std::make_unique<RunFallbackCredentialStore>(
                std::make_unique<RefusingCredentialStore>()));
        s.backend.onPost("/auth/login", 200, loginAnswer(makeJwt(staffClaims())));
        QVERIFY(s.openLogin());
        QVERIFY(s.waitForForm());
        StderrCapture console; // the refused write's line for the administrator
        s.type(QStringLiteral("ana@shop.test"), QStringLiteral("pw"));
        QTest::keyClick(s.password()->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(s.app.router().currentRoute(), QStringLiteral("/home"));
        QTRY_VERIFY(s.find<QLabel>(QStringLiteral("stubHome")));
        QCoreApplication::sendPostedEvents();
        // The logged-in flag is left out when the token could not be saved. With the flag alone,
        // the next start would find a login that has no token.
        QCOMPARE(s.stores.prefs().getBool(PrefKeys::isLoggedIn),
                 saved ? std::optional(true) : std::nullopt);
        if (saved) {
            QCOMPARE(s.app.overlays().count(), 0);
            return;
        }
        QCOMPARE(s.app.overlays().count(), 1);
        // Stacked above the home screen that replaced the login as it was shown.
        const QObjectList order = s.app.window().children();
        const QWidget* layer = s.app.overlays().top();
        // Climbs from the overlay to its ancestor directly under the window, because the order of
        // `children()` says something about stacking only between siblings. A later sibling is
        // painted above an earlier one.
        while (layer && layer->parentWidget() != &s.app.window())
            layer = layer->parentWidget();
        QVERIFY(layer);
        QVERIFY(order.indexOf(layer) > order.indexOf(s.app.window().centralWidget()));
        QStringList texts;
        for (auto* label : s.app.overlays().top()->content()->findChildren<QLabel*>())
            texts << label->text();
        QVERIFY2(texts.contains(QStringLiteral("Sign-in not saved")), qPrintable(texts.join('|')));
        QVERIFY2(texts.contains(QStringLiteral(
                     "You are signed in and can work as usual, but your sign-in could not be "
                     "saved on this computer. The next time Tavrin starts, you will need to sign "
                     "in again. If you see this often, tell whoever looks after this computer.")),
                 qPrintable(texts.join('|')));
        QTest::keyClick(s.app.overlays().top(), Qt::Key_Escape);
        QTRY_COMPARE(s.app.overlays().count(), 0);
        QCOMPARE(s.app.router().currentRoute(), QStringLiteral("/home"));
    }

    // The screen goes away while its request is in flight: nothing shown, nothing stored.
    void closedWhileInFlight() {
        Screen s;
        // A 401 would open the error dialog if the screen were still there, so an empty overlay
        // list later shows that the late reply was dropped.
        FakeBackend::Reply slow{401, "{}"};
        slow.delayMs = 300;
        s.backend.on("POST", "/auth/login", slow);
        QVERIFY(s.openLogin());
        QVERIFY(s.waitForForm());
        s.type(QStringLiteral("ana@shop.test"), QStringLiteral("pw"));
        QTest::mouseClick(s.button(), Qt::LeftButton);
        QVERIFY(s.backend.waitForRequests(1));
        // A weak pointer watches the bloc without keeping it alive; a shared one would prevent the
        // end that is awaited below.
        std::weak_ptr<LoginBloc> running = s.login->loginBloc();
        s.app.router().replaceWith(QStringLiteral("/home"));
        QTRY_VERIFY(s.login.isNull());
        // The checks that follow mean something only after this wait: until the handler has ended,
        // it could still show or store something.
        QTRY_VERIFY_WITH_TIMEOUT(running.expired(), 10000); // the handler has ended
        QCOMPARE(s.app.overlays().count(), 0);
        QCOMPARE(s.app.router().currentRoute(), QStringLiteral("/home"));
        QVERIFY(!s.stores.prefs().contains("isLoggedIn"));
    }

    void fieldsAreLabelledForScreenReaders() {
        Screen s;
        QVERIFY(s.openLogin());
        QVERIFY(s.waitForForm());
        QCOMPARE(s.email()->lineEdit()->accessibleName(), QStringLiteral("Your Email..."));
        QCOMPARE(s.password()->lineEdit()->accessibleName(), QStringLiteral("Password"));
        // The password is masked and the e-mail is not, so the two fields cannot have been
        // swapped.
        QVERIFY(s.password()->obscureText());
        QVERIFY(!s.email()->obscureText());
        QCOMPARE(s.button()->text(), QStringLiteral("Login"));
        // Tab order follows the layout.
        s.email()->lineEdit()->setFocus();
        QTest::keyClick(s.email()->lineEdit(), Qt::Key_Tab);
        QVERIFY(s.password()->lineEdit()->hasFocus());
        QTest::keyClick(s.password()->lineEdit(), Qt::Key_Tab);
        QVERIFY(s.button()->hasFocus());
    }

    void widthClasses_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("titlePx");
        QTest::addColumn<int>("logoHeight");
        QTest::addColumn<int>("iconHeight");
        // The height of the card as a share of the screen's height.
        QTest::addColumn<double>("cardShare");
        QTest::newRow("narrow") << 420 << 20 << 60 << 60 << 0.69;
        QTest::newRow("medium") << 800 << 22 << 80 << 70 << 0.60;
        QTest::newRow("wide") << 1300 << 24 << 100 << 80 << 0.60;
    }
    void widthClasses() {
        QFETCH(int, width);
        QFETCH(int, titlePx);
        QFETCH(int, logoHeight);
        QFETCH(int, iconHeight);
        QFETCH(double, cardShare);
        Screen s(QSize(width, 1000));
        QVERIFY(s.openLogin());
        QVERIFY(s.waitForForm());
        // The window passes its size on to the screen through the event loop, so the width is
        // awaited before anything measured from it is compared.
        QTRY_COMPARE(s.login->width(), width);
        QCOMPARE(s.login->findChild<QLabel*>("loginTitle")->font().pixelSize(), titlePx);
        QCOMPARE(s.login->findChild<QLabel*>("loginLogo")->pixmap().height(), logoHeight);
        QCOMPARE(s.login->findChild<QLabel*>("loginIcon")->pixmap().height(), iconHeight);
        // The product is cut to whole pixels, not rounded: a screen 999 pixels high with a share
        // of 0.60 gives 599.4, so 599.
        QCOMPARE(s.login->findChild<QWidget*>("loginCard")->height(),
                 int(s.login->height() * cardShare));
        // Rendering the window runs the paint code at this width; the image is checked only for
        // being there, not for its content.
        const QImage shot = s.app.window().grab().toImage();
        QVERIFY(!shot.isNull());
    }
};

// Supplies `main` with a QApplication. The moc file is included below because the class with
// `Q_OBJECT` is defined in this source file and not in a header.
QTEST_MAIN(LoginScreenTest)
#include "test_login_screen.moc"
