/*
 * Drives the phone number field and its country picker through real key, mouse and clipboard
 * events in an offscreen window, and checks the text kept, the error message, the selected country
 * and the signals sent. Each test builds its own window, so field and picker state does not pass
 * from one test to the next. What does outlive a test is application-wide: the clipboard, which
 * the paste tests set themselves, and the installed language, which the last test changes for
 * good. Qt Test runs the slots in the order they are declared, so a new test that expects English
 * names must stand above that one.
 */
#include "platform/overlay/overlay_host.h"
#include "platform/translation.h"
#include "support/overlay_window.h"
#include "widgets/country_picker.h"
#include "widgets/phone_field.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace tavrin;

namespace {

// A window with an overlay host and the field in it, shown offscreen.
struct Window : test::OverlayWindow {
    // Created without a parent; the constructor's layout call gives it to the screen widget, which
    // deletes it from then on.
    PhoneNumberField* field = new PhoneNumberField;

    // The base class builds the overlay host and the screen first, so both exist when the field is
    // laid out. The stretch keeps the field at its own height at the top. The window is activated
    // before the input is given focus, because a widget only truly has keyboard focus in an active
    // window, and later tests check hasFocus().
    Window() : test::OverlayWindow({480, 640}) {
        auto* column = new QVBoxLayout(screen);
        column->addWidget(field);
        column->addStretch();
        window.activateWindow();
        field->input()->setFocus();
    }
    QLineEdit* input() const { return field->input(); }

    // The picker, its country list and its filter under the model tester from here on: through
    // every search, ranking and clearing the test makes, until the picker goes.
    CountryPicker* openPicker() {
        // Opens the picker as a user does, by the button, so the field's own click handling is
        // under test too. The picker is then read back from the field, which may give null; the
        // testers are attached only when there is one.
        QTest::mouseClick(field->countryButton(), Qt::LeftButton);
        CountryPicker* picker = field->picker();
        if (picker) {
            // Both layers are watched: the full country list and the filter over it, since a wrong
            // row signal in either would upset the view. The cast gives the two list entries one
            // common type, which the braced list needs. Each tester is a child of the model it
            // watches, so it is deleted with that model and needs no clean-up here. In QtTest mode
            // a broken model rule fails the running test.
            for (QAbstractItemModel* model : {picker->filter()->sourceModel(),
                                              static_cast<QAbstractItemModel*>(picker->filter())})
                new QAbstractItemModelTester(
                    model, QAbstractItemModelTester::FailureReportingMode::QtTest, model);
        }
        // Null if the click opened nothing, so callers check it before use where a clear failure
        // matters.
        return picker;
    }
};

// Types `text` key by key as a keyboard does, letters beyond ASCII ("ö" of a German keyboard)
// included, which QTest::keyClicks cannot type.
void typeText(QWidget* widget, const QString& text) {
    // Qt's key codes for Latin letters equal the code of the capital letter: "ö" (U+00F6) becomes
    // U+00D6, which is Qt::Key_Odiaeresis. The text argument carries the character as written, and
    // that is what a line edit inserts, so case and accents survive. The loop goes by UTF-16 unit,
    // so a character outside the basic plane would arrive as two halves.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c),
                            Qt::NoModifier);
}

} // namespace

