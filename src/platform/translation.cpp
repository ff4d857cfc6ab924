#include "platform/translation.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>

namespace tavrin {

namespace {

// Read by hand rather than by a regular expression: the language is chosen at every start,
// and the first expression compiled loads PCRE2 and its JIT for nothing else.
bool isTagSeparator(QChar c) {
    return c == u'-' || c == u'_';
}

// The primary language of a tag, lower case: "pt" of "pt-BR", "de" of "de_CH".
QString primaryLanguage(const QString& tag) {
    const auto end = std::find_if(tag.begin(), tag.end(), isTagSeparator);
    return QStringView(tag.begin(), end).toString().toLower();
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
    const auto isAsciiLetter = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    };
    const auto isAsciiDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    // A language of two or three letters, then sub-tags of one to eight letters or digits.
    qsizetype part = 0;
    bool first = true;
    for (const QChar c : value) {
        if (isTagSeparator(c)) {
            if (first ? part < 2 : part < 1) return false;
            first = false;
            part = 0;
        } else if (isAsciiLetter(c) || (!first && isAsciiDigit(c))) {
            if (++part > (first ? 3 : 8)) return false;
        } else {
            return false;
        }
    }
    return first ? part >= 2 : part >= 1;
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
