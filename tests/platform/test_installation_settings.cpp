// The installation's settings: the backend origin of a run from the build default, the
// file and --backend, the rule every origin obeys, and the file's other settings.

#include "platform/installation_settings.h"
#include "support/config_file.h"

#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using namespace tavrin;
using namespace Qt::Literals::StringLiterals;

namespace {

// Hands readInstallationSettings a build default, the path of a configuration file and an optional
// --backend value, then checks the InstallationSettings that comes back: its values, ok(), unset()
// and the error text. Qt Test runs a slot that has a partner ending in _data once per row of that
// table, and the slots that need a file write it into a temporary folder of their own, so no row
// sees another's settings. Where a table has an errorNames column, an empty list also stands for
// "this row must succeed". The process environment is the one state that outlives a test, so the
// slot that changes it clears it again.
const QString kBuildDefault = QStringLiteral("http://127.0.0.1:8787");
// Stands for "no file", which has to differ from the empty string: an empty conf means a file that
// exists with nothing in it, and the tables have rows for both cases.
const QString kNoFile = QStringLiteral("<none>");

// The configuration file of a test: `conf`, or no file at all for kNoFile.
QString writeConf(const QTemporaryDir& dir, const QString& conf) {
    // The path is returned without creating anything, so the reader gets a well-formed path at
    // which nothing exists.
    if (conf == kNoFile) return dir.filePath(QStringLiteral("tavrin.conf"));
    return tavrin::test::writeConfigFile(dir, conf.toUtf8());
}

} // namespace

// Makes the optional known to Qt's meta-type system, through which addColumn and QFETCH store a
// cell and check its type. The macro has to stand outside any namespace, hence its place after the
// anonymous one closes.
Q_DECLARE_METATYPE(std::optional<QString>)

class InstallationSettingsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The accepted rows outline the rule: a lower-case http or https scheme, a host, an optional
    // port and nothing after it. Plain http is further limited to the machine itself.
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
        // This row and the next guard against comparing only the start of the host. Both names
        // begin like a loopback host but are ordinary DNS names that can lead to another machine,
        // so plain http to them must be refused.
        QTest::newRow("http localhost lookalike") << "http://localhost.example.net" << false;
        QTest::newRow("http 127 prefix of a name") << "http://127.0.0.1.example.net" << false;
        QTest::newRow("path") << "https://backend.example.net/api" << false;
        // Even a bare "/" counts as a path. An origin ends after the host or port, so the setting
        // has one spelling and a path can be appended to it without doubling the slash.
        QTest::newRow("trailing slash") << "https://backend.example.net/" << false;
        QTest::newRow("query") << "https://backend.example.net?x=1" << false;
        QTest::newRow("user info") << "https://user@backend.example.net" << false;
        // Ports are 16-bit and 0 cannot be connected to, so the valid range is 1 to 65535. This
        // row and the next sit just outside its two ends.
        QTest::newRow("port zero") << "https://backend.example.net:0" << false;
        QTest::newRow("port too large") << "https://backend.example.net:65536" << false;
        QTest::newRow("other scheme") << "ftp://backend.example.net" << false;
        QTest::newRow("no scheme") << "backend.example.net" << false;
        // URL schemes are case-insensitive by standard, but the rule here takes the lower-case
        // spelling only. Code that normalises the text before judging it would break this row.
        QTest::newRow("upper-case scheme") << "HTTPS://backend.example.net" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("inner space") << "https://backend example.net" << false;
    }

    void rule() {
        QFETCH(QString, origin);
        QFETCH(bool, accepted);
        // backendOriginProblem answers with the text of the problem, and an empty text means the
        // origin is accepted. Only that emptiness is compared here; the wording is checked where
        // the text reaches a settings error.
        QCOMPARE(backendOriginProblem(origin).isEmpty(), accepted);
    }

    // conf: the file's text, or kNoFile for no file at all. The error is checked by the
    // parts it must name, as a person reads it to find what to fix.
    void resolution_data() {
        QTest::addColumn<QString>("conf");
        QTest::addColumn<std::optional<QString>>("option");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("camera");
        QTest::addColumn<QStringList>("errorNames");

        // No --backend on the command line. This is not the same as option(""), which is an option
        // given with an empty value and is refused in the last row of this table.
        const std::optional<QString> none;
        const auto option = [](const char* url) { return std::optional(QString::fromUtf8(url)); };

        QTest::newRow("nothing set: build default")
            << kNoFile << none << kBuildDefault << QString() << QStringList();
        QTest::newRow("file sets it")
            << "backend=https://shop.example.net\n"
            << none << "https://shop.example.net" << QString() << QStringList();
        QTest::newRow("file with comments, blanks and spaces")
            << "# the shop's backend\n\n  backend = https://shop.example.net:8443  \n"
            << none << "https://shop.example.net:8443" << QString() << QStringList();
        // A commented-out line must not count as a setting, even though it holds a complete and
        // valid key=value after the '#'.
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
        // The file's origin breaks the http rule, yet the run is accepted: with an option given,
        // the backend line is not judged at all. This lets someone start a terminal whose
        // configured backend is wrong.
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
        // A key with nothing after the '=' is an error and does not fall back to the build
        // default. Leaving the key out is the way to ask for the default.
        QTest::newRow("file: empty value")
            << "backend=\n"
            << none << QString() << QString() << QStringList{"line 1", "refused"};
        // The line is a valid origin but contains no '=', so it fails as a line before any origin
        // rule could apply to it.
        QTest::newRow("file: not key=value")
            << "https://shop.example.net\n"
            << none << QString() << QString() << QStringList{"line 1", "key=value"};
        // The first line alone would give a usable origin, but one unknown key refuses the whole
        // file. The error quotes the misspelt key and lists known ones, so the right spelling can
        // be found from the message alone.
        QTest::newRow("file: unknown key")
            << "backend=https://shop.example.net\nbakend=https://other.example.net\n"
            << none << QString() << QString()
            << QStringList{"line 2",      "'bakend'", "backend=", "camera=", "scanner-keyboard=",
                           "fullscreen=", "country=", "language="};
        QTest::newRow("file: backend twice")
            << "backend=https://shop.example.net\nbackend=https://other.example.net\n"
            << none << QString() << QString() << QStringList{"line 2", "second time"};
        // A refused option does not fall back to the file, although the file's origin is good.
        // Otherwise the run would quietly talk to a backend other than the one asked for.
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
        // Pins two parsing details: the line is split at its first '=' only, and a '#' starts a
        // comment only at the beginning of a line. "camera=Cam #2 = left" therefore gives the key
        // "camera" and the value "Cam #2 = left".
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
        QTest::newRow("option: the file's camera still applies")
            << "camera=IPEVO V4K\n"
            << option("https://trial.example.net") << "https://trial.example.net"
            << "IPEVO V4K" << QStringList();
        QTest::newRow("option: the file's backend lines are not read, even twice")
            << "backend=https://shop.example.net\ncamera=IPEVO V4K\nbackend=oops\n"
            << option("https://trial.example.net") << "https://trial.example.net"
            << "IPEVO V4K" << QStringList();
        QTest::newRow("option: a refused line elsewhere still stops the run")
            << "backend=https://shop.example.net\ncamra=IPEVO V4K\n"
            << option("https://trial.example.net") << QString() << QString()
            << QStringList{"line 2", "'camra'"};
        // The empty option counts as given, so it is judged and refused. Treating it as absent
        // would silently start the run on the build default.
        QTest::newRow("option: empty")
            << kNoFile << option("") << QString() << QString() << QStringList{"--backend"};
    }

    // scanner-keyboard=: how a USB scanner's keys are read.
    void scannerKeyboardLine_data() {
        QTest::addColumn<QString>("conf");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("errorNames");
        // An unset key leaves the value empty instead of filling in a layout, so a caller can tell
        // "not configured" from an explicit "us".
        QTest::newRow("unset") << "backend=https://shop.example.net\n"
                               << QString() << QStringList();
        QTest::newRow("us") << "scanner-keyboard=us\n"
                            << "us" << QStringList();
        QTest::newRow("as-typed") << " scanner-keyboard = as-typed \n"
                                  << "as-typed" << QStringList();
        // The real layout name "de" is still refused. The message has to offer "as-typed", so that
        // the reader learns what can be written instead.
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
        const QString path = writeConf(dir, conf);
        QVERIFY(!path.isEmpty());
        const InstallationSettings resolved =
            readInstallationSettings(kBuildDefault, path, std::nullopt);
        // Success is compared in both directions, so a row that expects an error fails if the file
        // is accepted, and a row without errorNames fails if it is refused.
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
        const QString path = writeConf(dir, conf);
        QVERIFY(!path.isEmpty());

        const InstallationSettings resolved = readInstallationSettings(kBuildDefault, path, option);
        // The values are compared before ok() is looked at, so refused rows are covered as well:
        // their expected origin and camera are empty.
        QCOMPARE(resolved.origin, origin);
        QCOMPARE(resolved.camera, camera);
        QCOMPARE(resolved.ok(), errorNames.isEmpty());
        // The remaining checks concern the error text, which a successful row does not have.
        if (resolved.ok()) return;
        QVERIFY2(!resolved.error.contains(u'\n'), qPrintable(resolved.error));
        // With an option given, the error may be about --backend and not about the file, so the
        // file's path is demanded only in rows without one.
        if (!option) QVERIFY2(resolved.error.contains(path), qPrintable(resolved.error));
        for (const QString& name : errorNames)
            QVERIFY2(resolved.error.contains(name), qPrintable(resolved.error));
    }

    void unreadableFileStopsTheRun() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A folder in the file's place: present, but not a file that can be read.
        const QString path = dir.filePath(QStringLiteral("tavrin.conf"));
        // mkpath makes tavrin.conf itself a folder. The path then exists but cannot be read as a
        // file, which must be kept apart from a missing file: a missing one means the build
        // default, this one stops the run.
        QVERIFY(QDir().mkpath(path));
        const InstallationSettings resolved =
            readInstallationSettings(kBuildDefault, path, std::nullopt);
        QVERIFY(!resolved.ok());
        // The build default passed in is a valid origin, so an empty result proves that the reader
        // did not fall back to it after failing to read the file.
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

        // ok() and unset() are both true here: nothing was refused, but there is no origin either.
        // A caller that checks ok() alone would go on with an empty origin.
        QTest::newRow("none built in, no file")
            << QString() << kNoFile << none << QString() << true << QStringList();
        // The camera line shows that a file which is present and valid can still leave the backend
        // unset. The commented-out origin above it must not be picked up.
        QTest::newRow("none built in, file without backend")
            << QString() << "# backend=https://shop.example.net\ncamera=IPEVO V4K\n"
            << none << QString() << true << QStringList();
        QTest::newRow("none built in, file names it") << QString() << "backend=" + shop + "\n"
                                                      << none << shop << false << QStringList();
        QTest::newRow("none built in, option names it")
            << QString() << kNoFile << std::optional(shop) << shop << false << QStringList();
        // "yes" is not a value of fullscreen, so the file is refused. unset() must then be false,
        // or the person would be told to set a backend instead of being shown the broken line.
        QTest::newRow("none built in, broken file is an error, not unset")
            << QString() << "fullscreen=yes\n"
            << none << QString() << false << QStringList{"line 1"};
        // The address is on a local network, not loopback, so plain http is refused just as it
        // would be in a file. The error says "built-in", because no line of a file could be blamed
        // for it.
        QTest::newRow("built-in origin the rule refuses, no file")
            << lan << kNoFile << none << QString() << false
            << QStringList{"built-in", "'" + lan + "'", "https://"};
        QTest::newRow("built-in origin the rule refuses, file without backend")
            << lan << "camera=IPEVO V4K\n"
            << none << QString() << false << QStringList{"built-in", "'" + lan + "'"};
        // The build default is judged only when it is the one in use. The file's valid origin
        // takes its place, so the refused address causes no error.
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
        const InstallationSettings resolved =
            readInstallationSettings(buildDefault, writeConf(dir, conf), option);
        QCOMPARE(resolved.origin, origin);
        // Checked separately from ok(), since the table holds rows where an empty origin is unset
        // and rows where it comes from an error.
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
        // Only the exact words true and false are values. A near miss such as "yes" is refused and
        // not read as false, which would open a kiosk in a window without a word about it.
        QTest::newRow("yes") << "\nfullscreen=yes\n"
                             << false << QStringList{"line 2", "fullscreen", "'yes'", "'true'"};
        QTest::newRow("upper case") << "fullscreen=TRUE\n"
                                    << false << QStringList{"line 1", "'TRUE'"};
        // The first line says true, but the refusal leaves fullscreen at its default of false.
        QTest::newRow("twice") << "fullscreen=true\nfullscreen=false\n"
                               << false << QStringList{"line 2", "second time"};
    }
    void fullscreenLine() {
        QFETCH(QString, conf);
        QFETCH(bool, fullscreen);
        QFETCH(QStringList, errorNames);
        QTemporaryDir dir;
        const InstallationSettings resolved =
            readInstallationSettings(kBuildDefault, writeConf(dir, conf), std::nullopt);
        QCOMPARE(resolved.ok(), errorNames.isEmpty());
        QCOMPARE(resolved.fullscreen, fullscreen);
        for (const QString& name : errorNames)
            QVERIFY2(resolved.error.contains(name), qPrintable(resolved.error));
    }

    // scan-frames=: how many of the camera's frames the scan screens read while none shows a code.
    void scanFramesLine_data() {
        QTest::addColumn<QString>("conf");
        QTest::addColumn<bool>("everySecond");
        QTest::addColumn<QStringList>("errorNames");
        QTest::newRow("unset") << "backend=https://shop.example.net\n" << false << QStringList();
        QTest::newRow("all") << "scan-frames=all\n" << false << QStringList();
        QTest::newRow("every second")
            << "backend=https://shop.example.net\n scan-frames = every-second \n"
            << true << QStringList();
        // The key takes words, not a count, so "2" is refused even though it might seem to mean
        // the same as every-second. The message quotes the accepted word.
        QTest::newRow("a number") << "\nscan-frames=2\n"
                                  << false
                                  << QStringList{"line 2", "scan-frames", "'2'", "'every-second'"};
        QTest::newRow("twice") << "scan-frames=every-second\nscan-frames=all\n"
                               << false << QStringList{"line 2", "second time"};
        // Keys are matched whole: "scan-frame" is a prefix of the real key and must not be taken
        // for it. The message lists "scan-frames=", which points to the missing letter.
        QTest::newRow("misspelt key")
            << "scan-frame=all\n"
            << false << QStringList{"line 1", "'scan-frame'", "scan-frames="};
    }
    void scanFramesLine() {
        QFETCH(QString, conf);
        QFETCH(bool, everySecond);
        QFETCH(QStringList, errorNames);
        QTemporaryDir dir;
        const InstallationSettings resolved =
            readInstallationSettings(kBuildDefault, writeConf(dir, conf), std::nullopt);
        QCOMPARE(resolved.ok(), errorNames.isEmpty());
        QCOMPARE(resolved.scanEverySecondFrame, everySecond);
        for (const QString& name : errorNames)
            QVERIFY2(resolved.error.contains(name), qPrintable(resolved.error));
    }

    // One line that an administrator can act on: the file, the line for a shop's backend and
    // the line for the local demo backend.
    void noBackendLineSaysWhatToWriteWhere() {
        // The path is an invented one and must appear unchanged in the line, which shows that the
        // text is built from the argument and not from a fixed default path.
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

    // --backend takes the place of the file's backend= line only: a kiosk stays a kiosk, and
    // its scanner and home country stay as set, in a run against another backend.
    void optionKeepsTheOtherLines() {
        QTemporaryDir dir;
        const QString path = writeConf(dir, QStringLiteral("backend=https://shop.example.net\n"
                                                           "fullscreen=true\n"
                                                           "scanner-keyboard=as-typed\n"
                                                           "country=gb\n"
                                                           "camera=IPEVO V4K\n"));
        const InstallationSettings resolved =
            readInstallationSettings(kBuildDefault, path, QStringLiteral("http://127.0.0.1:9"));
        // Checked first, so that a refused file fails with its own message and not with a puzzling
        // mismatch in one of the values below.
        QVERIFY2(resolved.ok(), qPrintable(resolved.error));
        QCOMPARE(resolved.origin, QStringLiteral("http://127.0.0.1:9"));
        QVERIFY(resolved.fullscreen);
        QCOMPARE(resolved.scannerKeyboard, QStringLiteral("as-typed"));
        // The file says "gb"; the country is stored in upper case, so code that compares it needs
        // to handle one spelling only.
        QCOMPARE(resolved.country, QStringLiteral("GB"));
        QCOMPARE(resolved.camera, QStringLiteral("IPEVO V4K"));
    }

    // country=: the home country of phone numbers.
    void countryLine_data() {
        QTest::addColumn<QString>("conf");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QStringList>("errorNames");
        QTest::newRow("unset") << "backend=https://shop.example.net\n"
                               << QString() << QStringList();
        QTest::newRow("upper case") << "country=ZA\n"
                                    << "ZA" << QStringList();
        QTest::newRow("lower case, spaces") << "  country = gb \n"
                                            << "GB" << QStringList();
        QTest::newRow("mixed case") << "country=dE\n"
                                    << "DE" << QStringList();
        const QStringList refusedNames{"line 2", "country", "ISO 3166"};
        // Shape alone does not decide. "ZAF", "Z", "Z1" and "ÄB" are not two ASCII letters, but
        // "XX" and "EU" are and still name no country of ISO 3166, so the code has to be looked
        // up. The values go through fromUtf8 so that "ÄB" is quoted in the error as it was
        // written.
        for (const char* value : {"ZAF", "Z", "", "Z1", "XX", "419", "South Africa", "EU", "ÄB"})
            QTest::newRow(qPrintable(QStringLiteral("refused: '%1'").arg(QString::fromUtf8(value))))
                << QStringLiteral("\ncountry=%1\n").arg(QString::fromUtf8(value)) << QString()
                << refusedNames + QStringList{QStringLiteral("'%1'").arg(QString::fromUtf8(value))};
        QTest::newRow("twice") << "country=ZA\ncountry=NA\n"
                               << QString() << QStringList{"line 2", "second time"};
    }
    void countryLine() {
        QFETCH(QString, conf);
        QFETCH(QString, country);
        QFETCH(QStringList, errorNames);
        QTemporaryDir dir;
        const QString path = writeConf(dir, conf);
        const InstallationSettings resolved =
            readInstallationSettings(kBuildDefault, path, std::nullopt);
        QCOMPARE(resolved.ok(), errorNames.isEmpty());
        QCOMPARE(resolved.country, country);
        for (const QString& name : errorNames)
            QVERIFY2(resolved.error.contains(name), qPrintable(resolved.error));
        // The path is checked apart from errorNames because it is known only once the temporary
        // folder exists.
        if (!resolved.ok()) QVERIFY2(resolved.error.contains(path), qPrintable(resolved.error));
    }

    // language=: the language of the screens, a tag; which catalogue it picks is the
    // translation's own rule.
    void languageLine_data() {
        QTest::addColumn<QString>("conf");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("errorNames");
        QTest::newRow("unset") << "backend=https://shop.example.net\n"
                               << QString() << QStringList();
        QTest::newRow("German") << "language=de\n"
                                << "de" << QStringList();
        // Unlike the country, the tag keeps the case it was written in: "pt-BR" comes back as
        // "pt-BR", with just the surrounding spaces removed.
        QTest::newRow("with region, spaces") << "  language = pt-BR \n"
                                             << "pt-BR" << QStringList();
        // The tag is well formed, so it is accepted here even if no translation exists for it. The
        // settings reader needs no knowledge of the catalogues.
        QTest::newRow("one without catalogue") << "language=it\n"
                                               << "it" << QStringList();
        // Near misses of a tag: nothing, a language's name, a locale name with its character set,
        // a space for the hyphen, and a piece of a path. Refusing the last keeps dots and slashes
        // out of the language value.
        for (const char* value : {"", "french", "fr.UTF-8", "fr BR", "../de"})
            QTest::newRow(qPrintable(QStringLiteral("refused: '%1'").arg(QString::fromUtf8(value))))
                << QStringLiteral("\nlanguage=%1\n").arg(QString::fromUtf8(value)) << QString()
                << QStringList{"line 2", "language tag",
                               QStringLiteral("'%1'").arg(QString::fromUtf8(value))};
        QTest::newRow("twice") << "language=fr\nlanguage=de\n"
                               << QString() << QStringList{"line 2", "second time"};
    }
    void languageLine() {
        QFETCH(QString, conf);
        QFETCH(QString, language);
        QFETCH(QStringList, errorNames);
        QTemporaryDir dir;
        const InstallationSettings resolved =
            readInstallationSettings(kBuildDefault, writeConf(dir, conf), std::nullopt);
        QCOMPARE(resolved.ok(), errorNames.isEmpty());
        QCOMPARE(resolved.language, language);
        for (const QString& name : errorNames)
            QVERIFY2(resolved.error.contains(name), qPrintable(resolved.error));
    }

    // The file is settings text of bounded size. `line`: the line named, 0 for the file.
    void boundsOfTheFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("problem"); // empty when accepted

        const QByteArray backend = "backend=https://shop.example.net\n";
        // The '#' counts as one of the bytes, so comment(99) is '#' and 98 times 'x'. The argument
        // must be at least 1.
        const auto comment = [](qsizetype bytes) { return "#" + QByteArray(bytes - 1, 'x'); };
        QByteArray full = backend;
        // Filled with short lines because one long comment would break the limit on a line before
        // the limit on the file. Each round adds 99 bytes and a newline. With a limit of 65536
        // bytes and a first line of 33, the loop adds 655 lines and stops at 65533.
        while (full.size() + 100 <= kConfigFileMaxBytes)
            full += comment(99) + '\n';
        // Tops the file up to the exact limit: from 65533 bytes, the last comment is the 3 bytes
        // "#xx", without a newline.
        full += comment(kConfigFileMaxBytes - full.size());
        // Both size rows depend on this being exact: the first must sit on the limit, and the
        // second goes over it by the single newline it appends.
        QCOMPARE(full.size(), kConfigFileMaxBytes);

        QTest::newRow("64 KiB") << full << 0 << QString();
        QTest::newRow("64 KiB and a byte") << full + "\n" << 0 << "larger than 64 KiB";
        // The line's own text fills the limit exactly and "\r\n" comes on top, so neither byte of
        // the line ending may be counted. The next row adds one byte of text and is refused.
        QTest::newRow("line of 4 KiB") << backend + comment(kConfigLineMaxBytes) + "\r\n"
                                       << 0 << QString();
        QTest::newRow("line longer than 4 KiB") << backend + comment(kConfigLineMaxBytes + 1) + "\n"
                                                << 2 << "longer than 4 KiB";
        // The _ba literal carries its length, so the NUL stays in the data where a plain C string
        // would end. It sits in a comment, which shows that the bytes are checked even on lines
        // that are otherwise skipped.
        QTest::newRow("NUL byte") << backend + "# a\n#\0b\n"_ba << 3 << "NUL byte";
        QTest::newRow("NUL byte alone") << "\0"_ba << 1 << "NUL byte";
        // In Latin-1 the byte E9 is "é". In UTF-8 it opens a three-byte sequence, which the "r"
        // after it cannot continue.
        QTest::newRow("Latin-1") << backend + "camera=Cam\xE9ra\n" << 2 << "not UTF-8";
        // C0 AF is "/" (2F) stretched to two bytes, a form UTF-8 forbids. A lenient decoder would
        // let it through, as it would the encoded surrogate U+D800 in the next row.
        QTest::newRow("overlong slash") << "#\xC0\xAF\n"_ba << 1 << "not UTF-8";
        QTest::newRow("surrogate") << "#\xED\xA0\x80\n"_ba << 1 << "not UTF-8";
        // C3 opens a two-byte sequence and the file ends there, so the check must also notice a
        // character left incomplete at the very end.
        QTest::newRow("cut sequence at the end") << backend + "#\xC3" << 2 << "not UTF-8";
        // The mark is skipped. If it stayed, it would become part of the first key, and "backend"
        // would be refused as unknown.
        QTest::newRow("byte order mark") << "\xEF\xBB\xBF" + backend << 0 << QString();
        // The CR has to go with the line ending, or it would stay at the end of the origin and the
        // rule would refuse it.
        QTest::newRow("CRLF") << "backend=https://shop.example.net\r\ncamera=Cam\r\n"_ba << 0
                              << QString();
        QTest::newRow("UTF-8 camera") << backend + "camera=Caméra intégrée\n" << 0 << QString();
    }
    void boundsOfTheFile() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        // Writes the raw bytes directly. writeConf takes a QString and encodes it as UTF-8, so it
        // could not produce the malformed rows.
        const QString path = test::writeConfigFile(dir, bytes);
        QVERIFY(!path.isEmpty());
        const InstallationSettings resolved =
            readInstallationSettings(QString(), path, std::nullopt);
        if (problem.isEmpty()) {
            QVERIFY2(resolved.ok(), qPrintable(resolved.error));
            // The build default passed above is empty, so this origin can only have come from the
            // file. It proves that the line was really parsed and not just tolerated.
            QCOMPARE(resolved.origin, QStringLiteral("https://shop.example.net"));
            return;
        }
        QVERIFY(!resolved.ok());
        QVERIFY2(!resolved.error.contains(u'\n'), qPrintable(resolved.error));
        QVERIFY2(resolved.error.contains(problem), qPrintable(resolved.error));
        QCOMPARE(resolved.errorFile, path);
        QCOMPARE(resolved.errorLine, line);
        const QString where = line ? QStringLiteral("%1 line %2").arg(path).arg(line) : path;
        QVERIFY2(resolved.error.contains(where), qPrintable(resolved.error));
    }

    // A device in the file's place is refused at once, not read to its end.
    void deviceIsNotReadToItsEnd() {
        // /dev/zero never reports an end, so the reader has to stop by the number of bytes read.
        // The expected message is about size although the data is all NUL bytes, so the size is
        // judged before the content.
        const InstallationSettings resolved =
            readInstallationSettings(QString(), QStringLiteral("/dev/zero"), std::nullopt);
        QCOMPARE(resolved.error,
                 QStringLiteral("tavrin: /dev/zero is larger than 64 KiB, too large for a "
                                "settings file."));
    }

    // What a window shows of a refused line: the file, the line's number and the line as
    // written, or no text for a line that is not text.
    void refusalSaysWhere_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        QTest::newRow("unknown key") << "# kiosk\n\n  bakend = https://x.example.net \n"_ba << 3
                                     << "bakend = https://x.example.net";
        QTest::newRow("refused origin")
            << "backend=http://shop.example.net\n"_ba << 1 << "backend=http://shop.example.net";
        // The byte FF cannot occur in UTF-8, so the line has no text that could be shown
        // faithfully. The line number still leads to it.
        QTest::newRow("not UTF-8") << "#\n#\xFF\n"_ba << 2 << QString();
    }
    void refusalSaysWhere() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = test::writeConfigFile(dir, bytes);
        QVERIFY(!path.isEmpty());
        const InstallationSettings resolved =
            readInstallationSettings(QString(), path, std::nullopt);
        QVERIFY(!resolved.ok());
        QCOMPARE(resolved.errorFile, path);
        QCOMPARE(resolved.errorLine, line);
        // QString compares null and empty as equal, so the row without text accepts either.
        QCOMPARE(resolved.errorLineText, text);
    }

    void configPathFollowsTheEnvironment() {
        // Cleared first, because a variable inherited from the shell that runs the tests would
        // hide the default path.
        qunsetenv(kBackendConfigVariable);
        QCOMPARE(backendConfigPath(), QStringLiteral("/etc/tavrin/tavrin.conf"));
        qputenv(kBackendConfigVariable, "/tmp/trial.conf");
        QCOMPARE(backendConfigPath(), QStringLiteral("/tmp/trial.conf"));
        // The environment belongs to the whole process, so the trial path would otherwise remain
        // visible to whatever runs after this slot.
        qunsetenv(kBackendConfigVariable);
    }
};

// Supplies main() with a QCoreApplication, so the tests run without a display; nothing in them
// opens a window.
QTEST_GUILESS_MAIN(InstallationSettingsTest)
#include "test_installation_settings.moc"