// Functions ending in _data supply the rows for the test of the same name, which then runs once
// per row. QFETCH finds a column by the variable's name and type, so renaming or retyping one side
// alone fails at run time, not when compiling.
class PhoneFieldTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The state before any input: later tests that never call setCountry() rely on this default of
    // ZA and +27.
    void startsWithSouthAfrica() {
        Window w;
        QCOMPARE(w.field->country().regionCode, QStringLiteral("ZA"));
        QCOMPARE(w.field->dialCode(), QStringLiteral("+27"));
        // Only the two ends of the button's text are fixed, the flag first and the dial code last;
        // what stands between them is left open.
        QVERIFY(w.field->countryButton()->text().endsWith(QStringLiteral("+27")));
        QVERIFY(w.field->countryButton()->text().startsWith(tavrin::flagEmoji(u"ZA")));
        // The hint only asks an on-screen keyboard for a dialling layout. It does not filter
        // hardware keys, which is why the typing rows can still expect "abc" to stay in the field.
        QVERIFY(w.input()->inputMethodHints() & Qt::ImhDialableCharactersOnly);
        QCOMPARE(w.input()->accessibleName(), QStringLiteral("Phone Number"));
        QVERIFY(w.field->errorText().isEmpty());
    }

    // Typed key by key into the real input: what stays in the field and what it says.
    void typing_data() {
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // True when the error message must show after the last key; the messages that come and go
        // on the way there are not checked here.
        QTest::addColumn<bool>("flagged");
        // South Africa takes nine digits, or ten when the number is written with its leading 0.
        // The rows below sit on either side of these two limits.
        QTest::newRow("ZA nine digits") << "ZA"
                                        << "821234567"
                                        << "821234567" << false;
        QTest::newRow("ZA eight digits") << "ZA"
                                         << "82123456"
                                         << "82123456" << true;
        QTest::newRow("ZA trunk prefix fits") << "ZA"
                                              << "0821234567"
                                              << "0821234567" << false;
        QTest::newRow("ZA as written fits") << "ZA"
                                            << "072 123 4567"
                                            << "072 123 4567" << false;
        // Eleven digits are typed: with the leading 0 the limit is ten, so the final 8 never
        // reaches the field and what remains is a complete number without a message.
        QTest::newRow("ZA eleventh digit refused") << "ZA"
                                                   << "08212345678"
                                                   << "0821234567" << false;
        // Only digits count towards the limit. After "072 123 4567" the ten are used up, the next
        // space still goes in, and 8 and 9 are refused, which leaves the trailing space in the
        // expected text.
        QTest::newRow("ZA separators free, digits stop") << "ZA"
                                                         << "072 123 4567 89"
                                                         << "072 123 4567 " << false;
        // Nine digits are enough for "821234567" but not here, because the leading 0 is one of
        // them and only eight remain.
        QTest::newRow("ZA too short as written") << "ZA"
                                                 << "072 123 456"
                                                 << "072 123 456" << true;
        // The plus sign stays in the text but is no digit; the two digits after it are too few, so
        // the message shows.
        QTest::newRow("ZA +27 read as 27") << "ZA"
                                           << "+27"
                                           << "+27" << true;
        // Without a single digit there is no number to judge: the letters stay and no message
        // appears.
        QTest::newRow("ZA letters") << "ZA"
                                    << "abc"
                                    << "abc" << false;
        QTest::newRow("GB too short") << "GB"
                                      << "740012345"
                                      << "740012345" << true;
        // The United Kingdom takes ten digits, or eleven with the leading 0. This number has no 0,
        // so its eleventh digit is dropped, while the next row keeps all eleven.
        QTest::newRow("GB eleventh digit refused") << "GB"
                                                   << "74001234567"
                                                   << "7400123456" << false;
        QTest::newRow("GB trunk prefix fits") << "GB"
                                              << "07400 123456"
                                              << "07400 123456" << false;
        QTest::newRow("GB twelfth digit refused") << "GB"
                                                  << "074001234567"
                                                  << "07400123456" << false;
        QTest::newRow("NG ten digits") << "NG"
                                       << "8021234567"
                                       << "8021234567" << false;
    }
    void typing() {
        QFETCH(QString, region);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, flagged);
        Window w;
        w.field->setCountry(region);
        // Sent one key at a time, so the limit is applied at each keystroke to what the field
        // already holds, unlike a paste, which arrives whole.
        QTest::keyClicks(w.input(), typed);
        QCOMPARE(w.field->number(), shown);
        QCOMPARE(w.field->errorText(),
                 flagged ? QStringLiteral("Invalid Mobile Number") : QString());
    }

    void messageShowsFromFirstEditOn() {
        Window w;
        w.field->setCountry(QStringLiteral("GB"));
        QVERIFY(w.field->errorText().isEmpty()); // nothing typed yet
        // A single digit is already an edit and too short. The nine that follow make 7400123456,
        // ten digits, which clears the message; taking one away brings it back.
        QTest::keyClick(w.input(), Qt::Key_7);
        QCOMPARE(w.field->errorText(), QStringLiteral("Invalid Mobile Number"));
        QTest::keyClicks(w.input(), "400123456");
        QVERIFY(w.field->errorText().isEmpty());
        QTest::keyClick(w.input(), Qt::Key_Backspace);
        QCOMPARE(w.field->errorText(), QStringLiteral("Invalid Mobile Number"));
    }

    // The maximum must also hold for text that arrives in one piece, where the surplus is cut off
    // the end instead of being refused key by key.
    void pasteStopsAtMaximum_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("shown");
        QTest::newRow("digits") << "0821234567890"
                                << "0821234567";
        QTest::newRow("with dial code") << "+27 82 123 4567"
                                        << "+27 82 123 4567";
        // The dial code does not use up the number's own digits: 27 and nine more fit, then the
        // space is kept and 890 is cut.
        QTest::newRow("with dial code, too long") << "+27 82 123 4567 890"
                                                  << "+27 82 123 4567 ";
    }
    void pasteStopsAtMaximum() {
        QFETCH(QString, clipboard);
        QFETCH(QString, shown);
        Window w;
        QSignalSpy reports(w.field, &PhoneNumberField::numberEdited);
        QGuiApplication::clipboard()->setText(clipboard);
        QTest::keyClick(w.input(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.field->number(), shown);
        // However many characters it brings, a paste is one edit and gives one report, whose
        // second argument is the text after the cut, not the clipboard's.
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports.last().at(1).toString(), shown);
    }

    // A number pasted in international form selects its country, is measured against it and
    // reported with its dial code; the text stays as pasted (cut at that country's maximum).
    void pastedInternationalSelectsItsCountry_data() {
        // Here "shown" is the country selected before the paste, not the expected text as in the
        // tables above; "kept" holds that.
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("flagged");
        QTest::newRow("plus") << "ZA"
                              << "+44 7400 123456"
                              << "GB"
                              << "+44 7400 123456" << false;
        QTest::newRow("international call prefix") << "ZA"
                                                   << "0044 7400 123456"
                                                   << "GB"
                                                   << "0044 7400 123456" << false;
        // Thirteen digits with the dial code, where South Africa's form has at most eleven. The
        // row fails if the text is cut by the old country's limit before the new country is
        // selected.
        QTest::newRow("longer than the shown maximum") << "ZA"
                                                       << "+234 802 123 4567"
                                                       << "NG"
                                                       << "+234 802 123 4567" << false;
        QTest::newRow("cut at the named maximum") << "ZA"
                                                  << "+44 7400 123456 789"
                                                  << "GB"
                                                  << "+44 7400 123456 " << false;
        // The country is recognised from the calling code alone: only six digits follow 44, so GB
        // is selected and the number is still flagged.
        QTest::newRow("too short is flagged") << "ZA"
                                              << "+44 7400 12"
                                              << "GB"
                                              << "+44 7400 12" << true;
        QTest::newRow("the shown country's own") << "ZA"
                                                 << "+27 72 123 4567"
                                                 << "ZA"
                                                 << "+27 72 123 4567" << false;
        // The Isle of Man shares the United Kingdom's calling code and lengths.
        QTest::newRow("a region sharing the calling code") << "GB"
                                                           << "+44 7624 123456"
                                                           << "GB"
                                                           << "+44 7624 123456" << false;
    }
    void pastedInternationalSelectsItsCountry() {
        QFETCH(QString, shown);
        QFETCH(QString, clipboard);
        QFETCH(QString, selected);
        QFETCH(QString, kept);
        QFETCH(bool, flagged);
        Window w;
        w.field->setCountry(shown);
        // Attached after the starting country is set, so the one report counted below belongs to
        // the paste.
        QSignalSpy reports(w.field, &PhoneNumberField::numberEdited);
        QGuiApplication::clipboard()->setText(clipboard);
        QTest::keyClick(w.input(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.field->country().regionCode, selected);
        QCOMPARE(w.field->number(), kept);
        QCOMPARE(w.field->errorText(),
                 flagged ? QStringLiteral("Invalid Mobile Number") : QString());
        QCOMPARE(reports.size(), 1);
        // The dial code is read after the paste, so the report must already carry the newly
        // selected country's code. One still carrying the old +27 beside a British number would
        // fail here.
        QCOMPARE(reports.last(), (QVariantList{w.field->dialCode(), kept}));
        QVERIFY(w.field->countryButton()->text().endsWith(w.field->dialCode()));
    }

    // A number typed for a country with a longer maximum is kept when a shorter one is
    // picked, flagged as too long, and the limit comes back as it is shortened.
    void shorterCountryKeepsTheDigits() {
        // Eleven digits are valid for Germany but one too many for the United Kingdom without a
        // leading 0. Changing the country must not cut what the user typed, so the field may hold
        // more than its maximum; it can then only shrink. One Backspace leaves ten digits, which
        // clears the message, and from there the limit refuses the next 5 again.
        Window w;
        w.field->setCountry(QStringLiteral("DE"));
        QTest::keyClicks(w.input(), "15123456789");
        QVERIFY(w.field->errorText().isEmpty());
        w.field->setCountry(QStringLiteral("GB"));
        QCOMPARE(w.field->number(), QStringLiteral("15123456789"));
        QCOMPARE(w.field->errorText(), QStringLiteral("Invalid Mobile Number"));
        QTest::keyClick(w.input(), Qt::Key_5);
        QCOMPARE(w.field->number(), QStringLiteral("15123456789")); // no growth past the max
        QTest::keyClick(w.input(), Qt::Key_Backspace);
        QVERIFY(w.field->errorText().isEmpty());
        QTest::keyClick(w.input(), Qt::Key_5);
        QCOMPARE(w.field->number(), QStringLiteral("1512345678"));
    }

    // The report carries the dial code of the country selected at the edit: a country picked
    // after typing travels only with the next edit.
    void reportCarriesDialCodeOfLastEdit() {
        Window w;
        QSignalSpy reports(w.field, &PhoneNumberField::numberEdited);
        QTest::keyClicks(w.input(), "82");
        // Every key is an edit of its own, hence two reports for "82".
        QCOMPARE(reports.size(), 2);
        QCOMPARE(reports.last(), (QVariantList{"+27", "82"}));

        CountryPicker* picker = w.openPicker();
        QVERIFY(picker);
        QTest::keyClicks(picker->searchBox(), "united kingdom");
        QTest::keyClick(picker->searchBox(), Qt::Key_Return);
        QCOMPARE(w.field->country().regionCode, QStringLiteral("GB"));
        QCOMPARE(reports.size(), 2); // choosing a country is not reported

        // The new digit joins the two typed before the country changed, so the report pairs the
        // whole text "821" with the new code.
        QTest::keyClick(w.input(), Qt::Key_1);
        QCOMPARE(reports.size(), 3);
        QCOMPARE(reports.last(), (QVariantList{"+44", "821"}));
    }

    void pickedBeforeTyping() {
        Window w;
        QSignalSpy reports(w.field, &PhoneNumberField::numberEdited);
        CountryPicker* picker = w.openPicker();
        QTest::keyClicks(picker->searchBox(), "+234");
        QTest::keyClick(picker->searchBox(), Qt::Key_Return);
        QTest::keyClick(w.input(), Qt::Key_8);
        // Picking a country while the field is empty sends nothing either; the single report comes
        // from the digit.
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports.last(), (QVariantList{"+234", "8"}));
    }

    void search_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QStringList>("alsoShown");
        QTest::addColumn<QStringList>("notShown");
        // Matches inside names: South Sudan and South Korea come along, Namibia does not. The
        // column "first" also fixes the ranking, since Enter takes the top row.
        QTest::newRow("name part") << "south"
                                   << "ZA" << QStringList{"SS", "KR"} << QStringList{"GB", "NA"};
        // An exact region code outranks a name that merely contains the letters, so South Africa
        // stands above Zambia.
        QTest::newRow("region code") << "za"
                                     << "ZA" << QStringList{"ZM"} << QStringList{"GB"};
        // Niger's +227 contains 27 but must not appear: a dial code is not matched in its middle.
        QTest::newRow("dial code") << "27"
                                   << "ZA" << QStringList{} << QStringList{"GB", "NE"};
        // Four regions share +44 and match equally well; Guernsey comes first by name.
        QTest::newRow("dial code with plus")
            << "+44"
            << "GG" << QStringList{"GB", "IM", "JE"} << QStringList{"ZA"};
        QTest::newRow("upper case name") << "GERMANY"
                                         << "DE" << QStringList{} << QStringList{"NG"};
    }
    void search() {
        QFETCH(QString, query);
        QFETCH(QString, first);
        QFETCH(QStringList, alsoShown);
        QFETCH(QStringList, notShown);
        Window w;
        CountryPicker* picker = w.openPicker();
        QVERIFY(picker);
        QCOMPARE(picker->searchBox()->placeholderText(), QStringLiteral("Search country"));
        QTest::keyClicks(picker->searchBox(), query);
        const QStringList shown = picker->shownRegions();
        // Checked before first() is called, which must not be used on an empty list.
        QVERIFY2(!shown.isEmpty(), qPrintable(query));
        QCOMPARE(shown.first(), first);
        for (const QString& code : alsoShown)
            QVERIFY2(shown.contains(code), qPrintable(code));
        for (const QString& code : notShown)
            QVERIFY2(!shown.contains(code), qPrintable(code));
        // The best match is current, ready for Enter.
        QCOMPARE(picker->list()->currentIndex().data(CountryListModel::RegionCodeRole).toString(),
                 first);
    }

    void searchByNameShowsOnlyMatches() {
        Window w;
        CountryPicker* picker = w.openPicker();
        QTest::keyClicks(picker->searchBox(), "south");
        // Walks the filter model's rows, not the region codes, because the displayed name is what
        // has to contain the search text.
        for (int row = 0; row < picker->filter()->rowCount(); ++row) {
            const QString name = picker->filter()->index(row, 0).data().toString();
            QVERIFY2(name.contains(QStringLiteral("south"), Qt::CaseInsensitive), qPrintable(name));
        }
        // Emptying the search brings every country back.
        picker->searchBox()->clear();
        // The cast is needed because QCOMPARE wants both sides of one type, and rowCount() is an
        // int while the table's size is not.
        QCOMPARE(picker->filter()->rowCount(),
                 static_cast<int>(CountryTable::shared().countries().size()));
    }

    void pickerKeyboard() {
        Window w;
        CountryPicker* picker = w.openPicker();
        QVERIFY(picker);
        QCOMPARE(w.host->count(), 1);
        QVERIFY(picker->searchBox()->hasFocus());
        // Opens on the selected country.
        QCOMPARE(picker->list()->currentIndex().data(CountryListModel::RegionCodeRole).toString(),
                 QStringLiteral("ZA"));

        // Escape closes without a change.
        QTest::keyClick(picker->searchBox(), Qt::Key_Escape);
        // Polls instead of checking once, so the overlay may go after the key event has returned.
        // The picker pointer must be null as well before the picker is opened a second time below.
        QTRY_COMPARE(w.host->count(), 0);
        QTRY_VERIFY(!w.field->picker());
        QCOMPARE(w.field->country().regionCode, QStringLiteral("ZA"));

        // Arrows walk the list from the search box; Enter picks.
        picker = w.openPicker();
        QTest::keyClicks(picker->searchBox(), "ger");
        QCOMPARE(picker->shownRegions().first(), QStringLiteral("DE"));
        QTest::keyClick(picker->searchBox(), Qt::Key_Down);
        // Read from the list as it stands instead of being written out, so the test does not
        // depend on which country ranks second for "ger".
        const QString second = picker->shownRegions().at(1);
        QCOMPARE(picker->list()->currentIndex().data(CountryListModel::RegionCodeRole).toString(),
                 second);
        QTest::keyClick(picker->searchBox(), Qt::Key_Return);
        QCOMPARE(w.field->country().regionCode, second);
        QTRY_COMPARE(w.host->count(), 0);
        QVERIFY(w.input()->hasFocus()); // the number comes next
    }

    void clickPicks() {
        Window w;
        CountryPicker* picker = w.openPicker();
        QTest::keyClicks(picker->searchBox(), "india");
        QListView* list = picker->list();
        const QModelIndex first = list->model()->index(0, 0);
        // visualRect() is in the viewport's coordinates and the viewport is the widget that
        // receives the list's mouse events, so the click goes there and not to the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(first).center());
        QCOMPARE(w.field->country().regionCode, QStringLiteral("IN"));
        QTest::keyClicks(w.input(), "98765432109"); // India's maximum is 10
        QCOMPARE(w.field->number(), QStringLiteral("9876543210"));
        // Checked last on purpose or not, the order matters little: the keys above are sent
        // straight to the input, so they arrive even while the overlay is still closing.
        QTRY_COMPARE(w.host->count(), 0);
    }

    void clearIsSilent() {
        Window w;
        QSignalSpy reports(w.field, &PhoneNumberField::numberEdited);
        QTest::keyClicks(w.input(), "82");
        QCOMPARE(w.field->errorText(), QStringLiteral("Invalid Mobile Number"));
        // Taken just before clear(), so the comparison shows that emptying the field from code
        // adds no report, although emptying it by hand would be an edit.
        const int before = reports.size();
        w.field->clear();
        QCOMPARE(w.field->number(), QString());
        QCOMPARE(reports.size(), before);
        // An emptied field looks untouched again: the message goes although there is no valid
        // number, and the country stays.
        QVERIFY(w.field->errorText().isEmpty());
        QCOMPARE(w.field->country().regionCode, QStringLiteral("ZA"));
        // The next edit is reported and checked as usual.
        QTest::keyClick(w.input(), Qt::Key_8);
        QCOMPARE(reports.size(), before + 1);
        QCOMPARE(w.field->errorText(), QStringLiteral("Invalid Mobile Number"));
    }

    void returnSubmits() {
        Window w;
        QSignalSpy submitted(w.field, &PhoneNumberField::submitted);
        QTest::keyClicks(w.input(), "821234567");
        QTest::keyClick(w.input(), Qt::Key_Return);
        QCOMPARE(submitted.size(), 1);
    }

    // In the terminal's language the picker shows the countries' names in it and finds one by
    // that name (with or without its accents, in any case), by its English name or by its dial
    // code; the field then names the country in that language too. Last: the language stays
    // installed for the rest of the run.
    void searchInLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("first");
        // The country's name in the row's language, expected both in the list and on the button
        // once it is picked.
        QTest::addColumn<QString>("name");
        QTest::newRow("de without accent") << "de"
                                           << "Osterreich"
                                           << "AT"
                                           << "Österreich";
        // Contains a letter beyond ASCII, the reason the test types with typeText().
        QTest::newRow("de lower case") << "de"
                                       << "österreich"
                                       << "AT"
                                       << "Österreich";
        QTest::newRow("de English name") << "de"
                                         << "Austria"
                                         << "AT"
                                         << "Österreich";
        QTest::newRow("de dial code with plus") << "de"
                                                << "+43"
                                                << "AT"
                                                << "Österreich";
        QTest::newRow("de dial code") << "de"
                                      << "43"
                                      << "AT"
                                      << "Österreich";
        QTest::newRow("fr shown name") << "fr"
                                       << "allemagne"
                                       << "DE"
                                       << "Allemagne";
        QTest::newRow("fr English name") << "fr"
                                         << "Germany"
                                         << "DE"
                                         << "Allemagne";
        // Two differences at once: the missing accent on the o, and the straight apostrophe of a
        // keyboard where the name has the curved one.
        QTest::newRow("fr keyboard apostrophe") << "fr"
                                                << "cote d'ivoire"
                                                << "CI"
                                                << "Côte d’Ivoire";
        QTest::newRow("af shown name") << "af"
                                       << "duitsland"
                                       << "DE"
                                       << "Duitsland";
        QTest::newRow("es without accent") << "es"
                                           << "sudafrica"
                                           << "ZA"
                                           << "Sudáfrica";
        QTest::newRow("pt without accent") << "pt"
                                           << "africa do sul"
                                           << "ZA"
                                           << "África do Sul";
    }
    void searchInLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, query);
        QFETCH(QString, first);
        QFETCH(QString, name);
        // Installed before the window is built, so the field and picker are created with the
        // language in place. A language that cannot be installed fails the row here.
        QVERIFY(installTranslation(language));
        Window w;
        CountryPicker* picker = w.openPicker();
        QVERIFY(picker);
        typeText(picker->searchBox(), query);
        // Makes sure each typed character arrived, so an empty result below points to the search
        // and not to the typing.
        QCOMPARE(picker->searchBox()->text(), query);
        const QStringList shown = picker->shownRegions();
        QVERIFY2(!shown.isEmpty(), qPrintable(query));
        QCOMPARE(shown.first(), first);
        QCOMPARE(picker->list()->currentIndex().data().toString(), name);
        QTest::keyClick(picker->searchBox(), Qt::Key_Return);
        QCOMPARE(w.field->country().regionCode, first);
        QCOMPARE(w.field->countryButton()->toolTip(), name);
        // Only contained, not equal: the accessible name may say more than the country.
        QVERIFY2(w.field->countryButton()->accessibleName().contains(name),
                 qPrintable(w.field->countryButton()->accessibleName()));
    }
};

// Supplies main() with a QApplication, which widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(PhoneFieldTest)
#include "test_phone_field.moc"
