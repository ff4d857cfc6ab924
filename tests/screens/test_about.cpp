/*
 * Drives the About screen in a whole application made by the harness: each test opens "/about"
 * through the router and looks the widgets up by object name or through the page's accessors.
 * Covered are the texts, the scrolling in a low window, the backend line, the full screen mode and
 * the rating button. Where that button is clicked, a recorder is first registered as handler of
 * the appstream scheme, so that a request ends in a list instead of on the desktop. The last test
 * also replaces the XDG directories, which decide whether the click asks for anything.
 */
#include "platform/overlay/overlay_host.h"
#include "screens/about.h"
#include "support/app_harness.h"
#include "support/settle.h"
#include "widgets/button.h"
#include "widgets/drawer.h"
#include "widgets/drawer_tile.h"
#include "widgets/navbar.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace tavrin;

namespace {

// Stands for the desktop's handler of an address scheme.
class UrlRecorder : public QObject {
    Q_OBJECT
  public:
    // Kept as a list, so that a comparison also catches a second request from one click.
    QList<QUrl> opened;
  public Q_SLOTS:
    // setUrlHandler() is given this method by name and calls it through the meta-object, so it has
    // to stay a slot called "open".
    void open(const QUrl& url) { opened.append(url); }
};

} // namespace

class AboutTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { TavrinApp::applyTheme(); }

    void showsTheTextsAndTheRatingButton() {
        test::AppHarness root(std::nullopt, TavrinApp::initialSize);
        QVERIFY(root.router().replaceWith(QStringLiteral("/about")));
        auto* about = qobject_cast<AboutPage*>(root.router().currentScreen());
        QVERIFY(about);
        QCOMPARE(about->navbar()->title(), QStringLiteral("About Us"));
        QCOMPARE(about->currentPage(), QStringLiteral("About"));
        QCOMPARE(about->findChild<QLabel*>(QStringLiteral("aboutHeading"))->text(),
                 QStringLiteral("About Us"));
        QCOMPARE(about->findChild<QLabel*>(QStringLiteral("aboutParagraph1"))->text(),
                 QStringLiteral(
                     "We connect great products and services with the masses, bringing a sense of "
                     "nostalgia and appreciation for great service."));
        QCOMPARE(about->findChild<QLabel*>(QStringLiteral("aboutParagraph2"))->text(),
                 QStringLiteral(
                     "Our simple rewards system helps businesses celebrate their loyal customers, "
                     "enhancing the shopping experience and encouraging lasting connections."));
        QCOMPARE(about->rateButton()->text(), QStringLiteral("Rate Us on App Store"));
        QVERIFY(!about->rateButton()->icon().isNull());

        // Rating leaves the screen as it is: no navigation, no dialog. (The desktop's own
        // handler stays out of the test.)
        UrlRecorder desktop;
        QDesktopServices::setUrlHandler(QStringLiteral("appstream"), &desktop, "open");
        // The registration holds for the whole process, and a failing check returns early, so a
        // guard removes it. Declared after the recorder, the guard runs before the recorder is
        // destroyed, and no handler is left pointing at a dead object.
        const auto unset =
            qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("appstream")); });
        // Created after "/about" has been opened, so that opening it does not count as a
        // replacement.
        QSignalSpy replaced(&root.router(), &Router::screenReplaced);
        QTest::mouseClick(about->rateButton(), Qt::LeftButton);
        QVERIFY(test::waitUntilSettled({})); // what the click posted has run
        QCOMPARE(replaced.count(), 0);
        QVERIFY(!root.overlays().top());

        // "About" in its own drawer is highlighted and does nothing.
        about->openDrawer();
        QVERIFY(about->drawer()->tile(QStringLiteral("About"))->isSelected());
        QTest::mouseClick(about->drawer()->tile(QStringLiteral("About")), Qt::LeftButton);
        QVERIFY(test::waitUntilSettled({})); // what the click posted has run
        QCOMPARE(replaced.count(), 0);
        QVERIFY(about->isDrawerOpen());
    }

    void columnScrollsWhenTheWindowIsLow_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("1280x800") << QSize(1280, 800) << false;
        QTest::newRow("360x480") << QSize(360, 480) << true;
    }

    void columnScrollsWhenTheWindowIsLow() {
        QFETCH(QSize, window);
        QFETCH(bool, scrolls);
        test::AppHarness root(std::nullopt, window);
        QVERIFY(root.router().replaceWith(QStringLiteral("/about")));
        auto* scroll =
            root.router().currentScreen()->findChild<QScrollArea*>(QStringLiteral("aboutScroll"));
        QVERIFY(scroll);
        QCoreApplication::processEvents();
        // The range follows from the layout, which may still be pending here, hence the retry. A
        // maximum above 0 means that the column is taller than its viewport.
        QTRY_COMPARE(scroll->verticalScrollBar()->maximum() > 0, scrolls);
        // Scrolled to the end, the rating button is in view.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        auto* rate =
            root.router().currentScreen()->findChild<Button*>(QStringLiteral("rateUsButton"));
        // Mapped after scrolling, since the position in the viewport moves with the scroll bar. In
        // the large window the maximum is 0, setValue() moves nothing, and the same check says
        // that the button is in view from the start.
        const QRect inViewport(rate->mapTo(scroll->viewport(), QPoint(0, 0)), rate->size());
        QVERIFY(scroll->viewport()->rect().contains(inViewport));
    }

    // The origin the terminal was started with, below everything else and smaller than the
    // paragraphs; in a low window it is reached by scrolling to the end.
    void namesTheBackendAtTheBottom_data() {
        QTest::addColumn<QSize>("window");
        QTest::newRow("1280x800") << QSize(1280, 800);
        QTest::newRow("360x480") << QSize(360, 480);
    }

    void namesTheBackendAtTheBottom() {
        QFETCH(QSize, window);
        test::AppHarness root(std::nullopt, window,
                              QStringLiteral("https://backend.example.net:8443"));
        QVERIFY(root.router().replaceWith(QStringLiteral("/about")));
        auto* screen = root.router().currentScreen();
        auto* line = screen->findChild<QLabel*>(QStringLiteral("aboutBackend"));
        QVERIFY(line);
        QCOMPARE(line->text(), QStringLiteral("Backend: https://backend.example.net:8443"));
        auto* paragraph = screen->findChild<QLabel*>(QStringLiteral("aboutParagraph2"));
        QVERIFY(line->font().pixelSize() < paragraph->font().pixelSize());

        auto* scroll = screen->findChild<QScrollArea*>(QStringLiteral("aboutScroll"));
        QCoreApplication::processEvents();
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        auto* rate = screen->findChild<Button*>(QStringLiteral("rateUsButton"));
        // Both rectangles are taken in viewport coordinates at the same scroll position, so they
        // can be compared with each other and with the viewport's own rectangle.
        const QRect lineRect(line->mapTo(scroll->viewport(), QPoint(0, 0)), line->size());
        const QRect rateRect(rate->mapTo(scroll->viewport(), QPoint(0, 0)), rate->size());
        QVERIFY(lineRect.top() >= rateRect.bottom());
        QVERIFY(scroll->viewport()->rect().contains(lineRect));
        // At the foot of the screen, not just under the column.
        QVERIFY(scroll->viewport()->rect().bottom() - lineRect.bottom() < 24);
    }

    // A kiosk (the window full screen) offers no way out: nothing on the screen opens another
    // application, so the rating invitation is not shown at all; a normal window has it back.
    void aFullScreenWindowOffersNoWayOut_data() {
        QTest::addColumn<bool>("fullScreenFirst"); // before the screen opens; else while shown
        QTest::newRow("started full screen") << true;
        QTest::newRow("made full screen on the screen") << false;
    }
    void aFullScreenWindowOffersNoWayOut() {
        QFETCH(bool, fullScreenFirst);
        test::AppHarness root(std::nullopt, TavrinApp::initialSize);
        // The two rows reach the same state by different ways: here the page finds the window full
        // screen when it is made, further down it has to notice the change while it is shown.
        if (fullScreenFirst) root.window().setWindowState(Qt::WindowFullScreen);
        QVERIFY(root.router().replaceWith(QStringLiteral("/about")));
        auto* about = qobject_cast<AboutPage*>(root.router().currentScreen());
        QVERIFY(about);
        QTRY_VERIFY(about->isVisible());
        if (!fullScreenFirst) {
            // Seen here first, so that its absence below is the effect of the change of state.
            // isVisibleTo() asks whether the button is hidden within the page, whatever the state
            // of the window around it.
            QVERIFY(about->rateButton()->isVisibleTo(about));
            root.window().setWindowState(Qt::WindowFullScreen);
        }
        QTRY_VERIFY(!about->rateButton()->isVisibleTo(about));
        auto* body = about->findChild<QScrollArea*>(QStringLiteral("aboutScroll"));
        // Searches all descendants, so a button added to the column later is covered without being
        // named here. The search starts at the scroll area; widgets of the page outside it are not
        // looked at.
        for (auto* button : body->findChildren<QAbstractButton*>())
            QVERIFY2(!button->isVisibleTo(body), qPrintable(button->objectName()));
        for (auto* label : body->findChildren<QLabel*>()) {
            QVERIFY(!label->openExternalLinks());
            QCOMPARE(label->textFormat(), Qt::PlainText); // no link can hide in its text
        }
        // The heading and paragraphs stay.
        QVERIFY(about->findChild<QLabel*>(QStringLiteral("aboutParagraph2"))->isVisibleTo(about));

        // The same page gets the invitation back, without being opened again.
        root.window().setWindowState(Qt::WindowNoState);
        QTRY_VERIFY(about->rateButton()->isVisibleTo(about));
    }

    // "Rate Us on App Store" asks the desktop for the terminal's page in its software centre
    // when something there claims appstream: addresses, and does nothing otherwise.
    void ratingOpensTheSoftwareCentre_data() {
        QTest::addColumn<QString>("file"); // below the temporary XDG root
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("opened");
        QTest::newRow("nothing installed") << QString() << QString() << false;
        // An installed application's claim, found in the applications directory below
        // XDG_DATA_HOME.
        QTest::newRow("an installed entry declares it")
            << "data/applications/mimeinfo.cache"
            << "[MIME Cache]\nx-scheme-handler/appstream=org.gnome.Software.desktop;\n"
            << true;
        // A choice of the user's, found directly below XDG_CONFIG_HOME, with no installed entry
        // beside it.
        QTest::newRow("the user's default")
            << "config/mimeapps.list"
            << "[Default Applications]\nx-scheme-handler/appstream=org.kde.discover.desktop\n"
            << true;
        QTest::newRow("only other schemes")
            << "data/applications/mimeinfo.cache"
            << "[MIME Cache]\nx-scheme-handler/http=firefox-esr.desktop;\n"
            << false;
        // The scheme is named in the right file but under the group that withdraws it, so finding
        // the key without regard to its group would give the wrong answer.
        QTest::newRow("only a removed association")
            << "config/mimeapps.list"
            << "[Removed Associations]\nx-scheme-handler/appstream=org.gnome.Software.desktop;\n"
            << false;
    }
    // Builds a small desktop configuration in a temporary directory, clicks the button and
    // compares what the recorder received. The button has to find a claim in the files before it
    // opens the address; the recorder is registered in every row, so an empty list means that
    // nothing was asked for.
    void ratingOpensTheSoftwareCentre() {
        QFETCH(QString, file);
        QFETCH(QString, text);
        QFETCH(bool, opened);
        QTemporaryDir xdg;
        if (!file.isEmpty()) {
            // The parent directory, such as "data/applications", has to exist before the file can
            // be opened for writing.
            QVERIFY(QDir().mkpath(QFileInfo(xdg.filePath(file)).path()));
            // Local to this block, so that the file is closed, and its text written out, before
            // the screen can read it.
            QFile out(xdg.filePath(file));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(text.toUtf8());
        }
        // All four are redirected, or the entries of the machine running the test would decide the
        // result. The two system directories are never created, which leaves the row's file as the
        // only source.
        const QList<QPair<const char*, QString>> variables = {
            {"XDG_DATA_HOME", xdg.filePath(QStringLiteral("data"))},
            {"XDG_DATA_DIRS", xdg.filePath(QStringLiteral("system-data"))},
            {"XDG_CONFIG_HOME", xdg.filePath(QStringLiteral("config"))},
            {"XDG_CONFIG_DIRS", xdg.filePath(QStringLiteral("system-config"))}};
        QList<QPair<const char*, QByteArray>> saved;
        for (const auto& [name, value] : variables) {
            saved.append({name, qgetenv(name)});
            qputenv(name, value.toUtf8());
        }
        // The environment belongs to the process, so the next row and the other tests would
        // otherwise inherit paths into a deleted directory. As this is declared after the
        // directory, the old values are back before it is removed.
        const auto restore = qScopeGuard([&] {
            for (const auto& [name, value] : saved) {
                // qgetenv() gives a null array for a variable that was not set, and it has to be
                // unset again: setting it to an empty string would be a different state.
                if (value.isNull())
                    qunsetenv(name);
                else
                    qputenv(name, value);
            }
        });

        UrlRecorder desktop;
        QDesktopServices::setUrlHandler(QStringLiteral("appstream"), &desktop, "open");
        const auto unset =
            qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("appstream")); });
        // Made last, after the environment and the handler are in place, and therefore destroyed
        // first, while both still hold.
        test::AppHarness root(std::nullopt, TavrinApp::initialSize);
        QVERIFY(root.router().replaceWith(QStringLiteral("/about")));
        auto* about = qobject_cast<AboutPage*>(root.router().currentScreen());
        QTest::mouseClick(about->rateButton(), Qt::LeftButton);
        QVERIFY(test::waitUntilSettled({}));
        QCOMPARE(desktop.opened,
                 opened ? QList<QUrl>{QUrl(QStringLiteral("appstream://app.tavrin.Tavrin"))}
                        : QList<QUrl>{});
        QCOMPARE(root.router().currentRoute(), QStringLiteral("/about"));
        QVERIFY(!root.overlays().top());
    }
};

QTEST_MAIN(AboutTest)
#include "test_about.moc"
