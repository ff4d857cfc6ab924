#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace tavrin {

// Every text the terminal shows goes through Ui::tr, in the one context "Tavrin": a word that
// stands on several screens ("OK", "Home", "Scan") is then one entry, translated once, and a
// catalogue reads as one glossary. The English of the source is what English shows, so a
// language without a catalogue, or English itself, shows the source texts unchanged.
// A text kept in a constant before the translator can be installed is marked with
// QT_TRANSLATE_NOOP("Tavrin", ...) and passed through Ui::tr where it is shown.
struct Ui {
    Q_DECLARE_TR_FUNCTIONS(Tavrin)
};

// The languages a catalogue exists for, beside the source English. Each is built from
// translations/tavrin_<language>.ts into the program's resources.
inline const QStringList kCatalogueLanguages{QStringLiteral("af"), QStringLiteral("de"),
                                             QStringLiteral("es"), QStringLiteral("fr"),
                                             QStringLiteral("pt")};

// Whether `value` reads as a language tag (BCP 47's shape: a two or three letter language,
// then sub-tags of letters and digits after '-' or '_', as "pt", "pt-BR", "de_CH" or "en").
bool isLanguageTag(const QString& value);

// The catalogue's language for a run: the installation's `language=` when it names one that
// has a catalogue (English, or one that has none, means the source texts), otherwise the first
// of the desktop's languages (`uiLanguages`, in order, as QLocale::system() lists them) that
// has one; empty for the source English.
QString chooseLanguage(const QString& configured, const QStringList& uiLanguages);

// Installs the catalogue of `language` (one of kCatalogueLanguages) and Qt's own texts for it
// where the system has them, for the life of the application. False when there is no such
// catalogue, leaving the source texts.
bool installTranslation(const QString& language);

// The language installTranslation installed last, empty while the source English is shown:
// what texts from elsewhere (the country names of the phone field) follow.
QString installedLanguage();

} // namespace tavrin
