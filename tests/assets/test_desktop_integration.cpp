// What the package puts on the desktop: the menu entry, the icon at every installed size,
// the AppStream description and the Debian changelog, read from the files the install rules
// take (cmake/packaging.cmake), so that a redrawn icon, a renamed screenshot or a version
// bumped in one place only fails here rather than on a shop's machine.

#include <QtTest>

#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace {

QString source(const QString& relative) {
    return QStringLiteral(TAVRIN_SOURCE_DIR "/") + relative;
}

QString readText(const QString& relative) {
    QFile file(source(relative));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    return QString::fromUtf8(file.readAll());
}

const QString kAppId = QStringLiteral("app.tavrin.Tavrin");

QString projectVersion() {
    static const QRegularExpression version(QStringLiteral(R"(project\(Tavrin VERSION ([0-9.]+))"));
    return version.match(readText(QStringLiteral("CMakeLists.txt"))).captured(1);
}

// Mean difference per channel, 0..255, of two images of the same size.
double meanDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGBA8888);
    const QImage y = b.convertToFormat(QImage::Format_RGBA8888);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const uchar* p = x.constScanLine(row);
        const uchar* q = y.constScanLine(row);
        for (int i = 0; i < x.width() * 4; ++i)
            sum += std::abs(int(p[i]) - int(q[i]));
    }
    return sum / (double(x.width()) * x.height() * 4);
}

// The value of one key of the menu entry, empty when the entry lacks it.
QString entryValue(const QString& entry, const QString& key) {
    const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(QRegularExpression::escape(key)),
                                  QRegularExpression::MultilineOption);
    return line.match(entry).captured(1);
}

// One text of the AppStream data a software centre shows, in English, with the languages of
// the translations that follow it. A translation with no English text before it has none.
struct AppStreamText {
    QString element;
    QString english;
    QStringList languages;
};

// The component's name, summary and description paragraphs and list items, in order. A
// software centre builds a language's description from that language's paragraphs alone, so
// an English paragraph without a translation is missing, not shown in English.
QList<AppStreamText> appStreamTexts(const QString& metainfo) {
    static const QRegularExpression translatable(
        QStringLiteral(R"(^component/(name|summary|description/p|description/[ou]l/li)$)"));
    QXmlStreamReader xml(metainfo);
    QStringList path;
    QList<AppStreamText> texts;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) path.removeLast();
        if (token != QXmlStreamReader::StartElement) continue;
        path.append(xml.name().toString());
        const QString element = path.join(u'/');
        if (!translatable.match(element).hasMatch()) continue;
        const QString language =
            xml.attributes()
                .value(QLatin1String("http://www.w3.org/XML/1998/namespace"), QLatin1String("lang"))
                .toString();
        const QString text =
            xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
        path.removeLast(); // readElementText() read the end of the element
        if (language.isEmpty())
            texts.append({element, text, {}});
        else if (!texts.isEmpty() && texts.last().element == element && !text.isEmpty())
            texts.last().languages.append(language);
        else
            texts.append({element, {}, {language}});
    }
    return texts;
}

} // namespace

class DesktopIntegrationTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void iconAtEachSize_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("size");
        QTest::newRow("48") << "assets/icons/tavrin-48.png" << 48;
        QTest::newRow("128") << "assets/icons/tavrin-128.png" << 128;
        QTest::newRow("256") << "assets/icons/tavrin-256.png" << 256;
        QTest::newRow("scalable") << "assets/icons/tavrin.svg" << 256;
    }

    // Every size shows the same picture as the window icon: the hicolor files are drawn
    // separately, and the scalable one is written as paths, so each could drift.
    void iconAtEachSize() {
        QFETCH(QString, file);
        QFETCH(int, size);
        if (file.endsWith(QLatin1String(".svg")) &&
            !QImageReader::supportedImageFormats().contains("svg"))
            QSKIP("no SVG image plug-in (libqt6svg6) to draw the scalable icon with");
        QImageReader reader(source(file));
        if (file.endsWith(QLatin1String(".svg"))) reader.setScaledSize(QSize(size, size));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.size(), QSize(size, size));
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(size - 1, size - 1)), 0);

        const QImage window(source(QStringLiteral("assets/images/icon.png")));
        const QImage reference =
            window.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const double difference = meanDifference(image, reference);
        // A lost shadow or a shifted ticket moves it past 1; resampling alone stays well below.
        QVERIFY2(difference < 1, qPrintable(QString::number(difference)));
    }

    void menuEntry() {
        const QString entry = readText(QStringLiteral("packaging/%1.desktop").arg(kAppId));
        QVERIFY(!entry.isEmpty());
        const auto value = [&](const char* key) {
            const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(QLatin1String(key)),
                                          QRegularExpression::MultilineOption);
            return line.match(entry).captured(1);
        };
        QCOMPARE(value("Name"), QStringLiteral("Tavrin"));
        QCOMPARE(value("Exec"), QStringLiteral("tavrin"));
        // The icon name is the installed file's name in every hicolor folder.
        QCOMPARE(value("Icon"), QStringLiteral("tavrin"));
        QVERIFY(!value("Comment").isEmpty());
        QVERIFY(value("Categories").split(u';').contains(QStringLiteral("Office")));
        // One terminal per user: the desktop shows no "New Window" for it.
        QCOMPARE(value("SingleMainWindow"), QStringLiteral("true"));
    }

    // The metainfo names the menu entry, the current version as its newest release, and
    // screenshots published from docs/screenshots at their real sizes.
    void appStreamDescription() {
        QXmlStreamReader xml(readText(QStringLiteral("packaging/%1.metainfo.xml").arg(kAppId)));
        QString id, launchable, newestRelease;
        int screenshots = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            const auto name = xml.name();
            if (name == QLatin1String("id")) {
                id = xml.readElementText();
            } else if (name == QLatin1String("launchable")) {
                launchable = xml.readElementText();
            } else if (name == QLatin1String("release") && newestRelease.isEmpty()) {
                newestRelease = xml.attributes().value(QLatin1String("version")).toString();
            } else if (name == QLatin1String("image")) {
                const int width = xml.attributes().value(QLatin1String("width")).toInt();
                const int height = xml.attributes().value(QLatin1String("height")).toInt();
                const QString url = xml.readElementText();
                QVERIFY2(url.startsWith(QLatin1String("https://")), qPrintable(url));
                const QString file = url.section(u'/', -1);
                const QImage shot(source(QStringLiteral("docs/screenshots/") + file));
                QVERIFY2(!shot.isNull(), qPrintable(file));
                QCOMPARE(shot.size(), QSize(width, height));
                ++screenshots;
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(id, kAppId);
        QCOMPARE(launchable, kAppId + QStringLiteral(".desktop"));
        QCOMPARE(newestRelease, projectVersion());
        QVERIFY(screenshots > 0);
    }

    void inEachLanguage_data() {
        QTest::addColumn<QString>("language");
        for (const char* language : {"af", "de", "es", "fr", "pt"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }

    // The menu and the software centre speak the languages the terminal speaks: every key a
    // menu shows and every text of the AppStream data has its translation.
    void inEachLanguage() {
        QFETCH(QString, language);
        const QString entry = readText(QStringLiteral("packaging/%1.desktop").arg(kAppId));
        QVERIFY(!entry.isEmpty());
        for (const QString& key : {QStringLiteral("Name"), QStringLiteral("GenericName"),
                                   QStringLiteral("Comment"), QStringLiteral("Keywords")}) {
            if (entryValue(entry, key).isEmpty()) continue;
            const QString translated = QStringLiteral("%1[%2]").arg(key, language);
            QVERIFY2(!entryValue(entry, translated).isEmpty(), qPrintable(translated));
        }

        const QList<AppStreamText> texts =
            appStreamTexts(readText(QStringLiteral("packaging/%1.metainfo.xml").arg(kAppId)));
        QVERIFY(!texts.isEmpty());
        for (const AppStreamText& text : texts) {
            const QString where = text.element + u' ' + text.english;
            QVERIFY2(!text.english.isEmpty(),
                     qPrintable(text.element +
                                QStringLiteral(
                                    ": a translation with no English before it, or an empty one")));
            QVERIFY2(text.languages.count(language) == 1, qPrintable(where));
        }
    }

    void changelogNamesTheVersion() {
        const QString changelog = readText(QStringLiteral("packaging/changelog"));
        QVERIFY(changelog.startsWith(QStringLiteral("tavrin (%1) ").arg(projectVersion())));
    }

    // The same checks as the distributions' tools, where they are installed.
    void validators_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("desktop-file-validate")
            << "desktop-file-validate"
            << QStringList{source(QStringLiteral("packaging/%1.desktop").arg(kAppId))};
        QTest::newRow("appstreamcli")
            << "appstreamcli"
            << QStringList{QStringLiteral("validate"), QStringLiteral("--no-net"),
                           source(QStringLiteral("packaging/%1.metainfo.xml").arg(kAppId))};
    }

    void validators() {
        QFETCH(QString, tool);
        QFETCH(QStringList, arguments);
        const QString program = QStandardPaths::findExecutable(tool);
        if (program.isEmpty()) QSKIP(qPrintable(tool + QStringLiteral(" is not installed")));
        QProcess run;
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(program, arguments);
        QVERIFY(run.waitForFinished(30000));
        const QString output = QString::fromUtf8(run.readAll());
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        if (run.exitCode() == 0) return;
        // Debian 12's desktop-file-validate (0.26) predates version 1.5 of the desktop entry
        // format and calls its SingleMainWindow key unknown; any other error fails.
        const QStringList errors = output.split(u'\n')
                                       .filter(QStringLiteral("error:"))
                                       .filter(QRegularExpression(QStringLiteral(
                                           R"(^(?!.*key "SingleMainWindow" in group))")));
        QVERIFY2(tool == QLatin1String("desktop-file-validate") && errors.isEmpty() &&
                     output.contains(QLatin1String("key \"SingleMainWindow\"")),
                 qPrintable(output));
    }
};

QTEST_GUILESS_MAIN(DesktopIntegrationTest)
#include "test_desktop_integration.moc"
