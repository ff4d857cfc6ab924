// The preference store killed in the middle of its writes: a child process saves new
// values in a loop and is killed with SIGKILL at a random moment, 200 times over. After
// each kill the file must parse and hold one whole generation of values (the last saved
// or a later one, never a mix, never an older one), and the key the child never touched
// must still be there.
#include "platform/preferences.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace tavrin;

namespace {

const QString kUnrelated = QStringLiteral("userEmail");

// What generation `n` writes: three keys that must always agree.
Preferences::Entries generation(qint64 n) {
    return {{QStringLiteral("stampCounter"), n},
            {QStringLiteral("ticketCounter"), n},
            // Long enough that a save takes more than one write() call.
            {QStringLiteral("programName"), QStringLiteral("generation %1 ").arg(n).repeated(400)}};
}

// The child: continues from what the file holds, saves generation after generation and
// reports each finished save with one byte on `done`. Never returns.
[[noreturn]] void writeForever(const QString& path, int done) {
    Preferences prefs(path);
    for (qint64 n = prefs.getInt(QStringLiteral("stampCounter")).value_or(0) + 1;; ++n) {
        prefs.setAll(generation(n));
        if (!prefs.flush()) ::_exit(3);
        const char byte = 1;
        if (::write(done, &byte, 1) != 1) ::_exit(4);
    }
}

} // namespace

class PreferencesKillTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void killedMidWriteKeepsOneWholeGeneration() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.json"));
        {
            Preferences prefs(path);
            prefs.setString(kUnrelated, QStringLiteral("ann@example.org"));
            QVERIFY(prefs.flush());
        }
        qint64 last = 0; // the generation the file held after the previous kill
        int advanced = 0;
        for (int round = 0; round < 200; ++round) {
            int pipe[2];
            QCOMPARE(::pipe(pipe), 0);
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                ::close(pipe[0]);
                writeForever(path, pipe[1]);
            }
            ::close(pipe[1]);
            // One save finished, so the child is in its loop; then a random moment inside
            // the next few saves (a save takes a fraction of a millisecond to a few).
            char byte = 0;
            const bool saved = ::read(pipe[0], &byte, 1) == 1;
            ::usleep(QRandomGenerator::global()->bounded(3000u));
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
            ::close(pipe[0]);
            QVERIFY2(saved, "the child never finished a save");
            QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

            Preferences reread(path);
            QVERIFY2(QDir(dir.path()).entryList({"*.corrupt-*"}, QDir::Files).isEmpty(),
                     qPrintable(QStringLiteral("unreadable after kill %1").arg(round)));
            const auto n = reread.getInt(QStringLiteral("stampCounter"));
            QVERIFY(n.has_value());
            QVERIFY2(*n > last, qPrintable(QStringLiteral("%1 after %2").arg(*n).arg(last)));
            QCOMPARE(reread.getInt(QStringLiteral("ticketCounter")), n);
            QCOMPARE(reread.getString(QStringLiteral("programName")),
                     std::get<QString>(generation(*n).back().second));
            QCOMPARE(reread.getString(kUnrelated), QStringLiteral("ann@example.org"));
            advanced += *n > last + 1 ? 1 : 0;
            last = *n;
        }
        // The kills did land between and inside saves, not only after the first one.
        QVERIFY2(advanced > 0, "every kill came right after the first save");
    }
};

QTEST_GUILESS_MAIN(PreferencesKillTest)
#include "test_preferences_kill.moc"
