#include "platform/translation.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>

namespace tavrin {

namespace {

// The primary language of a tag, lower case: "pt" of "pt-BR", "de" of "de_CH".
QString primaryLanguage(const QString& tag) {
    return tag.section(QRegularExpression(QStringLiteral("[-_]")), 0, 0).toLower();
}

QString& installed() {
    static QString language;
    return language;
}

} // namespace

QString installedLanguage() {
    return installed();
}

bool isLanguageTag(const QString& value) {
    static const QRegularExpression tag(QStringLiteral("^[A-Za-z]{2,3}([-_][A-Za-z0-9]{1,8})*$"));
    return tag.match(value).hasMatch();
}

QString chooseLanguage(const QString& configured, const QStringList& uiLanguages) {
    if (!configured.isEmpty()) {
        const QString language = primaryLanguage(configured);
        return kCatalogueLanguages.contains(language) ? language : QString();
    }
    for (const QString& tag : uiLanguages) {
        const QString language = primaryLanguage(tag);
        // English is a catalogue of its own: a desktop that puts it before French wants it.
        if (language == QLatin1String("en")) return QString();
        if (kCatalogueLanguages.contains(language)) return language;
    }
    return QString();
}

bool installTranslation(const QString& language) {
    if (!kCatalogueLanguages.contains(language)) return false;
    auto* app = QCoreApplication::instance();
    auto* own = new QTranslator(app);
    if (!own->load(QStringLiteral(":/i18n/tavrin_%1.qm").arg(language))) {
        delete own;
        return false;
    }
    // Qt's own texts (a field's context menu) come from the system's catalogues when they
    // are installed; without them those few texts stay English.
    auto* qt = new QTranslator(app);
    if (qt->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    QCoreApplication::installTranslator(own);
    installed() = language;
    return true;
}

} // namespace tavrin
