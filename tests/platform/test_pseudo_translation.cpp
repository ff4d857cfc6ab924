// The pseudo-translation (scripts/pseudo-translate): the catalogue the build makes of the
// German one marks the program's texts, and what the script writes keeps what a translation
// must keep, read back through lrelease and a QTranslator as the program reads a catalogue.

#include "platform/translation.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtTest>

using tavrin::Ui;

namespace {

const QString kOpen = QStringLiteral("⟦");
const QString kClose = QStringLiteral("⟧");

// A translator installed for as long as it lives.
struct Installed {
    explicit Installed(QTranslator& translator) : translator(translator) {
        QCoreApplication::installTranslator(&translator);
    }
    ~Installed() { QCoreApplication::removeTranslator(&translator); }
    QTranslator& translator;
};

struct Entry {
    QString context, source, comment;
};

// The entries of a catalogue the code still has, without the plural ones.
QList<Entry> entries(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader xml(&file);
    QList<Entry> found;
    QString context;
    Entry entry;
    bool numerus = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto name = xml.name();
        if (name == u"name") {
            context = xml.readElementText();
        } else if (name == u"message") {
            entry = {context, {}, {}};
            numerus = xml.attributes().value(QLatin1String("numerus")) == u"yes";
        } else if (name == u"source") {
            entry.source = xml.readElementText();
        } else if (name == u"comment") {
            entry.comment = xml.readElementText();
        } else if (name == u"translation") {
            const auto type = xml.attributes().value(QLatin1String("type"));
            if (!numerus && type != u"vanished" && type != u"obsolete") found.append(entry);
        }
    }
    return found;
}

// What a person sees of a line: tags take no room, an entity one character.
qsizetype visibleLength(QString line) {
    static const QRegularExpression tag(QStringLiteral("<[^<>]*>"));
    static const QRegularExpression entity(QStringLiteral("&(#?[A-Za-z0-9]+);"));
    return line.remove(tag).replace(entity, QStringLiteral("_")).size();
}

// One text of each kind the program has, as the source of a scratch catalogue.
struct Row {
    const char* name;
    QString source;
    QStringList kept;
    bool numerus = false;
};
QList<Row> rows() {
    const QString family =
        QString::fromUcs4(U"\U0001F468\u200D\U0001F469\u200D\U0001F467 Family \u2764\uFE0F");
    return {
        {"word", QStringLiteral("Login"), {}},
        {"sentence", QStringLiteral("Please enter customer card number:"), {}},
        {"placeholders",
         QStringLiteral("For the administrator: Tavrin refuses line %1 of %2:"),
         {"%1", "%2"}},
        {"localised placeholder", QStringLiteral("%L1 points"), {"%L1"}},
        {"emoji", QStringLiteral("Welcome, %1 👋"), {"%1", "👋"}},
        {"emoji sequence",
         family,
         {QString::fromUcs4(U"\U0001F468\u200D\U0001F469\u200D\U0001F467"),
          QString::fromUcs4(U"\u2764\uFE0F")}},
        {"rich text",
         QStringLiteral("<b>Stamps</b> &amp; <a href=\"https://example.org\">points</a>"),
         {"<b>", "</b>", "&amp;", "<a href=\"https://example.org\">", "</a>"}},
        {"two lines", QStringLiteral("First line\nSecond line"), {"\n"}},
        {"plural", QStringLiteral("%n stamp(s)"), {}, true},
    };
}

} // namespace

class PseudoTranslationTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QTranslator fixture_;

  private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QFile in(dir_.filePath("in.ts"));
        QVERIFY(in.open(QIODevice::WriteOnly));
        QXmlStreamWriter xml(&in);
        xml.writeStartDocument();
        xml.writeStartElement("TS");
        xml.writeAttribute("version", "2.1");
        xml.writeAttribute("language", "de");
        xml.writeStartElement("context");
        xml.writeTextElement("name", "Tavrin");
        for (const Row& row : rows()) {
            xml.writeStartElement("message");
            if (row.numerus) xml.writeAttribute("numerus", "yes");
            xml.writeTextElement("source", row.source);
            xml.writeStartElement("translation");
            xml.writeAttribute("type", "unfinished");
            if (row.numerus) {
                xml.writeTextElement("numerusform", {});
                xml.writeTextElement("numerusform", {});
            }
            xml.writeEndElement();
            xml.writeEndElement();
        }
        xml.writeEndDocument();
        in.close();

        QCOMPARE(QProcess::execute(QStringLiteral(TAVRIN_SOURCE_DIR "/scripts/pseudo-translate"),
                                   {in.fileName(), dir_.filePath("out.ts")}),
                 0);
        QCOMPARE(
            QProcess::execute(QStringLiteral(TAVRIN_LRELEASE),
                              {"-silent", dir_.filePath("out.ts"), "-qm", dir_.filePath("out.qm")}),
            0);
        QVERIFY(fixture_.load(dir_.filePath("out.qm")));
    }

    // The catalogue the build makes for the tests marks a text of the program (the sign-in's
    // button once the German catalogue has it, else any text it has), and leaves a text that
    // is in no catalogue as it is: what tells a walk that a text missed translation.
    void builtCatalogueMarksTexts() {
        QTranslator pseudo;
        QVERIFY(pseudo.load(QStringLiteral(TAVRIN_PSEUDO_QM)));
        Installed installed(pseudo);
        const QString unknown = QStringLiteral("A text no catalogue has");
        QCOMPARE(Ui::tr("A text no catalogue has"), unknown);

        const QList<Entry> german =
            entries(QStringLiteral(TAVRIN_SOURCE_DIR "/translations/tavrin_de.ts"));
        if (german.isEmpty()) QSKIP("the German catalogue holds no text yet");
        auto chosen = std::find_if(german.cbegin(), german.cend(), [](const Entry& e) {
            return e.context == u"Tavrin" && e.source == u"Login" && e.comment.isEmpty();
        });
        const Entry entry = chosen != german.cend() ? *chosen : german.first();
        const QByteArray context = entry.context.toUtf8(), source = entry.source.toUtf8(),
                         comment = entry.comment.toUtf8();
        const QString shown =
            entry.context == u"Tavrin" && entry.source == u"Login"
                ? Ui::tr("Login")
                : QCoreApplication::translate(context.constData(), source.constData(),
                                              comment.isEmpty() ? nullptr : comment.constData());
        QVERIFY2(shown.startsWith(kOpen) && shown.endsWith(kClose), qPrintable(shown));
        QVERIFY2(shown.size() > entry.source.size(), qPrintable(shown));
    }

    void keepsWhatTranslationNeeds_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<bool>("numerus");
        for (const Row& row : rows())
            QTest::newRow(row.name) << row.source << row.kept << row.numerus;
    }

    // Marked, about 40 % longer line by line, every letter accented, and the placeholders,
    // emoji, tags and entities as they were; a plural text in each of its forms.
    void keepsWhatTranslationNeeds() {
        QFETCH(QString, source);
        QFETCH(QStringList, kept);
        QFETCH(bool, numerus);
        Installed installed(fixture_);
        const QByteArray key = source.toUtf8();
        for (const int n : numerus ? QList<int>{1, 7} : QList<int>{-1}) {
            QString shown = QCoreApplication::translate("Tavrin", key.constData(), nullptr, n);
            QString english = source;
            if (numerus) {
                english.replace(QStringLiteral("%n"), QString::number(n));
                kept = {QString::number(n)};
            }
            QVERIFY2(shown.startsWith(kOpen) && shown.endsWith(kClose), qPrintable(shown));
            shown = shown.mid(kOpen.size(), shown.size() - kOpen.size() - kClose.size());

            const QStringList lines = shown.split(u'\n'), englishLines = english.split(u'\n');
            QCOMPARE(lines.size(), englishLines.size());
            for (qsizetype i = 0; i < lines.size(); ++i) {
                const double growth =
                    double(visibleLength(lines[i])) / double(visibleLength(englishLines[i]));
                QVERIFY2(growth >= 1.25 && growth <= 1.6,
                         qPrintable(QStringLiteral("%1: %2").arg(lines[i]).arg(growth)));
            }

            QString rest = shown;
            for (const QString& token : kept) {
                QCOMPARE(shown.count(token), english.count(token));
                rest.remove(token);
            }
            static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
            QVERIFY2(!rest.contains(latin), qPrintable(shown));
        }
    }
};

QTEST_GUILESS_MAIN(PseudoTranslationTest)
#include "test_pseudo_translation.moc"
