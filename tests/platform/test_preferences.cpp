#include "platform/preferences.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tavrin;

class PreferencesTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void roundTripOfEachTypeThroughTheFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("prefs.json");
        {
            Preferences prefs(path);
            prefs.setString("name", QStringLiteral("Zoë 👋"));
            prefs.setBool("flag", true);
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
        QCOMPARE(QFile::permissions(path) & 0x0077, QFileDevice::Permissions());
    }

    void writesOfOneTurnLandInOneAtomicReplace() {
        QTemporaryDir dir;
        const QString path = dir.filePath("prefs.json");
        Preferences prefs(path);
        prefs.setAll({{"a", QStringLiteral("1")}, {"b", true}});
        QVERIFY(!QFile::exists(path)); // saved on the next turn of the loop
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
        prefs.setBool("isLoggedIn", false);
        QVERIFY(prefs.flush());
        QCOMPARE(Preferences(path).getBool("isLoggedIn"), false);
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
        QCOMPARE(prefs.getString("userName"), QStringLiteral("Ann"));
    }
};

QTEST_GUILESS_MAIN(PreferencesTest)
#include "test_preferences.moc"
