/*
 * Checks the country data from three sides: lookup by region code, the flags made from such codes,
 * and the lists of names in each language. A few known countries are compared field by field,
 * while a sweep over the whole table checks the rules that each entry must meet. The language
 * tests find a region in its list through positionIn and then compare its name or its place among
 * its neighbours. The tests only read from the table and keep nothing between them, so their order
 * does not matter.
 */
#include "platform/country_table.h"

#include <QCollator>
#include <QLocale>
#include <QSet>
#include <QtTest>

#include <algorithm>

using tavrin::Country;
using tavrin::CountryTable;

namespace {

// Where a region stands in the list named in `language`; -1 when it is missing.
int positionIn(const QString& language, const QString& region) {
    const auto& list = tavrin::namedCountries(language);
    // The code is compared exactly, so `region` must be in upper case here, although
    // CountryTable::find also takes lower case.
    const auto it = std::find_if(list.begin(), list.end(), [&](const tavrin::NamedCountry& n) {
        return n.country->regionCode == region;
    });
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

} // namespace

// Qt Test runs a slot ending in _data first and then calls the slot of the same name once for each
// row, where QFETCH reads the columns by name.
class CountryTableTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The bounds count the digits of the national number without the dial code: ZA 82 123 4567 has
    // 2 + 3 + 4 = 9, so both are 9.
    void knownCountries_data() {
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("dial");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        // National mobile numbers: ZA 82 123 4567, GB 7400 123456, US (201) 555-0123,
        // DE 151 23456789 or 1512 3456789, NG 802 123 4567, IN 81234 56789.
        QTest::newRow("ZA") << "ZA"
                            << "South Africa"
                            << "27" << 9 << 9;
        QTest::newRow("GB") << "GB"
                            << "United Kingdom"
                            << "44" << 10 << 10;
        QTest::newRow("US") << "US"
                            << "United States"
                            << "1" << 10 << 10;
        // The only row here whose bounds differ, so it alone would show a minimum and maximum that
        // were swapped or read from the same value.
        QTest::newRow("DE") << "DE"
                            << "Germany"
                            << "49" << 10 << 11;
        QTest::newRow("NG") << "NG"
                            << "Nigeria"
                            << "234" << 10 << 10;
        QTest::newRow("IN") << "IN"
                            << "India"
                            << "91" << 10 << 10;
    }
    void knownCountries() {
        QFETCH(QString, region);
        QFETCH(QString, name);
        QFETCH(QString, dial);
        QFETCH(int, min);
        QFETCH(int, max);
        const Country* c = CountryTable::shared().find(region);
        // find gives null for an unknown region. QVERIFY leaves the slot at once, so the lines
        // below never follow a null pointer.
        QVERIFY(c);
        QCOMPARE(c->regionCode, region);
        QCOMPARE(c->name, name);
        QCOMPARE(c->dialCode, dial);
        QCOMPARE(c->minLength, min);
        QCOMPARE(c->maxLength, max);
        // This shows only that the table and flagEmoji agree. The code points themselves are
        // checked in the next test.
        QCOMPARE(c->flag, tavrin::flagEmoji(region));
    }

    void flagIsRegionalIndicatorPair() {
        // The indicators run from U+1F1E6 for A, so Z, 25 letters on, is U+1F1FF. They lie beyond
        // 16 bits, hence the UTF-32 literals.
        QCOMPARE(tavrin::flagEmoji(u"ZA"), QString::fromUcs4(U"\U0001F1FF\U0001F1E6"));
        QCOMPARE(tavrin::flagEmoji(u"gb"), QString::fromUcs4(U"\U0001F1EC\U0001F1E7"));
        // One input has the right length but holds a digit, the other has only letters but is too
        // long. Both must give an empty string, not half a flag.
        QVERIFY(tavrin::flagEmoji(u"Z1").isEmpty());
        QVERIFY(tavrin::flagEmoji(u"ZAF").isEmpty());
    }

    // Every entry is usable by the picker and the check: a unique code, a name, digits for
    // the dial code, sane bounds; and the list reads in name order.
    void everyEntryIsComplete() {
        const auto& all = CountryTable::shared().countries();
        QVERIFY2(all.size() > 230, qPrintable(QString::number(all.size())));
        QSet<QString> codes;
        // The locale is fixed so that the expected order does not change with the settings of the
        // machine that runs the test.
        QCollator collator{QLocale(QLocale::English, QLocale::UnitedStates)};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        for (size_t i = 0; i < all.size(); ++i) {
            const Country& c = all[i];
            // The message is the region code, so a failure in this long loop names the entry at
            // fault.
            QVERIFY2(!codes.contains(c.regionCode), qPrintable(c.regionCode));
            codes.insert(c.regionCode);
            QVERIFY2(!c.name.isEmpty() && !c.flag.isEmpty(), qPrintable(c.regionCode));
            // toInt gives 0 for text that is not a number, so the second condition rejects letters
            // as well as a plain zero.
            QVERIFY2(!c.dialCode.isEmpty() && c.dialCode.toInt() > 0, qPrintable(c.regionCode));
            QVERIFY2(c.minLength >= 3 && c.minLength <= c.maxLength && c.maxLength <= 17,
                     qPrintable(c.regionCode));
            // Comparing each name with the one before it is enough to prove the whole list sorted.
            // The first entry has no predecessor and is skipped.
            if (i > 0) QVERIFY2(collator.compare(all[i - 1].name, c.name) <= 0, qPrintable(c.name));
        }
    }

