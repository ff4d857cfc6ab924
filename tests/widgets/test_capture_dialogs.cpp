/*
 * Opens the error, goal progress and goal reached dialogs through the functions the screens call,
 * then checks their words, widgets, sound and ways of closing. Each test builds its own window, so
 * the host's overlay count starts at zero, and finds the dialog's parts by object name. A function
 * ending in _data supplies the rows for the test of the same name. A closed dialog may be deleted
 * only later, so the tests hold it in a QPointer and wait for that to become null.
 */
#include "platform/lottie_view.h"
#include "platform/overlay/overlay_host.h"
#include "platform/sound.h"
#include "support/marking_translator.h"
#include "support/overlay_window.h"
#include "widgets/capture/error_dialog.h"
#include "widgets/capture/goal_progress_modal.h"
#include "widgets/capture/goal_reached_modal.h"
#include "widgets/capture/modal_utils.h"

#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QSoundEffect>
#include <QtTest>

#include <memory>

using namespace tavrin;

namespace {

// A window with an overlay host and a plain screen with one field, as the app has.
struct Window : test::OverlayWindow {
    // The base class is built first, so `screen` already exists when it becomes the field's parent
    // and owner. The closing test looks for this text again to see that the screen kept its
    // content.
    QLineEdit* field = new QLineEdit(screen);
    Window() { field->setText(QStringLiteral("1234")); }
};

// Lets one data row name the dialog to open, so that the same test body runs for all three.
enum class Kind { Error, Progress, Reached };

// The numbers are fixed because the language test expects them: 7 of 10 gives both "7 / 10 points"
// and "70 %" there.
Overlay* open(Kind kind, QWidget* context) {
    switch (kind) {
    case Kind::Error:
        return showErrorDialog(context, QStringLiteral("Failed to capture customer points."));
    case Kind::Progress:
        return showGoalProgressDialog(context, 7, 10);
    case Kind::Reached:
        return showGoalReachedDialog(context, 10, 10);
    }
    // Reached only by a value outside the enumerators; a new kind needs its own case above.
    return nullptr;
}

QString text(Overlay* overlay, const char* name) {
    auto* label = overlay->content()->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<none>");
}

// Null when the dialog has no such button, so a test that clicks it relies on its being there.
QPushButton* okButton(Overlay* overlay) {
    return overlay->content()->findChild<QPushButton*>(QStringLiteral("dialogButton_OK"));
}

} // namespace

// The macro specialises a Qt template, so it stands outside every namespace. It lets Kind travel
// through the test data as a column type.
Q_DECLARE_METATYPE(Kind)

class CaptureDialogsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void errorDialogShowsTheMessageAsPlainText_data() {
        QTest::addColumn<QString>("message");
        QTest::newRow("holder text") << QStringLiteral("Please select program on the menu.");
        // A null QString and an empty one compare equal, so the label may give back either.
        QTest::newRow("empty") << QString();
        QTest::newRow("markup stays text") << QStringLiteral("<b>bold</b> & <img src=x>");
    }
    void errorDialogShowsTheMessageAsPlainText() {
        QFETCH(QString, message);
        Window w;
        Overlay* overlay = showErrorDialog(w.screen, message);
        QVERIFY(overlay);
        QCOMPARE(w.host->count(), 1);
        QVERIFY(qobject_cast<ErrorDialog*>(overlay->content()));
        QCOMPARE(text(overlay, "dialogTitle"), QStringLiteral("Error!"));
        auto* label = overlay->content()->findChild<QLabel*>(QStringLiteral("dialogMessage"));
        QCOMPARE(label->text(), message);
        // The format needs its own check: text() returns the string as it was set, even when the
        // label would draw it as markup.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(okButton(overlay));
    }

    // The bar counts in thousandths of the goal and stays between 0 and 1000, while the line shows
    // the numbers as they came. So 7 of 10 gives 700, and 12 of 10 gives a full bar beside "12 /
    // 10 points".
    void goalProgressFillsTheBarToBalanceOverGoal_data() {
        QTest::addColumn<qint64>("balance");
        QTest::addColumn<qint64>("goal");
        QTest::addColumn<int>("barValue");
        QTest::addColumn<QString>("line");
        QTest::newRow("7 of 10") << qint64(7) << qint64(10) << 700
                                 << QStringLiteral("7 / 10 points");
        QTest::newRow("beyond the goal")
            << qint64(12) << qint64(10) << 1000 << QStringLiteral("12 / 10 points");
        QTest::newRow("at the goal")
            << qint64(10) << qint64(10) << 1000 << QStringLiteral("10 / 10 points");
        QTest::newRow("nothing yet")
            << qint64(0) << qint64(10) << 0 << QStringLiteral("0 / 10 points");
        QTest::newRow("negative balance")
            << qint64(-3) << qint64(10) << 0 << QStringLiteral("-3 / 10 points");
        // The exact share is 333.3 thousandths, which the bar holds as the whole number 333.
        QTest::newRow("one third")
            << qint64(1) << qint64(3) << 333 << QStringLiteral("1 / 3 points");
        // A goal of zero allows no division, so this row and the next two expect a full bar
        // whenever the goal is not positive, whatever the balance.
        QTest::newRow("goal 0 counts as reached")
            << qint64(5) << qint64(0) << 1000 << QStringLiteral("5 / 0 points");
        QTest::newRow("goal 0, balance 0")
            << qint64(0) << qint64(0) << 1000 << QStringLiteral("0 / 0 points");
        QTest::newRow("negative goal")
            << qint64(5) << qint64(-2) << 1000 << QStringLiteral("5 / -2 points");
        // Both numbers exceed the largest signed 32-bit value, 2147483647, so narrowing either on
        // its way to the bar or the line would show here.
        QTest::newRow("large numbers") << qint64(4000000000) << qint64(8000000000) << 500
                                       << QStringLiteral("4000000000 / 8000000000 points");
    }
    void goalProgressFillsTheBarToBalanceOverGoal() {
        QFETCH(qint64, balance);
        QFETCH(qint64, goal);
        QFETCH(int, barValue);
        QFETCH(QString, line);
        Window w;
        Overlay* overlay = showGoalProgressDialog(w.screen, balance, goal);
        QVERIFY(qobject_cast<GoalProgressModal*>(overlay->content()));
        QCOMPARE(text(overlay, "dialogTitle"), QStringLiteral("Points Captured!"));
        QCOMPARE(text(overlay, "dialogMessage"),
                 QStringLiteral("Customer points successfully saved."));
        auto* bar = overlay->content()->findChild<QProgressBar*>(QStringLiteral("goalProgressBar"));
        QVERIFY(bar);
        QCOMPARE(bar->minimum(), 0);
        // The rows' bar values assume a full bar of 1000; a different kBarMaximum would need new
        // values there.
        QCOMPARE(bar->maximum(), GoalProgressModal::kBarMaximum);
        QCOMPARE(bar->value(), barValue);
        QCOMPARE(text(overlay, "goalPointsLine"), line);
        auto* points = overlay->content()->findChild<QLabel*>(QStringLiteral("goalPointsLine"));
        // This looks for the exact spelling in the style sheet, so bold set through the font or
        // written as "bold" would fail.
        QVERIFY(points->styleSheet().contains(QStringLiteral("font-weight: 700")));
    }

    void goalReachedShowsAnimationAndGreenLines() {
        Window w;
        Overlay* overlay = showGoalReachedDialog(w.screen, 10, 10);
        auto* modal = qobject_cast<GoalReachedModal*>(overlay->content());
        QVERIFY(modal);
        QCOMPARE(text(overlay, "dialogTitle"), QStringLiteral("Goal Reached!"));
        QCOMPARE(text(overlay, "goalReachedMessage"),
                 QStringLiteral("Congratulations! Customer has reached their goal!"));
        QCOMPARE(text(overlay, "goalPointsLine"), QStringLiteral("10 / 10 points"));
        const auto* congratulation =
            overlay->content()->findChild<QLabel*>(QStringLiteral("goalReachedMessage"));
        const auto* points =
            overlay->content()->findChild<QLabel*>(QStringLiteral("goalPointsLine"));
        QVERIFY(congratulation->styleSheet().contains(QStringLiteral("font-weight: 700")));
        // Both lines in the same green, the points line under the congratulation.
        const QColor green = congratulation->palette().color(QPalette::WindowText);
        // Wide limits accept any clearly green shade; the next comparison then requires exactly
        // the same shade on both lines.
        QVERIFY2(green.green() > 120 && green.red() < 100 && green.blue() < 120,
                 qPrintable(green.name()));
        QCOMPARE(points->palette().color(QPalette::WindowText), green);
        // geometry() is relative to the parent widget, so this comparison of positions holds only
        // while both labels share one parent.
        QVERIFY(points->geometry().top() > congratulation->geometry().bottom());

        QVERIFY(QFile::exists(GoalReachedModal::kAnimationPath));
        // Guarded, because the dialog's closing deletes the view and the end of this test checks
        // for exactly that; a plain pointer would dangle.
        QPointer<LottieView> animation = modal->animation();
        QVERIFY(animation);
        QVERIFY(animation->isLoaded());
        QVERIFY(animation->isPlaying());
        QVERIFY(animation->geometry().bottom() < congratulation->geometry().top());
        const quint64 before = animation->framesRendered();
        // Needs at least three further frames after the sample, so a single repaint does not pass
        // for a playing animation.
        QTRY_VERIFY(animation->framesRendered() > before + 2);
        // Closed: the animation goes with the dialog.
        QTest::mouseClick(okButton(overlay), Qt::LeftButton);
        QTRY_VERIFY(animation.isNull());
    }

    // Under a catalogue each dialog's own words come translated, its numbers filled in; the
    // message a screen hands the error dialog is shown as it comes.
    void dialogsSpeakTheTerminalsLanguage_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message"); // the dialog's message line
        QTest::addColumn<QString>("points");
        QTest::newRow("error") << Kind::Error << QStringLiteral("«Error!»")
                               << QStringLiteral("Failed to capture customer points.")
                               << QStringLiteral("<none>");
        QTest::newRow("progress") << Kind::Progress << QStringLiteral("«Points Captured!»")
                                  << QStringLiteral("«Customer points successfully saved.»")
                                  << QStringLiteral("«7 / 10 points»");
        QTest::newRow("reached") << Kind::Reached << QStringLiteral("«Goal Reached!»")
                                 << QStringLiteral(
                                        "«Congratulations! Customer has reached their goal!»")
                                 << QStringLiteral("«10 / 10 points»");
    }
    void dialogsSpeakTheTerminalsLanguage() {
        QFETCH(Kind, kind);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QString, points);
        // Created before the window and the dialog, so that it is there when their words are
        // looked up; as the first local it is also destroyed last.
        test::MarkingTranslator catalogue;
        Window w;
        Overlay* overlay = open(kind, w.screen);
        QCOMPARE(text(overlay, "dialogTitle"), title);
        QCOMPARE(overlay->content()->accessibleName(), title);
        // The goal reached dialog keeps its message under a name of its own, so the lookup depends
        // on the kind.
        QCOMPARE(text(overlay, kind == Kind::Reached ? "goalReachedMessage" : "dialogMessage"),
                 message);
        QCOMPARE(text(overlay, "goalPointsLine"), points);
        const auto buttons = overlay->content()->findChildren<QPushButton*>();
        // Exactly one button, which also makes first() below valid and surely the OK button.
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.first()->text(), QStringLiteral("«OK»"));
        QCOMPARE(buttons.first()->accessibleName(), QStringLiteral("«OK»"));
        // Skipped for a dialog without a bar. With 7 of 10 from open(), the description must read
        // 70 %.
        if (auto* bar = overlay->content()->findChild<QProgressBar*>()) {
            QCOMPARE(bar->accessibleName(), QStringLiteral("«Progress towards the goal»"));
            QCOMPARE(bar->accessibleDescription(), QStringLiteral("«70 %»"));
        }
    }

    void onlyTheGoalReachedDialogRingsTheBellOnce() {
        Window w;
        // The spy counts requests to play, not sound heard, so the test also works without an
        // audio output. It is set up before the first dialog opens, so that no early request is
        // missed.
        QSignalSpy rings(&SoundPlayer::instance(), &SoundPlayer::playRequested);
        showErrorDialog(w.screen, QStringLiteral("x"));
        showGoalProgressDialog(w.screen, 7, 10);
        QCOMPARE(rings.count(), 0);
        showGoalReachedDialog(w.screen, 10, 10);
        QCOMPARE(rings.count(), 1);
        QCOMPARE(rings.at(0).at(0).toString(),
                 QStringLiteral(":/assets/sounds/bicycle-bell_08.wav"));
        // A balance beyond the goal rings too, and each opening rings anew: the count goes from 1
        // to 2.
        showGoalReachedDialog(w.screen, 11, 10);
        QCOMPARE(rings.count(), 2);
        // None of the four was closed, so all are still stacked on the host.
        QCOMPARE(w.host->count(), 4);
    }

    void aSoundThatCannotBePlayedChangesNothing() {
        Window w;
        // Two ways to fail: a file missing on disk and a missing resource. The resource path given
        // as ":/" is looked for below under its "qrc:/" address.
        SoundPlayer::instance().play(QStringLiteral("/nonexistent/bell.wav"));
        SoundPlayer::instance().play(QStringLiteral(":/no/such/resource.wav"));
        Overlay* overlay = showGoalReachedDialog(w.screen, 3, 3);
        // Each player of the two has given up on its file (on a machine without an audio
        // output none is made, and nothing is left to fail).
        const QList<QUrl> unplayable{QUrl::fromLocalFile(QStringLiteral("/nonexistent/bell.wav")),
                                     QUrl(QStringLiteral("qrc:/no/such/resource.wav"))};
        // Sound files load in the background, so the macro calls the lambda again until no player
        // for these two sources has a status other than Error. Players for other sources, such as
        // the bell, are passed over.
        QTRY_VERIFY([&] {
            for (const QSoundEffect* player : SoundPlayer::instance().findChildren<QSoundEffect*>())
                if (unplayable.contains(player->source()) &&
                    player->status() != QSoundEffect::Error)
                    return false;
            return true;
        }());
        QVERIFY(overlay->isVisible());
        QCOMPARE(w.host->count(), 1);
    }

    void eachDialogClosesByOkBarrierOrEscape_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("how");
        // Three dialogs by three ways of closing give nine rows, with names such as "error by
        // barrier".
        for (auto [kind, name] :
             {std::pair{Kind::Error, "error"}, std::pair{Kind::Progress, "progress"},
              std::pair{Kind::Reached, "reached"}}) {
            for (const char* how : {"ok", "barrier", "escape"})
                QTest::addRow("%s by %s", name, how) << kind << QString::fromLatin1(how);
        }
    }
    void eachDialogClosesByOkBarrierOrEscape() {
        QFETCH(Kind, kind);
        QFETCH(QString, how);
        Window w;
        QPointer<Overlay> overlay = open(kind, w.screen);
        QVERIFY(overlay);
        QCOMPARE(w.host->count(), 1);
        // Modal: the screen's field cannot be reached while it is open.
        QCOMPARE(w.window.childAt(w.field->mapTo(&w.window, QPoint(2, 2))), overlay.data());
        if (how == QLatin1String("ok")) {
            QTest::mouseClick(okButton(overlay), Qt::LeftButton);
        } else if (how == QLatin1String("barrier")) {
            // A point near the overlay's corner, away from the dialog's content, so the click
            // lands on the barrier.
            QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));
        } else {
            // The key goes to whatever has the focus, not straight to the overlay, so Escape must
            // work from where a user's typing would arrive.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        QTRY_VERIFY(overlay.isNull());
        QCOMPARE(w.host->count(), 0);
        QCOMPARE(w.field->text(), QStringLiteral("1234")); // the screen underneath, unchanged
        QVERIFY(w.screen->isVisible());
    }

    void dialogsStackAndCloseOneByOne() {
        Window w;
        QPointer<Overlay> first = showErrorDialog(w.screen, QStringLiteral("first"));
        QPointer<Overlay> second = showGoalProgressDialog(w.screen, 1, 10);
        QCOMPARE(w.host->count(), 2);
        QCOMPARE(w.host->top(), second.data());
        // Closing the upper dialog must leave the lower one alive and on top.
        QTest::mouseClick(okButton(second), Qt::LeftButton);
        QTRY_VERIFY(second.isNull());
        QVERIFY(first);
        QCOMPARE(w.host->top(), first.data());
        // Escape is sent to the current focus again, so after the upper dialog has gone, the key
        // must find its way to the lower one.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(first.isNull());
    }

    void openersReturnAtOnceAndDialogsLeaveWithTheScreen() {
        Window w;
        QPointer<Overlay> overlay = showGoalReachedDialog(w.screen, 10, 10);
        QVERIFY(overlay && overlay->isVisible()); // returned while the dialog is open
        // takeCentralWidget hands ownership to the caller, so deleting the screen here is right,
        // and `w.screen` must not be used afterwards. The window stays, so the dialog has to go
        // because of the screen's end alone.
        delete w.window.takeCentralWidget();
        QTRY_VERIFY(overlay.isNull());
        // No window host: nothing is shown and nothing breaks.
        QWidget loose;
        // The opener returns null here, so its callers must not assume that they get an overlay.
        QCOMPARE(showErrorDialog(&loose, QStringLiteral("x")), nullptr);
    }
};

QTEST_MAIN(CaptureDialogsTest)
#include "test_capture_dialogs.moc"
