// What the card, phone and ticket code screens share through the form kit, checked once over
// the three: the field has the focus on opening (a USB scanner types into it), Enter there
// submits, Submit gives way to the spinner while a load is pending (the ticket code screen
// keeps it, so two codes can be in flight), and Home leaves.
#include "constants/routes.h"
#include "platform/overlay/overlay_host.h"
#include "screens/capture/card_capture_page.h"
#include "screens/capture/phone_capture_page.h"
#include "screens/entry_capture/entry_code_capture_page.h"
#include "support/app_harness.h"
#include "widgets/button.h"
#include "widgets/phone_field.h"
#include "widgets/progress_spinner.h"

#include <QApplication>
#include <QLineEdit>
#include <QStackedWidget>
#include <QtTest>

using namespace tavrin;
using test::FakeBackend;

namespace {

const QByteArray kProgress = R"({"goalAchieved":false,"balanceScore":7,"programGoal":10})";
const QByteArray kValid = R"({"valid":true,"expired":false,"entries":1})";

// One of the three screens, signed in as its own tests are, with a stand-in "/home".
struct Form : test::AppHarness {
    QPointer<QWidget> page;

    explicit Form(const QString& route) : AppHarness(sessionFor(route)) {
        stubRoutes({Routes::home});
        signIn();
        page = open(route);
    }
    static test::StoredSession sessionFor(const QString& route) {
        if (route == Routes::codeCapture)
            return test::staffSession(
                {.profile = test::staffMember(QStringLiteral("Tomas"),
                                              QStringLiteral("tomas@example.org")),
                 .event = test::jazz(),
                 .ticketCounter = 3});
        return test::staffSession(
            {.profile = test::staffMember(QStringLiteral("Ana"), QStringLiteral("ana@example.org"),
                                          QStringLiteral("u1")),
             .program = test::coffee(),
             .stampCounter = 5});
    }
    // The field a scanner types into.
    QLineEdit* field() const {
        if (auto* phone = qobject_cast<PhoneCapturePage*>(page))
            return phone->phoneField()->input();
        if (auto* card = qobject_cast<CardCapturePage*>(page))
            return card->findChild<QLineEdit*>(QStringLiteral("cardNumberField"));
        return page->findChild<QLineEdit*>(QStringLiteral("eventCodeField"));
    }
    Button* button(const char* name) const { return page->findChild<Button*>(QLatin1String(name)); }
};

} // namespace

class CaptureFormsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { TavrinApp::applyTheme(); }

    void threeScreens_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("sent");    // a piece of the request body
        QTest::addColumn<QString>("resultArea"); // the spinner's stack; empty: never busy
        QTest::addColumn<int>("counter");        // test::Counter
        QTest::addColumn<qint64>("counterBefore");
        QTest::newRow("card") << QString(Routes::cardCapture) << QByteArray("/loyalty-client/load")
                              << kProgress << "9876543210987654"
                              << QByteArray(R"("cardNumber":"9876543210987654")")
                              << "cardCaptureResultArea" << int(test::Counter::Stamps) << qint64(5);
        QTest::newRow("phone") << QString(Routes::phoneCapture)
                               << QByteArray("/loyalty-client/load") << kProgress << "831234567"
                               << QByteArray(R"("phoneNumber":"27831234567")")
                               << "phoneCaptureResultArea" << int(test::Counter::Stamps)
                               << qint64(5);
        QTest::newRow("ticket code")
            << QString(Routes::codeCapture) << QByteArray("/events-customer/verify") << kValid
            << "JAZZVALID0000001" << QByteArray(R"("code":"JAZZVALID0000001")") << QString()
            << int(test::Counter::Tickets) << qint64(3);
    }

    // Ready for a scanner: the field has the focus; Submit and Home as the kit draws them.
    void theFieldHasTheFocusOnOpening_data() { threeScreens_data(); }
    void theFieldHasTheFocusOnOpening() {
        QFETCH(QString, route);
        Form f(route);
        QVERIFY(f.page);
        QTRY_COMPARE(QApplication::focusWidget(), f.field());
        QCOMPARE(f.button("submitButton")->text(), QStringLiteral("Submit"));
        QCOMPARE(f.button("submitButton")->style().textColor, QColor(Qt::white));
        auto* home = f.button("homeButton");
        QCOMPARE(home->text(), QStringLiteral("Home"));
        QCOMPARE(home->style().color, QColor(Qt::black));
        QCOMPARE(home->style().textColor, QColor(Qt::white));
        QCOMPARE(f.backend.requestCount(), 0);
    }

    // A USB scanner types the code and Enter, with the focus where the screen put it.
    void enterSubmitsLikeAScanner_data() { threeScreens_data(); }
    void enterSubmitsLikeAScanner() {
        QFETCH(QString, route);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, answer);
        QFETCH(QString, typed);
        QFETCH(QByteArray, sent);
        Form f(route);
        f.backend.onPost(path, 201, answer);
        QTRY_COMPARE(QApplication::focusWidget(), f.field());
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(f.backend.waitForRequests(1));
        QVERIFY2(f.backend.lastRequest().body.contains(sent), f.backend.lastRequest().body);
        QTRY_COMPARE(f.overlays().count(), 1);
    }

    // While an answer is pending the loyalty screens show the spinner in Submit's place, and
    // neither Enter nor a click there sends a second load; the field stays editable. The
    // ticket code screen keeps Submit: a second code goes out, and the answers stack.
    void busyWhileTheAnswerIsPending_data() { threeScreens_data(); }
    void busyWhileTheAnswerIsPending() {
        QFETCH(QString, route);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, answer);
        QFETCH(QString, typed);
        QFETCH(QString, resultArea);
        QFETCH(int, counter);
        QFETCH(qint64, counterBefore);
        const auto which = test::Counter(counter);
        Form f(route);
        QTRY_COMPARE(f.counter(which), counterBefore);
        f.backend.on("POST", path, FakeBackend::Reply{201, answer, 400});
        QTest::keyClicks(f.field(), typed);
        QTest::mouseClick(f.button("submitButton"), Qt::LeftButton);
        if (resultArea.isEmpty()) {
            QVERIFY(f.backend.waitForRequests(1));
            QVERIFY(f.button("submitButton")->isVisible());
            QVERIFY(f.button("submitButton")->isEnabled());
            QTest::mouseClick(f.button("submitButton"), Qt::LeftButton);
            QVERIFY(f.backend.waitForRequests(2));
            QTRY_COMPARE(f.overlays().count(), 2);
            QTRY_COMPARE(f.counter(which), counterBefore + 2);
            return;
        }
        auto* area = f.page->findChild<QStackedWidget*>(resultArea);
        QTRY_COMPARE(area->currentIndex(), 1);
        QVERIFY(f.page->findChild<ProgressSpinner*>(QStringLiteral("captureSpinner"))->isVisible());
        QVERIFY(!f.button("submitButton")->isVisible());
        QTest::keyClick(f.field(), Qt::Key_Return);
        QTest::mouseClick(area, Qt::LeftButton);
        QVERIFY(f.field()->isEnabled());
        QTRY_COMPARE(f.overlays().count(), 1);
        QCOMPARE(area->currentIndex(), 0);
        QVERIFY(f.button("submitButton")->isVisible());
        QCOMPARE(f.backend.requestCount(), 1);
        QTRY_COMPARE(f.counter(which), counterBefore + 1);
    }

    void homeReplacesTheScreen_data() { threeScreens_data(); }
    void homeReplacesTheScreen() {
        QFETCH(QString, route);
        Form f(route);
        QTest::mouseClick(f.button("homeButton"), Qt::LeftButton);
        QCOMPARE(f.router().currentRoute(), QStringLiteral("/home"));
        QTRY_VERIFY(f.page.isNull());
    }
};

QTEST_MAIN(CaptureFormsTest)
#include "test_capture_forms.moc"
