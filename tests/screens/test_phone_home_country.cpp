// The installation's home country on both phone screens, in the real application root against
// the fake backend: where the field starts, what its picker lists first, and that a number
// whose country was chosen by pasting or picking does not carry that country over to the next
// customer once it went through.
#include "constants/routes.h"
#include "platform/overlay/overlay_host.h"
#include "screens/capture/phone_capture_page.h"
#include "screens/onboard/onboard_customer_page.h"
#include "support/app_harness.h"
#include "widgets/country_picker.h"
#include "widgets/phone_field.h"
#include "widgets/snack_bar.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace tavrin;

namespace {

const QByteArray kProgress = R"({"goalAchieved":false,"balanceScore":3,"programGoal":10})";

// One of the two phone screens, signed in with a program chosen, with a stand-in "/home".
struct PhoneScreen {
    test::AppHarness h{test::staffSession({.program = test::coffee()})};
    QPointer<QWidget> page;
    bool capture;

    explicit PhoneScreen(const QString& route) : capture(route == Routes::phoneCapture) {
        h.stubRoutes({Routes::home});
        h.signIn();
        page = h.open(route);
    }
    PhoneNumberField* field() const {
        if (auto* p = qobject_cast<PhoneCapturePage*>(page)) return p->phoneField();
        return qobject_cast<OnboardCustomerPage*>(page)->phoneField();
    }
    void answer(int status) {
        h.backend.onPost(capture ? "/loyalty-client/load" : "/loyalty-client", status,
                         capture ? kProgress : QByteArray());
    }
    // The number as the person enters it: pasted from the clipboard or typed key by key.
    void enter(const QString& number, bool paste) const {
        QLineEdit* input = field()->input();
        if (paste) {
            QGuiApplication::clipboard()->setText(number);
            QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(input, number);
        }
    }
    void pickByHand(const QString& search) const {
        QTest::mouseClick(field()->countryButton(), Qt::LeftButton);
        CountryPicker* picker = field()->picker();
        QVERIFY(picker);
        QTest::keyClicks(picker->searchBox(), search);
        QTest::keyClick(picker->searchBox(), Qt::Key_Return);
    }
    // Submits what the field holds (with a name on the onboard screen) and waits for the
    // screen's answer to be shown and put away; the phone number that went out.
    QString submit() {
        const int before = h.backend.requestCount();
        if (!capture)
            page->findChild<QLineEdit*>(QStringLiteral("customerNameField"))
                ->setText(QStringLiteral("Thandi"));
        QTest::keyClick(field()->input(), Qt::Key_Return);
        if (!h.backend.waitForRequests(before + 1)) return QStringLiteral("<no request>");
        if (capture) {
            if (!QTest::qWaitFor([this] { return h.overlays().count() == 1; }))
                return QStringLiteral("<no dialog>");
            h.overlays().dismissTop();
            if (!QTest::qWaitFor([this] { return h.overlays().count() == 0; }))
                return QStringLiteral("<dialog stays>");
        } else if (!QTest::qWaitFor([this] {
                       auto* bar = qobject_cast<SnackBar*>(h.overlays().notice());
                       return bar && bar->isVisible();
                   })) {
            return QStringLiteral("<no notice>");
        }
        const auto body = QJsonDocument::fromJson(h.backend.lastRequest().body).object();
        return body
            .value(capture ? QStringLiteral("phoneNumber") : QStringLiteral("customerPhoneNumber"))
            .toString();
    }
};

} // namespace

class PhoneHomeCountryTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void cleanup() { QVERIFY(PhoneNumberField::setHomeRegion(QStringLiteral("ZA"))); }

    void bothScreens_data() {
        QTest::addColumn<QString>("route");
        QTest::newRow("phone capture") << QString(Routes::phoneCapture);
        QTest::newRow("onboard customer") << QString(Routes::onboardCustomer);
    }

    // The field starts on the home country, which heads the picker's list; the rest follow
    // in the table's order.
    void theHomeCountryStartsAndHeadsThePicker_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("home"); // empty: none set
        QTest::addColumn<QString>("expected");
        for (const QString& route : {Routes::phoneCapture, Routes::onboardCustomer}) {
            QTest::addRow("%s, none set", qPrintable(route)) << route << QString() << "ZA";
            QTest::addRow("%s, GB", qPrintable(route)) << route << "GB"
                                                       << "GB";
            QTest::addRow("%s, us in lower case", qPrintable(route)) << route << "us"
                                                                     << "US";
        }
    }
    void theHomeCountryStartsAndHeadsThePicker() {
        QFETCH(QString, route);
        QFETCH(QString, home);
        QFETCH(QString, expected);
        if (!home.isEmpty()) QVERIFY(PhoneNumberField::setHomeRegion(home));
        QCOMPARE(PhoneNumberField::homeRegion(), expected);
        PhoneScreen s(route);
        QCOMPARE(s.field()->country().regionCode, expected);
        QTest::mouseClick(s.field()->countryButton(), Qt::LeftButton);
        CountryPicker* picker = s.field()->picker();
        QVERIFY(picker);
        const QStringList shown = picker->shownRegions();
        QCOMPARE(shown.first(), expected);
        QCOMPARE(shown.count(expected), 1);
        QStringList rest;
        for (const Country& c : CountryTable::shared().countries())
            if (c.regionCode != expected) rest << c.regionCode;
        QCOMPARE(shown.mid(1), rest);
        // Among rows that match alike the home country leads; a better match still comes
        // before it ("af" begins Afghanistan's name and is inside South Africa's).
        QTest::keyClicks(picker->searchBox(), QStringLiteral("united"));
        QCOMPARE(picker->shownRegions().first(),
                 expected == QLatin1String("ZA") ? QStringLiteral("AE") : expected);
        picker->searchBox()->clear();
        QTest::keyClicks(picker->searchBox(), QStringLiteral("af"));
        QCOMPARE(picker->shownRegions().first(), QStringLiteral("AF"));
    }

    // A code the table does not hold leaves the home country as it was.
    void anUnknownHomeCountryIsRefused() {
        QVERIFY(PhoneNumberField::setHomeRegion(QStringLiteral("GB")));
        for (const char* code : {"", "XX", "GBR", "uk"})
            QVERIFY2(!PhoneNumberField::setHomeRegion(QString::fromLatin1(code)), code);
        QCOMPARE(PhoneNumberField::homeRegion(), QStringLiteral("GB"));
    }

    // A number pasted in international form, or typed after a country was picked by hand,
    // goes out for that country; once it went through, the next customer's number is read
    // for the home country again (not as "10721234567").
    void theNextCustomerIsReadForTheHomeCountry_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("home");   // empty: none set
        QTest::addColumn<QString>("picked"); // searched in the picker before typing; empty: none
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("firstSent");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("nextSent");
        for (const QString& route : {Routes::phoneCapture, Routes::onboardCustomer}) {
            QTest::addRow("%s, pasted", qPrintable(route))
                << route << QString() << QString() << "+1 201 555 0123"
                << "12015550123"
                << "0721234567"
                << "27721234567";
            QTest::addRow("%s, picked by hand", qPrintable(route))
                << route << QString() << "united states"
                << "2015550123"
                << "12015550123"
                << "0721234567"
                << "27721234567";
            QTest::addRow("%s, pasted, home GB", qPrintable(route))
                << route << "GB" << QString() << "+1 201 555 0123"
                << "12015550123"
                << "07400 123456"
                << "447400123456";
        }
    }
    void theNextCustomerIsReadForTheHomeCountry() {
        QFETCH(QString, route);
        QFETCH(QString, home);
        QFETCH(QString, picked);
        QFETCH(QString, first);
        QFETCH(QString, firstSent);
        QFETCH(QString, next);
        QFETCH(QString, nextSent);
        if (!home.isEmpty()) QVERIFY(PhoneNumberField::setHomeRegion(home));
        PhoneScreen s(route);
        s.answer(201);
        if (!picked.isEmpty()) s.pickByHand(picked);
        s.enter(first, picked.isEmpty());
        QCOMPARE(s.field()->country().regionCode, QStringLiteral("US"));
        QCOMPARE(s.submit(), firstSent);

        QCOMPARE(s.field()->number(), QString());
        QCOMPARE(s.field()->country().regionCode, PhoneNumberField::homeRegion());
        s.enter(next, false);
        QCOMPARE(s.field()->errorText(), QString());
        QCOMPARE(s.submit(), nextSent);
    }

    // A submission that failed keeps the country with the number, for the person to send
    // again.
    void aFailedSubmissionKeepsTheCountry_data() { bothScreens_data(); }
    void aFailedSubmissionKeepsTheCountry() {
        QFETCH(QString, route);
        PhoneScreen s(route);
        s.answer(500);
        s.enter(QStringLiteral("+1 201 555 0123"), true);
        QCOMPARE(s.submit(), QStringLiteral("12015550123"));
        QCOMPARE(s.field()->country().regionCode, QStringLiteral("US"));
        QCOMPARE(s.field()->number(), QStringLiteral("+1 201 555 0123"));
    }
};

QTEST_MAIN(PhoneHomeCountryTest)
#include "test_phone_home_country.moc"