    // Names in the terminal's languages come from CLDR; without a language they are the
    // table's English names, unchanged.
    void namesInLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("name");
        QTest::newRow("de AT") << "de"
                               << "AT"
                               << "Österreich";
        QTest::newRow("de ZA") << "de"
                               << "ZA"
                               << "Südafrika";
        QTest::newRow("fr DE") << "fr"
                               << "DE"
                               << "Allemagne";
        // The name holds the typographic apostrophe ’, so a straight one would not compare equal.
        QTest::newRow("fr CI") << "fr"
                               << "CI"
                               << "Côte d’Ivoire";
        QTest::newRow("af DE") << "af"
                               << "DE"
                               << "Duitsland";
        QTest::newRow("af ZA") << "af"
                               << "ZA"
                               << "Suid-Afrika";
        QTest::newRow("pt DE") << "pt"
                               << "DE"
                               << "Alemanha";
        QTest::newRow("pt ZA") << "pt"
                               << "ZA"
                               << "África do Sul";
        // Brazilian Portuguese writes "Irã", so this row tells the two apart for the plain code
        // "pt".
        QTest::newRow("pt IR, as in Portugal") << "pt"
                                               << "IR"
                                               << "Irão";
        QTest::newRow("es GB") << "es"
                               << "GB"
                               << "Reino Unido";
        QTest::newRow("es ZA") << "es"
                               << "ZA"
                               << "Sudáfrica";
        QTest::newRow("English") << ""
                                 << "AT"
                                 << "Austria";
    }
    void namesInLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, region);
        QFETCH(QString, name);
        const Country* c = CountryTable::shared().find(region);
        QVERIFY(c);
        QCOMPARE(tavrin::countryName(*c, language), name);
        // The name is checked by both routes, countryName and the sorted list, which must agree.
        // The position is verified first because -1 would index outside the list.
        const int at = positionIn(language, region);
        QVERIFY(at >= 0);
        QCOMPARE(tavrin::namedCountries(language)[at].name, name);
    }

    // Each language files its names as its readers expect: an accented initial among the
    // plain letter, not after "Z" and not where the English name would stand.
    void sortedInLanguage_data() {
        // `region` must stand somewhere between `before` and `after`; they need not be direct
        // neighbours.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("after");
        // By code point Ö comes after Z, and the English name would stand under A. Filed as a
        // plain O, it falls between "Om" and "P".
        QTest::newRow("de Österreich") << "de"
                                       << "OM"
                                       << "AT"
                                       << "PK"; // Oman, Pakistan
        // Read without accents, the order is Estonie, Etats-Unis, Ethiopie: "s" before "t", then
        // "a" before "h".
        QTest::newRow("fr États-Unis") << "fr"
                                       << "EE"
                                       << "US"
                                       << "ET"; // Estonie, Éthiopie
        // The first difference from Austrália is the sixth letter, "a" before "i", so the accent
        // on the initial must not decide.
        QTest::newRow("pt Áustria") << "pt"
                                    << "AU"
                                    << "AT"
                                    << "AZ"; // Austrália, Azerbaijão
        QTest::newRow("English Austria") << ""
                                         << "AU"
                                         << "AT"
                                         << "AZ";
    }
    void sortedInLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, before);
        QFETCH(QString, region);
        QFETCH(QString, after);
        // Naming the countries must not shorten or lengthen the list, whatever the language.
        QCOMPARE(tavrin::namedCountries(language).size(),
                 CountryTable::shared().countries().size());
        const int at = positionIn(language, region);
        // A missing `region` fails here too: its position would be -1, and no position is lower.
        QVERIFY2(positionIn(language, before) < at, qPrintable(before));
        QVERIFY2(at < positionIn(language, after), qPrintable(after));
    }

    void findIgnoresCaseAndRejectsUnknown() {
        QCOMPARE(CountryTable::shared().find(u"za")->regionCode, QStringLiteral("ZA"));
        // ISO 3166 leaves QQ to private use, so no country carries it.
        QVERIFY(!CountryTable::shared().find(u"QQ"));
        QVERIFY(!CountryTable::shared().find(u""));
    }
};

QTEST_GUILESS_MAIN(CountryTableTest)
#include "test_country_table.moc"
