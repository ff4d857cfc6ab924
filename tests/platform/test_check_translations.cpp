// scripts/check-translations on a small tree of its own: a source with the kinds of text the
// program has (plain, placeholders, a localised placeholder, an emoji, a plural) and five
// catalogues that match it, into which each row plants one fault.

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Q_DECLARE_TR_FUNCTIONS names the context, so the texts of Ui::tr belong to "Tavrin", not to
// "Ui". The catalogue's name element and the prefix of each expected finding depend on that word.
const char* const kTranslationHeader = R"x(#pragma once
#include <QCoreApplication>
namespace tavrin {
struct Ui {
    Q_DECLARE_TR_FUNCTIONS(Tavrin)
};
}
)x";

const char* const kScreenHeader = R"x(#pragma once
#include <QString>
namespace tavrin {
class Login {
  public:
    QString title() const;
    QString stamps(int n) const;
};
}
)x";

// Members defined out of their class, three folders down as the program's repositories are:
// lupdate finds the class, and so Ui's context, only through the folder-qualified includes.
const char* const kScreen = R"x(#include "features/auth/repositories/login.h"
#include "platform/translation.h"
namespace tavrin {
QString Login::title() const {
    return Ui::tr("Login") + Ui::tr("Welcome, %1 👋") + Ui::tr("%L1 of %2 stamps");
}
QString Login::stamps(int n) const { return Ui::tr("%n stamp(s)", nullptr, n);
} // namespace
}
)x";

// Five copies are written from this one text, with @LANGUAGE@ filled in for each. All keep the
// German wording: the "in step" row passes with it, so the check does not judge the language. The
// rows search for pieces of this text, line breaks and indentation included, so a change of layout
// here can break them.
const char* const kCatalogue = R"x(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="@LANGUAGE@">
<context>
    <name>Tavrin</name>
    <message>
        <source>Login</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Welcome, %1 👋</source>
        <translation>Willkommen, %1 👋</translation>
    </message>
    <message>
        <source>%L1 of %2 stamps</source>
        <translation>%L1 von %2 Marken</translation>
    </message>
    <message numerus="yes">
        <source>%n stamp(s)</source>
        <translation>
            <numerusform>%n Marke</numerusform>
            <numerusform>%n Marken</numerusform>
        </translation>
    </message>
</context>
</TS>
)x";

// The order matters: rows that expect a finding from every catalogue build their list in this
// order, and the output is compared line by line. The "5 catalogues" in the passing summary is the
// length of this list.
const QStringList kLanguages{"af", "de", "es", "fr", "pt"};

