/*
 * Checks the steps from a setting or the desktop's languages to translated texts: whether a string
 * has the form of a language tag, which catalogue fits, and whether that catalogue installs. The
 * first two are tables of input and expected result. The last changes the installed language for
 * the whole process, so it has to look at the untranslated state before it installs anything.
 */
#include "platform/translation.h"

#include <QtTest>

using tavrin::chooseLanguage;
using tavrin::installedLanguage;
using tavrin::installTranslation;
using tavrin::isLanguageTag;
using tavrin::Ui;

class TranslationTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void languageTags_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("tag");
        for (const char* good :
             {"fr", "de", "pt-BR", "de_CH", "af", "en", "EN", "ast", "zh-Hant-TW"})
            QTest::newRow(good) << QString::fromUtf8(good) << true;
        // Near misses for each part of a tag: one or six letters where two or three pass, an empty
        // or nine-letter subtag, a space, a charset or modifier suffix, digits, a path, a letter
        // outside ASCII.
        for (const char* bad : {"", "f", "french", "fr-", "-fr", "fr BR", "fr.UTF-8", "fr_FR@euro",
                                "12", "fr-abcdefghi", "../fr", "é"})
            QTest::newRow(qPrintable(QStringLiteral("'%1'").arg(QString::fromUtf8(bad))))
                << QString::fromUtf8(bad) << false;
    }
    void languageTags() {
        QFETCH(QString, value);
        QFETCH(bool, tag);
        QCOMPARE(isLanguageTag(value), tag);
    }

    // The installation's setting first, then the desktop's languages in order; English, a
    // language without a catalogue or nothing at all leave the source texts (empty).
    void whichLanguage_data() {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QStringList>("desktop");
        QTest::addColumn<QString>("language");
        QTest::newRow("nothing") << QString() << QStringList() << QString();
        QTest::newRow("C locale") << QString() << QStringList{"C"} << QString();
        QTest::newRow("desktop French") << QString() << QStringList{"fr-FR", "fr"} << "fr";
        QTest::newRow("desktop Brazilian") << QString() << QStringList{"pt-BR", "pt"} << "pt";
        QTest::newRow("desktop Afrikaans") << QString() << QStringList{"af-ZA", "af"} << "af";
        QTest::newRow("first with a catalogue")
            << QString() << QStringList{"it-IT", "it", "de-DE", "de"} << "de";
        // English has no catalogue but still counts as a match, so the search ends there and
        // German is not reached.
        QTest::newRow("English before German")
            << QString() << QStringList{"en-GB", "en", "de-DE"} << QString();
        QTest::newRow("setting over desktop") << "de" << QStringList{"fr-FR"} << "de";
        QTest::newRow("setting with a region") << "es-MX" << QStringList{"fr-FR"} << "es";
        QTest::newRow("setting English") << "en" << QStringList{"fr-FR"} << QString();
        // Italian in the desktop's list is passed over for the next language, but as the setting
        // it ends the choice: French is not used.
        QTest::newRow("setting without catalogue") << "it" << QStringList{"fr-FR"} << QString();
        QTest::newRow("setting in upper case") << "PT" << QStringList() << "pt";
    }
    void whichLanguage() {
        QFETCH(QString, configured);
        QFETCH(QStringList, desktop);
        QFETCH(QString, language);
        QCOMPARE(chooseLanguage(configured, desktop), language);
    }

    // Each catalogue is in the program; a language without one changes nothing.
    void catalogues() {
        // The refusals come first, while nothing is installed; after the loop below,
        // installedLanguage() would name the last catalogue.
        QVERIFY(!installTranslation(QStringLiteral("it")));
        QVERIFY(!installTranslation(QString()));
        QCOMPARE(installedLanguage(), QString());
        QCOMPARE(Ui::tr("Login"), QStringLiteral("Login"));
        for (const QString& language : tavrin::kCatalogueLanguages) {
            QVERIFY2(installTranslation(language), qPrintable(language));
            QCOMPARE(installedLanguage(), language);
        }
    }
};

QTEST_GUILESS_MAIN(TranslationTest)
#include "test_translation.moc"
