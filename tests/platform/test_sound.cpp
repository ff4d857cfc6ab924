/*
 * Checks which player a new ring gets and that every request to play is announced. The choice is
 * tested as a static function of a busy list and a pool limit; the announcement is tested by
 * counting the signals of the shared SoundPlayer instance.
 */
#include "platform/sound.h"

#include <QSignalSpy>
#include <QtTest>

using namespace tavrin;

class SoundTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // A ring that is still sounding is never cut short while the file has a free player.
    void aNewPlayTakesAnIdleOrNewPlayer_data() {
        // One entry per existing player, the oldest first, true while it still sounds.
        QTest::addColumn<QList<bool>>("busy");
        QTest::addColumn<int>("maxVoices");
        // An index into busy. One equal to the length of busy means a new player: three busy ones
        // with a limit of 4 give 3.
        QTest::addColumn<int>("chosen");
        QTest::newRow("first play makes a player") << QList<bool>{} << 4 << 0;
        QTest::newRow("the one player is idle: reused") << QList<bool>{false} << 4 << 0;
        QTest::newRow("the one player rings: a second one") << QList<bool>{true} << 4 << 1;
        QTest::newRow("the oldest is idle again") << QList<bool>{false, true} << 4 << 0;
        QTest::newRow("first idle after busy ones")
            << QList<bool>{true, true, false, false} << 4 << 2;
        QTest::newRow("all busy, room for one more") << QList<bool>{true, true, true} << 4 << 3;
        QTest::newRow("all busy, pool full: the oldest restarts")
            << QList<bool>{true, true, true, true} << 4 << 0;
        QTest::newRow("pool of one restarts") << QList<bool>{true} << 1 << 0;
    }
    void aNewPlayTakesAnIdleOrNewPlayer() {
        QFETCH(QList<bool>, busy);
        QFETCH(int, maxVoices);
        QFETCH(int, chosen);
        QCOMPARE(SoundPlayer::chooseVoice(busy, maxVoices), chosen);
    }

    void twoQuickPlaysAreTwoRequests() {
        QSignalSpy rings(&SoundPlayer::instance(), &SoundPlayer::playRequested);
        const QString bell = QStringLiteral(":/assets/sounds/bicycle-bell_08.wav");
        SoundPlayer::instance().play(bell);
        SoundPlayer::instance().play(bell);
        // Compared without running the event loop, so the signal has to be emitted within play()
        // itself.
        QCOMPARE(rings.count(), 2);
        // A file that cannot be played is requested, and ignored, like any other.
        SoundPlayer::instance().play(QStringLiteral("/nonexistent/bell.wav"));
        // The spy counts on from the two plays above.
        QCOMPARE(rings.count(), 3);
    }
};

QTEST_MAIN(SoundTest)
#include "test_sound.moc"