// Creates missing parent folders, since the tree starts empty, and replaces a file that already
// exists. Writing an empty text counts as success, because zero bytes is not an error.
bool write(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

// A missing file reads as empty. The "catalogue missing" row relies on this: its removed file is
// read before and after the run like the others.
QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class CheckTranslationsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Each row plants its fault by replacing `before` with `after` in `file`. Two cases are
    // special: without findings nothing is planted, and with findings but an empty `before` the
    // file is removed.
    void findsEachFault_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("findings");

        const auto de = QStringLiteral("translations/tavrin_de.ts");
        // Builds only the start of an output line, up to where the row stops caring. The text goes
        // through fromUtf8 because some findings quote an emoji.
        const auto finding = [](const QString& language, const char* text) {
            return QStringLiteral("translations/tavrin_%1.ts: Tavrin: ").arg(language) +
                   QString::fromUtf8(text);
        };
        QTest::newRow("in step") << de << QString() << QString() << QStringList();
        QTest::newRow("catalogue lacks a text")
            << de
            << "<message>\n        <source>Login</source>\n        <translation>Anmelden"
               "</translation>\n    </message>"
            << QString() << QStringList{finding("de", R"x("Login": missing from the catalogue)x")};
        // One edit in the source puts all the catalogues out of step, so this row expects five
        // findings, one for each language.
        QStringList everywhere;
        for (const QString& language : kLanguages)
            everywhere << finding(language, R"x("Logout": missing from the catalogue)x");
        QTest::newRow("code gains a text")
            << "src/features/auth/repositories/login.cpp"
            << R"x(Ui::tr("Login"))x"
            << R"x(Ui::tr("Login") + Ui::tr("Logout"))x" << everywhere;
        QStringList gone;
        for (const QString& language : kLanguages)
            gone << finding(language, R"x("Login": the code no longer has this text)x");
        QTest::newRow("code drops a text") << "src/features/auth/repositories/login.cpp"
                                           << R"x(Ui::tr("Login") + )x" << QString() << gone;
        // The entry is slipped in just before the closing tag. Marking it vanished does not excuse
        // it: a text the code lacks must leave the catalogue.
        QTest::newRow("vanished entry kept")
            << "translations/tavrin_es.ts"
            << "</context>"
            << "<message>\n<source>Sign in</source>\n<translation type=\"vanished\">Entrar"
               "</translation>\n</message>\n</context>"
            << QStringList{finding("es", R"x("Sign in": the code no longer has this text)x")};
        // The translation itself stays filled in, so the type attribute alone must be enough for
        // the finding.
        QTest::newRow("unfinished") << "translations/tavrin_pt.ts"
                                    << "<translation>Anmelden"
                                    << "<translation type=\"unfinished\">Anmelden"
                                    << QStringList{finding("pt", R"x("Login": unfinished)x")};
        // The reverse of the row above: no attribute, but nothing between the tags, and the same
        // finding.
        QTest::newRow("empty translation")
            << "translations/tavrin_fr.ts"
            << "Anmelden" << QString() << QStringList{finding("fr", R"x("Login": unfinished)x")};
        // Only the second form is emptied. The first still reads "%n Marke", so one empty form
        // must be enough.
        QTest::newRow("plural form empty")
            << "translations/tavrin_af.ts"
            << "%n Marken" << QString()
            << QStringList{finding("af", R"x("%n stamp(s)": unfinished)x")};
        // The hint in brackets is spelled out here and left off in the other placeholder rows,
        // which still match because only the start of a line is compared.
        QTest::newRow("placeholder dropped")
            << de << "Willkommen, %1 👋"
            << "Willkommen 👋"
            << QStringList{finding("de", R"x("Welcome, %1 👋": the translation "Willkommen 👋" )x"
                                         R"x(drops %1 (placeholders must match the source))x")};
        QTest::newRow("placeholder added")
            << de << ">Anmelden<"
            << ">Anmelden %1<"
            << QStringList{finding("de", R"x("Login": the translation "Anmelden %1" adds %1)x")};
        // Placeholders are counted, not just looked up: the source has %1 once and the translation
        // twice, so one is reported as added.
        QTest::newRow("placeholder twice")
            << de << "Willkommen, %1 👋"
            << "Willkommen, %1 %1 👋"
            << QStringList{finding("de", R"x("Welcome, %1 👋": the translation )x"
                                         R"x("Willkommen, %1 %1 👋" adds %1)x")};
        // %L1 and %1 count as different placeholders, so a single slip gives one finding with both
        // a drop and an addition.
        QTest::newRow("localised placeholder lost")
            << de << "%L1 von"
            << "%1 von"
            << QStringList{finding("de", R"x("%L1 of %2 stamps": the translation )x"
                                         R"x("%1 von %2 Marken" drops %L1, adds %1)x")};
        // The "<" keeps the replacement to the singular form. Without it "%n Marke" would also
        // match inside "%n Marken" and change both forms.
        QTest::newRow("plural count dropped")
            << de << "%n Marke<"
            << "eine Marke<"
            << QStringList{
                   finding("de", R"x("%n stamp(s)": the translation "eine Marke" drops %n)x")};
        QTest::newRow("emoji dropped")
            << de << "Willkommen, %1 👋"
            << "Willkommen, %1"
            << QStringList{finding("de", R"x("Welcome, %1 👋": the translation "Willkommen, %1" )x"
                                         R"x(drops 👋 (emoji must match the source))x")};
        QTest::newRow("emoji added")
            << de << ">Anmelden<"
            << ">Anmelden 🔑<"
            << QStringList{finding("de", R"x("Login": the translation "Anmelden 🔑" adds 🔑)x")};
        // An empty `before` removes the file. The lost catalogue must give a single finding, not
        // one for each of its texts.
        QTest::newRow("catalogue missing") << "translations/tavrin_pt.ts" << QString() << QString()
                                           << QStringList{"translations/tavrin_pt.ts: missing"};
    }

    // Each fault is named by file, context and source text, alone; a tree in step passes
    // with one line; the checked catalogues are never written.
    void findsEachFault() {
        QFETCH(QString, file);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QStringList, findings);

        QTemporaryDir tree;
        QVERIFY(tree.isValid());
        const auto path = [&](const QString& relative) { return tree.filePath(relative); };
        QVERIFY(write(path("src/platform/translation.h"), QString::fromUtf8(kTranslationHeader)));
        QVERIFY(write(path("src/features/auth/repositories/login.h"),
                      QString::fromUtf8(kScreenHeader)));
        QVERIFY(
            write(path("src/features/auth/repositories/login.cpp"), QString::fromUtf8(kScreen)));
        for (const QString& language : kLanguages)
            QVERIFY(write(
                path(QStringLiteral("translations/tavrin_%1.ts").arg(language)),
                QString::fromUtf8(kCatalogue).replace(QStringLiteral("@LANGUAGE@"), language)));

        const bool planted = !findings.isEmpty();
        if (planted && before.isEmpty()) {
            QVERIFY(QFile::remove(path(file)));
        } else if (planted) {
            QString text = QString::fromUtf8(read(path(file)));
            // Stops a row whose `before` is no longer in the fixture. The replacement would
            // otherwise do nothing, and the row would fail later for a misleading reason.
            QVERIFY2(text.contains(before), qPrintable(before));
            QVERIFY(write(path(file), text.replace(before, after)));
        }
        // Taken after the fault is planted, so the later comparison is with the faulty tree as the
        // script found it.
        QMap<QString, QByteArray> catalogues;
        for (const QString& language : kLanguages) {
            const QString ts = path(QStringLiteral("translations/tavrin_%1.ts").arg(language));
            catalogues[ts] = read(ts);
        }

        QProcess check;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Added to the inherited environment, so the script keeps PATH and the rest while it is
        // told which lupdate to use.
        environment.insert(QStringLiteral("LUPDATE"), QStringLiteral(TAVRIN_LUPDATE));
        check.setProcessEnvironment(environment);
        // The script comes from the source tree, but its only argument is the temporary tree, so
        // the program's own catalogues play no part.
        check.start(QStringLiteral(TAVRIN_SOURCE_DIR "/scripts/check-translations"), {tree.path()});
        QVERIFY(check.waitForFinished(60000));
        const QString output = QString::fromUtf8(check.readAllStandardOutput());
        const QString errors = QString::fromUtf8(check.readAllStandardError());
        // Findings belong on standard output. Anything on standard error fails the row, even one
        // that expects findings.
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
        QStringList lines = output.split(u'\n', Qt::SkipEmptyParts);

        // Compares bytes, so a catalogue that was merely reformatted would fail too.
        for (auto it = catalogues.cbegin(); it != catalogues.cend(); ++it)
            QCOMPARE(read(it.key()), it.value());
        if (!planted) {
            QCOMPARE(check.exitCode(), 0);
            QCOMPARE(lines.size(), 1);
            // The four texts are the three in title() and the plural in stamps(), which counts
            // once despite its two forms.
            QVERIFY2(lines.first().startsWith("check-translations: 5 catalogues, 4 texts each"),
                     qPrintable(output));
            return;
        }
        QCOMPARE(check.exitCode(), 1);
        // The last line is the summary. For the "Logout" row it must begin with
        // "check-translations: 5 findings".
        QVERIFY2(lines.last().startsWith(
                     QStringLiteral("check-translations: %1 findings").arg(findings.size())),
                 qPrintable(output));
        lines.removeLast();
        // With the summary gone, one line is left for each finding. Equal counts make an
        // unexpected extra finding fail the row, which the prefix comparison below would not
        // notice.
        QCOMPARE(lines.size(), findings.size());
        for (int i = 0; i < findings.size(); ++i)
            QVERIFY2(lines[i].startsWith(findings[i]), qPrintable(output));
    }
};

QTEST_GUILESS_MAIN(CheckTranslationsTest)
#include "test_check_translations.moc"
