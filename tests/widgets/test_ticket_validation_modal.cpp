/*
 * Opens the ticket verdict dialog over a test window for a valid and an invalid ticket and checks
 * its texts, colour, animation and bell, then the ways it closes. Each test builds its own window
 * with an overlay host, calls showTicketValidationModal() and finds the dialog's parts by object
 * name in the overlay's content. The sound player is shared by the whole process, so a test that
 * counts rings starts its spy before it opens a dialog. Closing is awaited through a QPointer that
 * turns null once the overlay or its animation is deleted.
 */
#include "platform/lottie_view.h"
#include "platform/overlay/overlay_host.h"
#include "platform/sound.h"
#include "support/marking_translator.h"
#include "support/overlay_window.h"
#include "widgets/capture/ticket_validation_modal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace tavrin;

namespace {

QString text(Overlay* overlay, const char* name) {
    auto* label = overlay->content()->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<none>");
}

// Null when the dialog has no such button; showsTheVerdict() checks for that before it clicks.
QPushButton* okButton(Overlay* overlay) {
    return overlay->content()->findChild<QPushButton*>(QStringLiteral("dialogButton_OK"));
}

} // namespace

class TicketValidationModalTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void showsTheVerdict_data() {
        QTest::addColumn<bool>("isValid");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("animation");
        QTest::newRow("valid") << true << "Ticket Valid"
                               << "Valid Ticket! Access Granted."
                               << "The ticket is valid!"
                               << ":/assets/animations/success.json";
        QTest::newRow("invalid") << false << "Ticket Invalid"
                                 << "Invalid Ticket! Access Denied."
                                 << "This ticket is not recognized. Please try again."
                                 << ":/assets/animations/error.json";
    }
    void showsTheVerdict() {
        QFETCH(bool, isValid);
        QFETCH(QString, title);
        QFETCH(QString, verdict);
        QFETCH(QString, message);
        QFETCH(QString, animation);
        test::OverlayWindow w;
        // The bell is requested while the dialog is being shown, so the spy has to listen before
        // that call.
        QSignalSpy rings(&SoundPlayer::instance(), &SoundPlayer::playRequested);
        Overlay* overlay = showTicketValidationModal(w.screen, isValid);
        QVERIFY(overlay);
        auto* modal = qobject_cast<TicketValidationModal*>(overlay->content());
        QVERIFY(modal);
        QCOMPARE(modal->isValid(), isValid);
        QCOMPARE(text(overlay, "dialogTitle"), title);
        QCOMPARE(text(overlay, "ticketVerdict"), verdict);
        QCOMPARE(text(overlay, "dialogMessage"), message);
        QVERIFY(okButton(overlay));

        // The bell, for either outcome.
        QCOMPARE(rings.count(), 1);
        // The signal's first argument is the path of the sound.
        QCOMPARE(rings.at(0).at(0).toString(),
                 QStringLiteral(":/assets/sounds/bicycle-bell_08.wav"));

        auto* line = overlay->content()->findChild<QLabel*>(QStringLiteral("ticketVerdict"));
        QVERIFY(line->styleSheet().contains(QStringLiteral("font-weight: 700")));
        // The exact shade is left open: the verdict only has to be clearly green or clearly red,
        // judged by two channels.
        const QColor colour = line->palette().color(QPalette::WindowText);
        if (isValid)
            QVERIFY2(colour.green() > 120 && colour.red() < 100, qPrintable(colour.name()));
        else
            QVERIFY2(colour.red() > 160 && colour.green() < 100, qPrintable(colour.name()));

        // The chosen animation, at its own size, looping while the dialog is open, above the
        // verdict line, which stands above the message.
        QPointer<LottieView> view = modal->animation();
        // A QPointer, so that the end of the test can see the view deleted and not merely hidden.
        QVERIFY(view);
        QCOMPARE(view->property("animationPath").toString(), animation);
        QVERIFY(view->isLoaded());
        QCOMPARE(view->size(), view->sizeHint());
        QVERIFY(view->isPlaying());
        auto* body = overlay->content()->findChild<QLabel*>(QStringLiteral("dialogMessage"));
        QVERIFY(view->geometry().bottom() < line->geometry().top());
        QVERIFY(line->geometry().bottom() < body->geometry().top());
        // At least three further frames have to be drawn after this point, which a still picture
        // that only claims to play would not manage.
        const quint64 before = view->framesRendered();
        QTRY_VERIFY(view->framesRendered() > before + 2);
        QTest::mouseClick(okButton(overlay), Qt::LeftButton);
        // The deletion may come on a later turn of the event loop, hence the retrying check.
        QTRY_VERIFY(view.isNull());
        QCOMPARE(w.host->count(), 0);
    }

    // Under a catalogue every line of the verdict, and what a screen reader says of the
    // animation, comes translated.
    void verdictSpeaksTheTerminalsLanguage_data() {
        QTest::addColumn<bool>("isValid");
        QTest::addColumn<QStringList>("texts"); // title, verdict, message, animation's name
        QTest::newRow("valid") << true
                               << QStringList{"Ticket Valid", "Valid Ticket! Access Granted.",
                                              "The ticket is valid!", "Success animation"};
        QTest::newRow("invalid") << false
                                 << QStringList{"Ticket Invalid", "Invalid Ticket! Access Denied.",
                                                "This ticket is not recognized. Please try again.",
                                                "Error animation"};
    }
    void verdictSpeaksTheTerminalsLanguage() {
        QFETCH(bool, isValid);
        QFETCH(QStringList, texts);
        // The translator has to exist before the dialog is built, since the dialog's texts are
        // looked up while it is made.
        test::MarkingTranslator catalogue;
        // The expected strings go through the same marking as the translator's output, so a text
        // that skipped translation shows up as unmarked and fails.
        const auto marked = &test::MarkingTranslator::marked;
        test::OverlayWindow w;
        Overlay* overlay = showTicketValidationModal(w.screen, isValid);
        QVERIFY(overlay);
        auto* modal = qobject_cast<TicketValidationModal*>(overlay->content());
        QCOMPARE(text(overlay, "dialogTitle"), marked(texts[0]));
        QCOMPARE(text(overlay, "ticketVerdict"), marked(texts[1]));
        QCOMPARE(text(overlay, "dialogMessage"), marked(texts[2]));
        QCOMPARE(modal->animation()->accessibleName(), marked(texts[3]));
        QCOMPARE(modal->findChild<QPushButton*>()->text(), marked(QStringLiteral("OK")));
    }

    void nothingAboutExpiryOrEntriesIsShown() {
        test::OverlayWindow w;
        // The first dialog is still open when the second one is shown, so this also reads the
        // labels of a stacked dialog.
        for (const bool isValid : {true, false}) {
            Overlay* overlay = showTicketValidationModal(w.screen, isValid);
            for (const QLabel* label : overlay->content()->findChildren<QLabel*>()) {
                // Word fragments without their first letter cover several forms at once: "xpire"
                // finds "Expires" and "expired", and "ntr" below finds "entry" and "entries".
                QVERIFY(!label->text().contains(QStringLiteral("xpire"), Qt::CaseInsensitive));
                QVERIFY(!label->text().contains(QStringLiteral("ntr"), Qt::CaseInsensitive));
            }
        }
    }

    void closesByOkBarrierOrEscape_data() {
        QTest::addColumn<bool>("isValid");
        QTest::addColumn<QString>("how");
        // Two verdicts times three ways to close give six rows, named like "valid by ok".
        for (const bool isValid : {true, false})
            for (const char* how : {"ok", "barrier", "escape"})
                QTest::addRow("%s by %s", isValid ? "valid" : "invalid", how)
                    << isValid << QString::fromLatin1(how);
    }
    void closesByOkBarrierOrEscape() {
        QFETCH(bool, isValid);
        QFETCH(QString, how);
        test::OverlayWindow w;
        // A field on the screen behind the dialog, whose text has to survive each way of closing.
        auto* field = new QLineEdit(w.screen);
        field->setText(QStringLiteral("JAZZ"));
        QPointer<Overlay> overlay = showTicketValidationModal(w.screen, isValid);
        QVERIFY(overlay);
        // The barrier click goes to (5, 5) of the overlay, a corner the dialog's box does not
        // reach. Escape is sent to whatever has the focus, so it works only if the dialog took the
        // focus when it opened.
        if (how == QLatin1String("ok"))
            QTest::mouseClick(okButton(overlay), Qt::LeftButton);
        else if (how == QLatin1String("barrier"))
            QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(overlay.isNull());
        QCOMPARE(w.host->count(), 0);
        QCOMPARE(field->text(), QStringLiteral("JAZZ"));
    }

    // A second verdict goes on top of the first instead of replacing it, and both ring. One Escape
    // closes just the upper one, and the first becomes the top again.
    void verdictsStackAndEachRings() {
        test::OverlayWindow w;
        QSignalSpy rings(&SoundPlayer::instance(), &SoundPlayer::playRequested);
        QPointer<Overlay> first = showTicketValidationModal(w.screen, true);
        QPointer<Overlay> second = showTicketValidationModal(w.screen, false);
        QCOMPARE(rings.count(), 2);
        QCOMPARE(w.host->count(), 2);
        QCOMPARE(w.host->top(), second.data());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(second.isNull());
        QCOMPARE(w.host->top(), first.data());
    }

    void noWindowHostShowsNothing() {
        QWidget loose;
        // A widget whose window has no overlay host gets no dialog, and the caller gets null.
        QCOMPARE(showTicketValidationModal(&loose, true), nullptr);
    }
};

QTEST_MAIN(TicketValidationModalTest)
#include "test_ticket_validation_modal.moc"
