/*
 * Checks only that a Qt Test program builds and runs.
 */
#include <QtTest>

class SmokeTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void builds() { QVERIFY(true); }
};

QTEST_MAIN(SmokeTest)
#include "test_smoke.moc"
