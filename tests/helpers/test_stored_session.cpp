/*
 * Tests how a stored session is read back, at two levels. featureMapFromStored turns stored JSON
 * text into a map of integers and is called with the text directly. getUserProfileAndProgramData
 * assembles profile, program and event from separate preference keys, so those tests first write
 * keys into a fresh TestStores. At both levels unusable input shrinks the result to a 0, an empty
 * map or an absent part instead of raising an error.
 */
#include "helpers/utils.h"
#include "support/test_env.h"

#include <QtTest>

using namespace tavrin;

class StoredSessionTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void featureMapConversion_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<qint64>("value");
        QTest::newRow("integer kept") << R"({"k": 3})" << qint64(3);
        QTest::newRow("negative integer") << R"({"k": -4})" << qint64(-4);
        QTest::newRow("text of digits parsed") << R"({"k": "3"})" << qint64(3);
        // 3.0 equals a whole number but is written as a real one, so it reads as 0, unlike the
        // text "3".
        QTest::newRow("real number") << R"({"k": 3.0})" << qint64(0);
        QTest::newRow("letters") << R"({"k": "abc"})" << qint64(0);
        QTest::newRow("boolean") << R"({"k": true})" << qint64(0);
        QTest::newRow("null") << R"({"k": null})" << qint64(0);
        QTest::newRow("nested object") << R"({"k": {"a": 1}})" << qint64(0);
        // Twenty digits exceed the qint64 maximum of 9223372036854775807; the value becomes 0 and
        // is neither clamped nor wrapped.
        QTest::newRow("too large") << R"({"k": 99999999999999999999})" << qint64(0);
    }
    void featureMapConversion() {
        QFETCH(QString, stored);
        QFETCH(qint64, value);
        // at() needs the key to be there, so the rows expecting 0 also show that an unusable
        // member stays in the map.
        QCOMPARE(featureMapFromStored(stored).at("k"), value);
    }

    // Whatever else a token's claim held grants nothing, and never fails the read.
    void nonObjectGrantsNothing_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("array") << "[1]";
        QTest::newRow("null text") << "null";
        QTest::newRow("not json") << "{oops";
        QTest::newRow("number") << "3";
    }
    void nonObjectGrantsNothing() {
        QFETCH(QString, stored);
        QVERIFY(featureMapFromStored(stored).empty());
    }

    // A tampered store can nest a member far beyond any real feature map: that member
    // reads as 0 and the others keep their values; deep text that is no object grants nothing.
    void deeplyNestedMemberReadsAsZero() {
        for (const char open : {'[', '{'}) {
            // The brackets are balanced, 80000 opened and 80000 closed, so the depth is the one
            // thing wrong with the text.
            const QString deep =
                open == '[' ? QString(80000, u'[') + QString(80000, u']')
                            : QString("{\"a\":").repeated(80000) + "1" + QString(80000, u'}');
            const FeatureMap map = featureMapFromStored(R"({"lll": 1, "eal": )" + deep + "}");
            QCOMPARE(map.at("lll"), 1);
            QCOMPARE(map.at("eal"), 0);
        }
        QVERIFY(featureMapFromStored(QString(80000, u'[') + QString(80000, u']')).empty());
    }

    // Having no stored text is a case apart from having unreadable text, though both end in the
    // same empty map.
    void absentMapReadsAsEmpty() { QVERIFY(featureMapFromStored(std::nullopt).empty()); }

    void nothingStoredGivesNothing() {
        test::TestStores stores;
        QVERIFY(!SharedPrefsUtils::getUserProfileAndProgramData());
    }

    void onlyProgramStored() {
        test::TestStores stores;
        stores.prefs().setAll(
            {{"programId", QStringLiteral("p1")}, {"programName", QStringLiteral("Coffee")}});
        const auto data = SharedPrefsUtils::getUserProfileAndProgramData();
        // One complete part is enough for a result; the missing parts are empty members, to be
        // tested before use.
        QVERIFY(data);
        QVERIFY(!data->profile);
        QVERIFY(!data->event);
        QCOMPARE(data->program->id, QStringLiteral("p1"));
        QCOMPARE(data->program->name, QStringLiteral("Coffee"));
    }

    void profileNeedsUserIdAndEventNeedsName() {
        test::TestStores stores;
        stores.prefs().setAll({{"userName", QStringLiteral("Ann")},
                               {"userEmail", QStringLiteral("ann@example.com")},
                               {"organizationId", qint64(42)},
                               {"eventId", QStringLiteral("e1")}});
        // Two incomplete groups of keys give no result at all, not a result with empty parts.
        QVERIFY(!SharedPrefsUtils::getUserProfileAndProgramData()); // no userId, no eventName
        // Adding the one missing key completes the profile, while the event, still without a name,
        // stays absent.
        stores.prefs().setString("userId", "u1");
        const auto data = SharedPrefsUtils::getUserProfileAndProgramData();
        QVERIFY(data && data->profile);
        QVERIFY(!data->event);
        QCOMPARE(data->profile->organizationId, 42);
    }

    void profileCarriesFlagsAndMaps() {
        test::TestStores stores;
        stores.prefs().setAll({{"userName", QStringLiteral("Ann")},
                               {"userId", QStringLiteral("u1")},
                               {"userEmail", QStringLiteral("ann@example.com")},
                               {"organizationId", qint64(7)},
                               {"isSuperAdmin", true},
                               {"isAdmin", false},
                               {"features", QStringLiteral(R"({"lll": "2", "eal": 1.0})")}});
        // Copies the profile out, so it outlives the temporary result. No permissions key was
        // written, which has to read as an empty map.
        const auto profile = SharedPrefsUtils::getUserProfileAndProgramData()->profile;
        QVERIFY(profile->isSuperAdmin);
        QVERIFY(!profile->isAdmin);
        QCOMPARE(profile->features.at("lll"), 2);
        QCOMPARE(profile->features.at("eal"), 0);
        QVERIFY(profile->permissions.empty());
    }

    // A session whose token carried a list for its permissions is a session with none,
    // not one that fails every read until the next logout.
    void nonObjectMapStillReadsTheSession() {
        test::TestStores stores;
        stores.prefs().setAll({{"userName", QStringLiteral("Ann")},
                               {"userId", QStringLiteral("u1")},
                               {"userEmail", QStringLiteral("ann@example.com")},
                               {"organizationId", qint64(7)},
                               {"programId", QStringLiteral("p1")},
                               {"programName", QStringLiteral("Coffee")},
                               {"features", QStringLiteral(R"({"lll": 1})")},
                               {"permissions", QStringLiteral("[]")}});
        const auto data = SharedPrefsUtils::getUserProfileAndProgramData();
        QVERIFY(data && data->profile && data->program);
        // features keeps its value beside the unusable permissions, so one bad map does not blank
        // the other.
        QCOMPARE(data->profile->features.at("lll"), 1);
        QVERIFY(data->profile->permissions.empty());
    }
};

QTEST_GUILESS_MAIN(StoredSessionTest)
#include "test_stored_session.moc"
