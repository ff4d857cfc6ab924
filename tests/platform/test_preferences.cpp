/*
 * Exercises a preference store that answers reads from memory and saves to a JSON file later: on
 * the next turn of the event loop, on flush, or when the object goes away. Most tests write
 * through one instance and open a second on the same path, since only a fresh instance shows what
 * reached the disk. Others plant a file by hand first, to tell content that is set aside as
 * corrupt from a single value that merely reads as absent. Each test has its own temporary folder,
 * so they share no state.
 */
#include "platform/preferences.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>
#include <optional>

using namespace tavrin;

class PreferencesTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void roundTripOfEachTypeThroughTheFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("prefs.json");
        {
            // The block ends the first instance without a flush or a turn of the loop, so its
            // destruction has to save the pending values before the file is read again.
            Preferences prefs(path);
            prefs.setString("name", QStringLiteral("Zoë 👋"));
            prefs.setBool("flag", true);
            // This is 2^53 + 1, which a double cannot hold: a store that passed integers through
            // floating point would give back 9007199254740992.
            prefs.setInt("count", 9007199254740993LL);
            // Reads see the write at once, before it reaches the disk.
            QCOMPARE(prefs.getString("name"), QStringLiteral("Zoë 👋"));
            QCOMPARE(prefs.getInt("count"), 9007199254740993LL);
        }
        Preferences reread(path);
        QCOMPARE(reread.getString("name"), QStringLiteral("Zoë 👋"));
        QCOMPARE(reread.getBool("flag"), true);
        QCOMPARE(reread.getInt("count"), 9007199254740993LL);
        // A value of another type reads as absent.
        QCOMPARE(reread.getBool("name"), std::nullopt);
        QCOMPARE(reread.getString("missing"), std::nullopt);
        // In Qt's permission flags the mask 0x0077 covers group (0x0070) and others (0x0007), so
        // only the owner may have access to the file.
        QCOMPARE(QFile::permissions(path) & 0x0077, QFileDevice::Permissions());
    }

    void writesOfOneTurnLandInOneAtomicReplace() {
        QTemporaryDir dir;
        const QString path = dir.filePath("prefs.json");
        Preferences prefs(path);
        prefs.setAll({{"a", QStringLiteral("1")}, {"b", true}});
        QVERIFY(!QFile::exists(path)); // saved on the next turn of the loop
        // Waiting here runs the event loop, which lets the postponed save happen.
        QTRY_VERIFY(QFile::exists(path));
        // Only the file itself: no temporary file left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"prefs.json"});
        QCOMPARE(Preferences(path).getBool("b"), true);
    }

    void removeAllEmptiesMemoryAndFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("prefs.json");
        Preferences prefs(path);
        prefs.setInt("stampCounter", 5);
        // Puts the key on disk first, so that removeAll has a stored entry to clear and not just
        // one in memory.
        QVERIFY(prefs.flush());
        QVERIFY(prefs.removeAll());
        QVERIFY(!prefs.contains("stampCounter"));
        QVERIFY(!Preferences(path).contains("stampCounter"));
    }

    void corruptFileStartsEmptyAndIsKept() {
        QTemporaryDir dir;
        const QString path = dir.filePath("prefs.json");
        QFile bad(path);
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("{\"isLoggedIn\": tru");
        bad.close();
        Preferences prefs(path);
        QVERIFY(!prefs.contains("isLoggedIn"));
        const QStringList kept = QDir(dir.path()).entryList({"prefs.json.corrupt-*"}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        // Setting the bad file aside must leave the store usable: a new value is saved under the
        // original name and read back.
        prefs.setBool("isLoggedIn", false);
        QVERIFY(prefs.flush());
        QCOMPARE(Preferences(path).getBool("isLoggedIn"), false);
    }

    // Integers are read only within the signed 64-bit range; a value beyond it must not
    // wrap into another number, and leaves the rest of the file readable.
    void integerRange_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<std::optional<qint64>>("read");
        QTest::newRow("largest") << QByteArray("9223372036854775807")
                                 << std::optional<qint64>(std::numeric_limits<qint64>::max());
        QTest::newRow("smallest") << QByteArray("-9223372036854775808")
                                  << std::optional<qint64>(std::numeric_limits<qint64>::min());
        // One more than the largest signed value; a plain cast would wrap it to the smallest one.
        QTest::newRow("one above") << QByteArray("9223372036854775808") << std::optional<qint64>();
        // 2^64 - 1 still fits an unsigned 64-bit integer, but cast to signed it would read as -1.
        QTest::newRow("largest unsigned")
            << QByteArray("18446744073709551615") << std::optional<qint64>();
        // 2^64 fits no 64-bit integer at all, signed or unsigned.
        QTest::newRow("beyond unsigned")
            << QByteArray("18446744073709551616") << std::optional<qint64>();
        QTest::newRow("one below") << QByteArray("-9223372036854775809") << std::optional<qint64>();
    }
    void integerRange() {
        QFETCH(QByteArray, stored);
        QFETCH(std::optional<qint64>, read);
        QTemporaryDir dir;
        const QString path = dir.filePath("prefs.json");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"userName": "Ann", "stampCounter": )" + stored + "}");
        file.close();
        Preferences prefs(path);
        QCOMPARE(prefs.getInt("stampCounter"), read);
        QCOMPARE(prefs.getString("userName"), QStringLiteral("Ann"));
        // A number out of range is still valid JSON, so the file must not be treated as corrupt.
        QVERIFY(QDir(dir.path()).entryList({"prefs.json.corrupt-*"}, QDir::Files).isEmpty());
    }

    // A file nested far deeper than any stored value is set aside without being built.
    void deeplyNestedFileIsKeptAside() {
        QTemporaryDir dir;
        const QString path = dir.filePath("prefs.json");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The brackets balance, so the depth of 80000 is the only ground for refusing this file.
        // Building or freeing such a tree recursively could exhaust the stack.
        file.write(R"({"userName": "Ann", "features": )" + QByteArray(80000, '[') +
                   QByteArray(80000, ']') + "}");
        file.close();
        Preferences prefs(path);
        // The name stands before the nested part, yet it is absent too: a refused file is dropped
        // as a whole, not read up to the fault.
        QVERIFY(!prefs.contains("userName"));
        QCOMPARE(QDir(dir.path()).entryList({"prefs.json.corrupt-*"}, QDir::Files).size(), 1);
    }

    void failedWriteKeepsServingTheValue() {
        // A parent that is a file, not a folder: no one (not even root) can write there.
        QTemporaryDir dir;
        QFile blocker(dir.filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        Preferences prefs(dir.filePath("blocker/prefs.json"));
        prefs.setString("userName", "Ann");
        QVERIFY(!prefs.flush());
        // The failed save is reported by flush alone; the value in memory is not rolled back.
        QCOMPARE(prefs.getString("userName"), QStringLiteral("Ann"));
    }
};

QTEST_GUILESS_MAIN(PreferencesTest)
#include "test_preferences.moc"
