// The backend origin of a run: the build default, the installation's file and --backend,
// and the one rule every origin obeys.

#include "platform/backend_origin.h"

#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using namespace tavrin;

namespace {

// This origin passes the rule only because its host is loopback, so rows that fall back to it
// resolve without an error even though it is plain http.
const QString kBuildDefault = QStringLiteral("http://127.0.0.1:8787");
// A marker for "create no file", compared against and not written to disk. It has to differ from
// the empty string, which stands for a file that exists with nothing in it.
const QString kNoFile = QStringLiteral("<none>");

// The configuration file of a test: `conf`, or no file at all for kNoFile.
QString writeConf(const QTemporaryDir& dir, const QString& conf) {
    const QString path = dir.filePath(QStringLiteral("tavrin.conf"));
    // For kNoFile the path is still returned, so the resolver is handed the name of a file that
    // does not exist.
    if (conf != kNoFile) {
        QFile file(path);
        // The QFile lives only in this block. Its destructor flushes and closes it before the path
        // goes back to a caller that has the file read.
        if (!file.open(QIODevice::WriteOnly)) return {};
        file.write(conf.toUtf8());
    }
    return path;
}

} // namespace

// Makes the optional known to Qt's meta-type system, through which addColumn and QFETCH carry the
// option column. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<QString>)

class BackendOriginTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // An accepted origin is a scheme, a host and at most a port. https may go to any of the hosts
    // tried here, plain http only to this machine itself.
    void rule_data() {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https host") << "https://backend.example.net" << true;
        QTest::newRow("https host and port") << "https://backend.example.net:8443" << true;
        QTest::newRow("https IPv6") << "https://[2001:db8::1]:443" << true;
        QTest::newRow("http 127.0.0.1") << "http://127.0.0.1:8787" << true;
        QTest::newRow("http 127.x.y.z") << "http://127.1.2.3" << true;
        QTest::newRow("http localhost") << "http://localhost:8080" << true;
        QTest::newRow("http [::1]") << "http://[::1]:8787" << true;
        QTest::newRow("http remote host") << "http://backend.example.net" << false;
        QTest::newRow("http LAN address") << "http://192.168.1.10:8787" << false;
        // This host and the next 127 one only begin like a loopback name. They are ordinary DNS
        // names that can point to another machine, so a check by prefix would wrongly let plain
        // http through.
        QTest::newRow("http localhost lookalike") << "http://localhost.example.net" << false;
        QTest::newRow("http 127 prefix of a name") << "http://127.0.0.1.example.net" << false;
        QTest::newRow("path") << "https://backend.example.net/api" << false;
        // Even a lone slash is a path, so it is refused rather than trimmed.
        QTest::newRow("trailing slash") << "https://backend.example.net/" << false;
        QTest::newRow("query") << "https://backend.example.net?x=1" << false;
        QTest::newRow("user info") << "https://user@backend.example.net" << false;
        // Ports 0 and 65536 lie just outside the usable range 1 to 65535, one at each end.
        QTest::newRow("port zero") << "https://backend.example.net:0" << false;
        QTest::newRow("port too large") << "https://backend.example.net:65536" << false;
        QTest::newRow("other scheme") << "ftp://backend.example.net" << false;
        QTest::newRow("no scheme") << "backend.example.net" << false;
        // URL schemes ignore case by standard, but the rule here is stricter and takes only the
        // lower-case spelling.
        QTest::newRow("upper-case scheme") << "HTTPS://backend.example.net" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("inner space") << "https://backend example.net" << false;
    }

    // backendOriginProblem() answers with a text that is empty when the origin is accepted. Only
    // that emptiness is checked here; resolution() looks at the wording.
    void rule() {
        QFETCH(QString, origin);
        QFETCH(bool, accepted);
        QCOMPARE(backendOriginProblem(origin).isEmpty(), accepted);
    }

    // conf: the file's text, or kNoFile for no file at all. The error is checked by the
    // parts it must name, as a person reads it to find what to fix.
    void resolution_data() {
        // An empty errorNames means the row must resolve. The other rows must fail with both
        // origin and camera empty, even when an earlier line of the file was good.
        QTest::addColumn<QString>("conf");
        QTest::addColumn<std::optional<QString>>("option");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("camera");
        QTest::addColumn<QStringList>("errorNames");

        // Each value streamed into a row must have exactly the type of its column, so a bare
        // std::nullopt would not do for the option column.
        const std::optional<QString> none;
        // option("") is an option that was given with an empty value, which is a different case
        // from none.
        const auto option = [](const char* url) { return std::optional(QString::fromUtf8(url)); };

        QTest::newRow("nothing set: build default")
            << kNoFile << none << kBuildDefault << QString() << QStringList();
        QTest::newRow("file sets it")
            << "backend=https://shop.example.net\n"
            << none << "https://shop.example.net" << QString() << QStringList();
        QTest::newRow("file with comments, blanks and spaces")
            << "# the shop's backend\n\n  backend = https://shop.example.net:8443  \n"
            << none << "https://shop.example.net:8443" << QString() << QStringList();
        QTest::newRow("file without the key: build default")
            << "# backend=https://shop.example.net\n"
            << none << kBuildDefault << QString() << QStringList();
        QTest::newRow("empty file: build default")
            << "" << none << kBuildDefault << QString() << QStringList();
        QTest::newRow("file without a final newline")
            << "backend=http://127.0.0.1:9000" << none << "http://127.0.0.1:9000" << QString()
            << QStringList();
        QTest::newRow("option alone") << kNoFile << option("https://trial.example.net")
                                      << "https://trial.example.net" << QString() << QStringList();
        QTest::newRow("option over the file")
            << "backend=https://shop.example.net\n"
            << option("http://localhost:8787") << "http://localhost:8787" << QString()
            << QStringList();
        // The file's plain http origin would be an error by itself, but the option takes the
        // file's place and so its fault does not stop the run.
        QTest::newRow("option over a broken file")
            << "backend=http://shop.example.net\n"
            << option("https://trial.example.net") << "https://trial.example.net" << QString()
            << QStringList();

        QTest::newRow("file: plain http to a remote host")
            << "\nbackend=http://shop.example.net\n"
            << none << QString() << QString()
            << QStringList{"'http://shop.example.net'", "line 2", "https://"};
        QTest::newRow("file: path")
            << "backend=https://shop.example.net/v1\n"
            << none << QString() << QString() << QStringList{"/v1", "line 1"};
        // A key with no value is an error, unlike a missing key, which falls back to the build
        // default.
        QTest::newRow("file: empty value")
            << "backend=\n"
            << none << QString() << QString() << QStringList{"line 1", "refused"};
        QTest::newRow("file: not key=value")
            << "https://shop.example.net\n"
            << none << QString() << QString() << QStringList{"line 1", "key=value"};
        QTest::newRow("file: unknown key")
            << "backend=https://shop.example.net\nbakend=https://other.example.net\n"
            << none << QString() << QString() << QStringList{"line 2", "'bakend'"};
        // A repeated key is refused at its second line; neither the first nor the last value wins.
        QTest::newRow("file: backend twice")
            << "backend=https://shop.example.net\nbackend=https://other.example.net\n"
            << none << QString() << QString() << QStringList{"line 2", "second time"};
        // A refused option does not fall back to the file, although the file's backend is valid.
        // The origin stays empty and the error names --backend.
        QTest::newRow("option: plain http to a remote host")
            << "backend=https://shop.example.net\n"
            << option("http://trial.example.net") << QString() << QString()
            << QStringList{"--backend", "'http://trial.example.net'", "https://"};
        QTest::newRow("file sets the camera")
            << "backend=https://shop.example.net\ncamera=USB 2.0 Camera: HD USB Camera\n"
            << none << "https://shop.example.net"
            << "USB 2.0 Camera: HD USB Camera" << QStringList();
        QTest::newRow("camera alone, spaces around it")
            << "  camera =  Integrated Camera: Integrated C  \n"
            << none << kBuildDefault << "Integrated Camera: Integrated C" << QStringList();
        // Only the first '=' splits the line, and a '#' after the start of an entry is plain text.
        // So the key is "camera" and the value "Cam #2 = left", unchanged.
        QTest::newRow("camera with '=' and '#' in its name")
            << "camera=Cam #2 = left\n"
            << none << kBuildDefault << "Cam #2 = left" << QStringList();
        QTest::newRow("file: camera twice")
            << "camera=IPEVO V4K\nbackend=https://shop.example.net\ncamera=Logitech BRIO\n"
            << none << QString() << QString() << QStringList{"line 3", "camera", "second time"};
        QTest::newRow("file: empty camera")
            << "camera=\n"
            << none << QString() << QString() << QStringList{"line 1", "camera"};
        QTest::newRow("file: misspelt camera")
            << "camera=IPEVO V4K\ncamra=Logitech BRIO\n"
            << none << QString() << QString() << QStringList{"line 2", "'camra'"};
        // The camera comes back empty because the option replaces the file as a whole, not just
        // its backend line.
        QTest::newRow("option: the file, camera and all, is not read")
            << "camera=IPEVO V4K\n"
            << option("https://trial.example.net") << "https://trial.example.net" << QString()
            << QStringList();
        // An empty option still counts as given, so it is an error and does not lead to the build
        // default.
        QTest::newRow("option: empty")
            << kNoFile << option("") << QString() << QString() << QStringList{"--backend"};
    }

    // scanner-keyboard=: how a USB scanner's keys are read.
    void scannerKeyboardLine_data() {
        QTest::addColumn<QString>("conf");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("errorNames");
        QTest::newRow("unset") << "backend=https://shop.example.net\n"
                               << QString() << QStringList();
        QTest::newRow("us") << "scanner-keyboard=us\n"
                            << "us" << QStringList();
        QTest::newRow("as-typed") << " scanner-keyboard = as-typed \n"
                                  << "as-typed" << QStringList();
        // The error has to quote the refused value and also name a value that would be accepted.
        // The setting itself stays empty.
        QTest::newRow("another layout")
            << "scanner-keyboard=de\n"
            << QString() << QStringList{"line 1", "scanner-keyboard", "'de'", "as-typed"};
        QTest::newRow("twice") << "scanner-keyboard=us\nscanner-keyboard=as-typed\n"
                               << QString() << QStringList{"line 2", "second time"};
    }
    void scannerKeyboardLine() {
        QFETCH(QString, conf);
        QFETCH(QString, value);
        QFETCH(QStringList, errorNames);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tavrin.conf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(conf.toUtf8());
        // QFile buffers its writes and this object is still alive during the call below, so
        // without the close the resolver could read an empty file.
        file.close();
        const BackendOrigin resolved = resolveBackendOrigin(kBuildDefault, path, std::nullopt);
        // Most of these files name no backend. They can still resolve because kBuildDefault
        // supplies a valid origin.
        QCOMPARE(resolved.ok(), errorNames.isEmpty());
        QCOMPARE(resolved.scannerKeyboard, value);
        for (const QString& name : errorNames)
            QVERIFY2(resolved.error.contains(name), qPrintable(resolved.error));
    }

    void resolution() {
        QFETCH(QString, conf);
        QFETCH(std::optional<QString>, option);
        QFETCH(QString, origin);
        QFETCH(QString, camera);
        QFETCH(QStringList, errorNames);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("tavrin.conf"));
        // The inner block ends the QFile's life, and so flushes it, before the resolver reads the
        // path.
        if (conf != kNoFile) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(conf.toUtf8());
        }

        const BackendOrigin resolved = resolveBackendOrigin(kBuildDefault, path, option);
        QCOMPARE(resolved.origin, origin);
        QCOMPARE(resolved.camera, camera);
        QCOMPARE(resolved.ok(), errorNames.isEmpty());
        // What follows concerns the error text, which only a failed row has.
        if (resolved.ok()) return;
        // The message must fit on one line, whatever the file contained.
        QVERIFY2(!resolved.error.contains(u'\n'), qPrintable(resolved.error));
        // Without an option the fault lies in the file, as the build default is valid here, so the
        // message must say which file to edit.
        if (!option) QVERIFY2(resolved.error.contains(path), qPrintable(resolved.error));
        for (const QString& name : errorNames)
            QVERIFY2(resolved.error.contains(name), qPrintable(resolved.error));
    }

    void unreadableFileStopsTheRun() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A folder in the file's place: present, but not a file that can be read.
        const QString path = dir.filePath(QStringLiteral("tavrin.conf"));
        // If a path that cannot be read were treated like a missing file, the run would quietly go
        // to kBuildDefault. It must end in an error with no origin instead.
        QVERIFY(QDir().mkpath(path));
        const BackendOrigin resolved = resolveBackendOrigin(kBuildDefault, path, std::nullopt);
        QVERIFY(!resolved.ok());
        QVERIFY(resolved.origin.isEmpty());
        QVERIFY2(resolved.error.contains(path), qPrintable(resolved.error));
    }

    // A package has no built-in origin: nothing set anywhere is "unset", which is not an
    // error of the file but still keeps the terminal from starting. A built-in origin, where a
    // build has one, obeys the rule of a configured one.
    void buildDefault_data() {
        QTest::addColumn<QString>("buildDefault");
        QTest::addColumn<QString>("conf");
        QTest::addColumn<std::optional<QString>>("option");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<bool>("unset");
        QTest::addColumn<QStringList>("errorNames");
        const std::optional<QString> none;
        const QString shop = QStringLiteral("https://shop.example.net");
        const QString lan = QStringLiteral("http://192.168.1.10:8787");

        // Unset goes together with an empty errorNames, so ok() is true here although there is no
        // origin. A caller has to ask unset() as well as ok().
        QTest::newRow("none built in, no file")
            << QString() << kNoFile << none << QString() << true << QStringList();
        QTest::newRow("none built in, file without backend")
            << QString() << "# backend=https://shop.example.net\ncamera=IPEVO V4K\n"
            << none << QString() << true << QStringList();
        QTest::newRow("none built in, file names it") << QString() << "backend=" + shop + "\n"
                                                      << none << shop << false << QStringList();
        QTest::newRow("none built in, option names it")
            << QString() << kNoFile << std::optional(shop) << shop << false << QStringList();
        // The origin is empty here too, but unset must be false, so that a broken file is not
        // mistaken for a terminal nobody has configured.
        QTest::newRow("none built in, broken file is an error, not unset")
            << QString() << "fullscreen=yes\n"
            << none << QString() << false << QStringList{"line 1"};
        // A private network address is not loopback, so plain http to it is refused. The error
        // says "built-in", since no file or option is to blame.
        QTest::newRow("built-in origin the rule refuses, no file")
            << lan << kNoFile << none << QString() << false
            << QStringList{"built-in", "'" + lan + "'", "https://"};
        QTest::newRow("built-in origin the rule refuses, file without backend")
            << lan << "camera=IPEVO V4K\n"
            << none << QString() << false << QStringList{"built-in", "'" + lan + "'"};
        // The built-in origin is judged only when it is needed; a valid backend in the file hides
        // its fault.
        QTest::newRow("built-in origin the rule refuses, unused under the file's")
            << lan << "backend=" + shop + "\n"
            << none << shop << false << QStringList();
    }

    void buildDefault() {
        QFETCH(QString, buildDefault);
        QFETCH(QString, conf);
        QFETCH(std::optional<QString>, option);
        QFETCH(QString, origin);
        QFETCH(bool, unset);
        QFETCH(QStringList, errorNames);
        QTemporaryDir dir;
        const BackendOrigin resolved =
            resolveBackendOrigin(buildDefault, writeConf(dir, conf), option);
        QCOMPARE(resolved.origin, origin);
        QCOMPARE(resolved.unset(), unset);
        QCOMPARE(resolved.ok(), errorNames.isEmpty());
        for (const QString& name : errorNames)
            QVERIFY2(resolved.error.contains(name), qPrintable(resolved.error));
    }

    // fullscreen=: a kiosk.
    void fullscreenLine_data() {
        QTest::addColumn<QString>("conf");
        QTest::addColumn<bool>("fullscreen");
        QTest::addColumn<QStringList>("errorNames");
        QTest::newRow("unset") << "backend=https://shop.example.net\n" << false << QStringList();
        QTest::newRow("true") << "backend=https://shop.example.net\n fullscreen = true \n"
                              << true << QStringList();
        QTest::newRow("false") << "fullscreen=false\n" << false << QStringList();
        QTest::newRow("yes") << "\nfullscreen=yes\n"
                             << false << QStringList{"line 2", "fullscreen", "'yes'", "'true'"};
        QTest::newRow("upper case") << "fullscreen=TRUE\n"
                                    << false << QStringList{"line 1", "'TRUE'"};
        QTest::newRow("twice") << "fullscreen=true\nfullscreen=false\n"
                               << false << QStringList{"line 2", "second time"};
    }
    void fullscreenLine() {
        QFETCH(QString, conf);
        QFETCH(bool, fullscreen);
        QFETCH(QStringList, errorNames);
        QTemporaryDir dir;
        const BackendOrigin resolved =
            resolveBackendOrigin(kBuildDefault, writeConf(dir, conf), std::nullopt);
        QCOMPARE(resolved.ok(), errorNames.isEmpty());
        // Checked for failed rows as well: an error must leave fullscreen off.
        QCOMPARE(resolved.fullscreen, fullscreen);
        for (const QString& name : errorNames)
            QVERIFY2(resolved.error.contains(name), qPrintable(resolved.error));
    }

    // One line that an administrator can act on: the file, the line for a shop's backend and
    // the line for the local demo backend.
    void noBackendLineSaysWhatToWriteWhere() {
        // The path is passed in, so the line must show this terminal's own file and not a fixed
        // default.
        const QString line = noBackendLine(QStringLiteral("/srv/kiosk/tavrin.conf"));
        QVERIFY(!line.contains(u'\n'));
        QVERIFY2(line.startsWith(QLatin1String("tavrin: no backend is set for this terminal")),
                 qPrintable(line));
        for (const char* part :
             {"/srv/kiosk/tavrin.conf", "backend=https://", "backend=http://127.0.0.1:8787"})
            QVERIFY2(line.contains(QLatin1String(part)), qPrintable(line));
        // Both lines it shows are origins the terminal accepts.
        QVERIFY(backendOriginProblem(QLatin1String(kDemoBackendOrigin)).isEmpty());
        QVERIFY(backendOriginProblem(QLatin1String(kExampleBackendOrigin)).isEmpty());
    }

    void configPathFollowsTheEnvironment() {
        // Cleared first, because a value inherited from the shell that started the test would hide
        // the default path.
        qunsetenv(kBackendConfigVariable);
        QCOMPARE(backendConfigPath(), QStringLiteral("/etc/tavrin/tavrin.conf"));
        qputenv(kBackendConfigVariable, "/tmp/trial.conf");
        QCOMPARE(backendConfigPath(), QStringLiteral("/tmp/trial.conf"));
        // The environment belongs to the whole process, so the trial path is removed before
        // anything else can pick it up.
        qunsetenv(kBackendConfigVariable);
    }
};

// Runs on a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(BackendOriginTest)
#include "test_backend_origin.moc"
