// The one reading of a typed phone number that the field's limit and check and both phone
// screens use: what is sent for each way people write a number, which country it names, and
// whether the length check flags it, through the real phone number module.
#include "helpers/phone_number.h"
#include "platform/country_table.h"
#include "platform/module_loader.h"
#include "platform/phone_module_api.h"

#include <QtTest>

using namespace tavrin;

namespace {

// Gives the shared table's own entry, not a copy, which is what lets withoutTheModule compare
// addresses. The region must be in the table; the assertion checks that in debug builds.
const Country& country(const QString& region) {
    const Country* c = CountryTable::shared().find(region);
    Q_ASSERT(c);
    return *c;
}

} // namespace

// Two tables drive the same functions: reading goes through the loaded module, withoutTheModule
// hands in a null one. Their results differ for the same kind of text, for instance over a trunk
// prefix, so an expected value from one table can't be carried over to the other.
class PhoneNumberTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Runs once before the tests, and a failure here keeps the rest from running.
    void initTestCase() {
        // Without the module every reading below would be the fallback's.
        QVERIFY(loadModuleApi<PhoneModuleApi>("phone"));
    }

    void reading_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("named"); // the reading's country; empty: none of the table
        QTest::addColumn<bool>("fits");
        // Typed text is decoded as UTF-8 because one row holds a no-break space and an en dash;
        // the other columns are plain ASCII.
        const auto row = [](const char* name, const char* shown, const char* typed,
                            const char* sent, const char* named, bool fits) {
            QTest::newRow(name) << QString::fromLatin1(shown) << QString::fromUtf8(typed)
                                << QString::fromLatin1(sent) << QString::fromLatin1(named) << fits;
        };
        row("ZA national", "ZA", "721234567", "27721234567", "ZA", true);
        // The trunk 0 comes off before the dial digits go on: 0721234567 becomes 721234567, then
        // 27721234567.
        row("ZA trunk prefix", "ZA", "0721234567", "27721234567", "ZA", true);
        row("ZA as written", "ZA", "072 123 4567", "27721234567", "ZA", true);
        row("ZA dashes", "ZA", "072-123-4567", "27721234567", "ZA", true);
        row("ZA dots", "ZA", "072.123.4567", "27721234567", "ZA", true);
        row("ZA brackets", "ZA", "(072) 123 4567", "27721234567", "ZA", true);
        row("ZA blanks around", "ZA", "  072 123 4567 ", "27721234567", "ZA", true);
        row("ZA no-break space and en dash", "ZA", "072\u00a0123\u20134567", "27721234567", "ZA",
            true);
        row("ZA plus", "ZA", "+27 72 123 4567", "27721234567", "ZA", true);
        row("ZA plus and trunk prefix", "ZA", "+27 (0)72 123 4567", "27721234567", "ZA", true);
        row("ZA international call prefix", "ZA", "0027 72 123 4567", "27721234567", "ZA", true);
        // A wrong length is flagged but still composed: 072 123 loses its 0 and is sent as 27
        // followed by 72123.
        row("ZA too short", "ZA", "072 123", "2772123", "ZA", false);
        row("ZA too long", "ZA", "072 123 45678", "277212345678", "ZA", false);
        row("ZA one digit", "ZA", "7", "277", "ZA", false);
        // A calling code with nothing after it is not read as one: its digits count as the
        // national number, so 27 goes in front of 27.
        row("ZA calling code alone", "ZA", "+27", "2727", "ZA", false);
        // Text that is no number is trimmed and put after the dial digits unchanged, inner spaces
        // and leading 0 included. The length check has nothing to measure there, so it passes.
        row("ZA letters sent as typed", "ZA", "82abc", "2782abc", "ZA", true);
        row("ZA letters around digits", "ZA", " 072 123 abc ", "27072 123 abc", "ZA", true);
        row("ZA plus inside is no number", "ZA", "72+123", "2772+123", "ZA", true);
        row("ZA plus alone", "ZA", "+", "27+", "ZA", true);
        // Nothing typed must send nothing, not a bare 27, and an empty field is not flagged.
        row("ZA blanks send nothing", "ZA", "   ", "", "ZA", true);
        row("ZA empty", "ZA", "", "", "ZA", true);

        row("GB national", "GB", "7400 123456", "447400123456", "GB", true);
        row("GB trunk prefix", "GB", "07400 123456", "447400123456", "GB", true);
        row("GB dashes and brackets", "GB", "(07400) 123-456", "447400123456", "GB", true);
        row("GB plus", "GB", "+44 7400 123456", "447400123456", "GB", true);
        row("GB plus and trunk prefix", "GB", "+44 (0)7400 123456", "447400123456", "GB", true);
        row("GB international call prefix", "GB", "0044 7400 123456", "447400123456", "GB", true);
        // Too short for the library to take the trunk prefix off: sent as it stands, and flagged.
        row("GB too short", "GB", "07400 1234", "44074001234", "GB", false);
        // Long enough for the trunk 0 to come off, unlike the row above: 74001234567 has eleven
        // digits where the valid rows have ten.
        row("GB too long", "GB", "07400 1234567", "4474001234567", "GB", false);
        row("GB letters", "GB", "abc", "44abc", "GB", true);

        row("US national", "US", "(201) 555-0123", "12015550123", "US", true);
        row("US dots", "US", "201.555.0123", "12015550123", "US", true);
        // Here the trunk prefix and the dial digits are both 1; the typed one is removed before
        // the other is added, so only one is sent.
        row("US trunk prefix", "US", "1 201 555 0123", "12015550123", "US", true);
        row("US plus", "US", "+1 201-555-0123", "12015550123", "US", true);
        row("US international call prefix", "US", "011 1 201 555 0123", "12015550123", "US", true);
        row("US too short", "US", "201 555", "1201555", "US", false);
        row("US too long", "US", "201 555 01234", "120155501234", "US", false);

        row("DE national", "DE", "151 23456789", "4915123456789", "DE", true);
        row("DE trunk prefix", "DE", "0151 23456789", "4915123456789", "DE", true);
        row("DE brackets and dash", "DE", "(0151) 2345-6789", "4915123456789", "DE", true);
        row("DE plus", "DE", "+49 151 23456789", "4915123456789", "DE", true);
        row("DE international call prefix", "DE", "0049 151 23456789", "4915123456789", "DE", true);
        // The 0 comes off this short number, while the short GB and NG ones keep theirs; the
        // outcome depends on the country's numbering rules, so don't expect one pattern for all.
        row("DE too short", "DE", "0151 234", "49151234", "DE", false);
        row("DE letters", "DE", "0151 abc", "490151 abc", "DE", true);

        row("NG national", "NG", "802 123 4567", "2348021234567", "NG", true);
        row("NG trunk prefix", "NG", "0802 123 4567", "2348021234567", "NG", true);
        row("NG plus", "NG", "+234 802 123 4567", "2348021234567", "NG", true);
        // The call prefix is the shown country's own: 009 here, 011 for US, 00 for ZA, GB and DE.
        row("NG international call prefix", "NG", "009 234 802 123 4567", "2348021234567", "NG",
            true);
        row("NG too short", "NG", "0802 12", "234080212", "NG", false);
        row("NG too long", "NG", "0802 123 45678", "23480212345678", "NG", false);

        // Pasted in international form for another country: that country is named, sent
        // and measured.
        row("GB pasted in ZA", "ZA", "+44 7400 123456", "447400123456", "GB", true);
        row("GB pasted with ZA's call prefix", "ZA", "0044 7400 123456", "447400123456", "GB",
            true);
        row("ZA pasted in US", "US", "011 27 72 123 4567", "27721234567", "ZA", true);
        row("NG pasted in GB", "GB", "+234 802 123 4567", "2348021234567", "NG", true);
        row("US pasted in DE", "DE", "+1 (201) 555-0123", "12015550123", "US", true);
        row("GB too short pasted in ZA", "ZA", "+44 7400 12", "44740012", "GB", false);
        // ZA's call prefix is not dialled from the United States.
        row("00 in US is no call prefix", "US", "0027 72 123 4567", "10027721234567", "US", false);
        // No country answers to 999, so the reading falls back to the shown one: the plus goes, 27
        // is put before all twelve digits, and the length is flagged.
        row("unknown calling code", "ZA", "+999 123 456 789", "27999123456789", "ZA", false);
        // Unlike 999, this code is recognised, so 27 is not added; but it belongs to no country of
        // the table, which leaves the reading without one and the check failing.
        row("calling code of no country", "ZA", "+800 1234 5678", "80012345678", "", false);
    }
    void reading() {
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QFETCH(QString, named);
        QFETCH(bool, fits);
        const PhoneReading reading = readPhoneNumber(country(shown), typed);
        QCOMPARE(composePhoneNumber(reading), sent);
        // Composing or measuring straight from the text must match going through a PhoneReading
        // first, so callers may use either form.
        QCOMPARE(composePhoneNumber(country(shown), typed), sent);
        // The country pointer is null for the +800 row, hence the guard.
        QCOMPARE(reading.country ? reading.country->regionCode : QString(), named);
        QCOMPARE(phoneLengthFits(reading), fits);
        QCOMPARE(phoneLengthFits(typed, country(shown)), fits);
    }

    // When the module cannot be loaded nothing is guessed: the trimmed text goes after the
    // shown country's dial digits, and only whole digits (a "+" dropped) are measured.
    void withoutTheModule_data() {
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<bool>("fits");
        const auto row = [](const char* name, const char* region, const char* typed,
                            const char* sent, bool fits) {
            QTest::newRow(name) << QString::fromLatin1(region) << QString::fromLatin1(typed)
                                << QString::fromLatin1(sent) << fits;
        };
        row("ZA nine digits", "ZA", "821234567", "27821234567", true);
        row("ZA eight digits", "ZA", "82123456", "2782123456", false);
        // The fallback knows no trunk prefixes: the 0 stays, making ten digits where ZA takes
        // nine. With the module the same form is sent without the 0 and fits.
        row("ZA trunk prefix kept and counted", "ZA", "0821234567", "270821234567", false);
        // The plus is skipped only for measuring and is still sent; two digits are too few, while
        // the next row has nine and fits.
        row("ZA plus ignored, digits counted", "ZA", "+27", "27+27", false);
        row("ZA plus before nine digits", "ZA", "+821234567", "27+821234567", true);
        row("ZA blanks around", "ZA", " 821234567 ", "27821234567", true);
        row("letters not flagged", "ZA", "82abc", "2782abc", true);
        row("inner space not flagged", "ZA", "82 123", "2782 123", true);
        row("empty not flagged", "ZA", "", "", true);
        row("plus alone not flagged", "ZA", "+", "27+", true);
        row("GB too short", "GB", "740012345", "44740012345", false);
        row("GB ten digits", "GB", "7400123456", "447400123456", true);
        row("GB too long", "GB", "74001234567", "4474001234567", false);
        // DE accepts more than one length: ten and eleven digits fit, nine do not.
        row("DE ten digits", "DE", "1512345678", "491512345678", true);
        row("DE eleven digits", "DE", "15123456789", "4915123456789", true);
        row("DE nine digits", "DE", "151234567", "49151234567", false);
    }
    void withoutTheModule() {
        QFETCH(QString, region);
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QFETCH(bool, fits);
        // The explicit null stands for a module that failed to load, so the fallback is reached
        // even though initTestCase has loaded the real one.
        const PhoneReading reading = readPhoneNumber(country(region), typed, nullptr);
        QCOMPARE(composePhoneNumber(reading), sent);
        // Compares addresses: without the module the reading must point at the shown country's
        // table entry, even when the text begins with a plus.
        QCOMPARE(reading.country, &country(region));
        QCOMPARE(phoneLengthFits(reading), fits);
    }
};

QTEST_MAIN(PhoneNumberTest)
#include "test_phone_number.moc"
