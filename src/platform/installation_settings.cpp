/*
 * Turns the settings text into one InstallationSettings that holds either usable values or the
 * first refusal met. An origin from the command line is judged before the file is touched; then
 * ConfigLines hands out checked lines, each value is validated and kept in an optional of its own,
 * and the origin is chosen only after the whole file has passed. A refusal travels as a filled
 * error field, not as an exception, so a caller must test ok() before it uses the other fields.
 */
#include "platform/installation_settings.h"

#include "platform/country_table.h"
#include "platform/translation.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>

namespace tavrin {

namespace {

// Completes messages of the form "... is refused: %2.", hence the lower-case start and no full
// stop.
const QString kRule = QStringLiteral("use https://host[:port] without a path, or http:// only for "
                                     "a loopback host (127.0.0.0/8, [::1], localhost)");

// An absent port arrives as an empty capture and passes. The patterns admit one to five digits, so
// 0 and 65536 to 99999 still get this far: ":99999" converts, then fails the upper bound.
bool portInRange(const QString& port) {
    if (port.isEmpty()) return true;
    bool ok = false;
    const int value = port.toInt(&ok);
    return ok && value >= 1 && value <= 65535;
}

// Stores the origin unjudged; it must have passed backendOriginProblem before.
InstallationSettings withBackend(QString origin) {
    InstallationSettings settings;
    settings.origin = std::move(origin);
    return settings;
}

// Leaves errorFile empty and errorLine 0, which marks a refusal that does not lie in the file;
// refusedFile adds the path.
InstallationSettings refused(QString message) {
    InstallationSettings refusal;
    refusal.error = std::move(message);
    return refusal;
}

// The origin the build was configured with, when nothing else names one. It passed the same
// rule at configure time, but a build can be configured by hand: it is judged again here, as
// any other origin the terminal would send a password to.
InstallationSettings fromBuild(const QString& buildDefault) {
    // No built-in origin is not a refusal: in the empty result ok() and unset() are both true.
    if (buildDefault.isEmpty()) return {};
    if (const QString problem = backendOriginProblem(buildDefault); !problem.isEmpty())
        return refused(QStringLiteral("tavrin: the built-in backend '%1' is refused: %2.")
                           .arg(buildDefault, problem));
    return withBackend(buildDefault);
}

} // namespace

// An empty variable counts as unset, so it cannot select an empty path.
QString backendConfigPath() {
    const QString chosen = qEnvironmentVariable(kBackendConfigVariable);
    return chosen.isEmpty() ? QString::fromLatin1(kSystemConfigPath) : chosen;
}

QString backendOriginProblem(const QString& origin) {
    // The same patterns as cmake/base_url.cmake, plus a port that exists: the build setting
    // and the installation setting must accept the same origins.
    static const QRegularExpression secure(
        QStringLiteral(R"(^https://([A-Za-z0-9.-]+|\[[0-9A-Fa-f:.]+\])(?::([0-9]{1,5}))?$)"));
    static const QRegularExpression loopback(QStringLiteral(
        R"(^http://(localhost|127\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}|\[::1\])(?::([0-9]{1,5}))?$)"));
    for (const auto* pattern : {&secure, &loopback}) {
        const auto match = pattern->match(origin);
        if (match.hasMatch()) {
            if (portInRange(match.captured(2))) return {};
            return QStringLiteral("its port is out of range");
        }
    }
    return kRule;
}

namespace {

// The file's lines, checked for what makes text settings before any of them is read as one.
class ConfigLines {
  public:
    ConfigLines(QString path, QByteArray bytes) : path_(std::move(path)), bytes_(std::move(bytes)) {
        // An editor may start UTF-8 text with a byte order mark; it is no part of the first key.
        if (bytes_.startsWith("\xEF\xBB\xBF")) position_ = 3;
    }

    // The next line, trimmed, or nullopt at the end; sets `refusal` (and returns nullopt) for
    // a line that is not text within bounds.
    std::optional<QString> next(InstallationSettings& refusal) {
        // A final newline yields no extra line: after "a\n" the position is 2, which equals the
        // size. Without that newline the position ends one past the size, hence >= here.
        if (position_ >= bytes_.size()) return std::nullopt;
        qsizetype end = bytes_.indexOf('\n', position_);
        if (end < 0) end = bytes_.size();
        QByteArrayView raw(bytes_.constData() + position_, end - position_);
        position_ = end + 1;
        // Counted before the checks, so a refusal names the line at fault.
        ++number_;
        // Dropped before the length check, so a line of exactly 4096 bytes passes with either kind
        // of line ending.
        if (raw.endsWith('\r')) raw.chop(1);
        if (raw.size() > kConfigLineMaxBytes)
            return refuse(refusal, QStringLiteral("is longer than 4 KiB"));
        // NUL is valid UTF-8, so the decoder below would let it through.
        if (raw.contains('\0')) return refuse(refusal, QStringLiteral("holds a NUL byte"));
        // Without Stateless the decoder would hold back a sequence cut off at the line's end,
        // waiting for more input, and hasError() would miss it.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(raw);
        if (utf8.hasError()) return refuse(refusal, QStringLiteral("is not UTF-8 text"));
        return text.trimmed();
    }

    int number() const { return number_; }
    // Names the line that next() read last.
    QString where() const {
        return QStringLiteral("%1 line %2").arg(path_, QString::number(number_));
    }

    // Refuses the line just read, as written.
    InstallationSettings refused(const QString& message, const QString& text) const {
        InstallationSettings refusal;
        refusal.error = message;
        refusal.errorFile = path_;
        refusal.errorLine = number_;
        refusal.errorLineText = text;
        return refusal;
    }

  private:
    // The line's text stays empty because it failed the checks that make it showable. The nullopt
    // looks like the end of the file to the caller, who must look at `refusal` to tell the two
    // apart.
    std::nullopt_t refuse(InstallationSettings& refusal, const QString& what) const {
        refusal = refused(QStringLiteral("tavrin: %1 %2.").arg(where(), what), QString());
        return std::nullopt;
    }

    QString path_;
    QByteArray bytes_;
    // Offset of the first byte not yet handed out.
    qsizetype position_ = 0;
    // Number of the line read last, counted from 1; 0 before the first.
    int number_ = 0;
};

// A code of two letters, known as a country and to the phone number field, upper case; or an
// empty string.
QString countryCodeOf(const QString& value) {
    if (value.size() != 2) return {};
    // Upper-casing comes before the letter test, so "za" passes as "ZA" while "z1" is turned away.
    // AnyTerritory is Qt's answer for a code it does not know.
    const QString code = value.toUpper();
    for (const QChar c : code)
        if (c < u'A' || c > u'Z') return {};
    if (QLocale::codeToTerritory(code) == QLocale::AnyTerritory) return {};
    if (!CountryTable::shared().find(code)) return {};
    return code;
}

// errorLine stays 0: the refusal concerns the file as a whole.
InstallationSettings refusedFile(const QString& path, const QString& message) {
    InstallationSettings refusal = refused(message);
    refusal.errorFile = path;
    return refusal;
}

} // namespace

InstallationSettings readInstallationSettings(const QString& buildDefault,
                                              const QString& configPath,
                                              const std::optional<QString>& commandLine) {
    // Judged first, so a bad --backend is reported even when the file is missing or has faults of
    // its own.
    if (commandLine) {
        if (const QString problem = backendOriginProblem(*commandLine); !problem.isEmpty())
            return refused(QStringLiteral("tavrin: --backend '%1' is refused: %2.")
                               .arg(*commandLine, problem));
    }
    // Both optionals have passed backendOriginProblem by the time this runs. The build default is
    // judged only when it is used, so a bad one does not stop a run that has another origin.
    const auto chosen = [&](const std::optional<QString>& configured) {
        if (commandLine) return withBackend(*commandLine);
        if (configured) return withBackend(*configured);
        return fromBuild(buildDefault);
    };

    QFile file(configPath);
    // Asked before opening, so that a missing file is told from an unreadable one; the other
    // settings then keep their defaults.
    if (!file.exists()) return chosen(std::nullopt);
    // A lambda, so that errorString() is read after the operation that failed.
    const auto unreadable = [&] {
        return refusedFile(
            configPath,
            QStringLiteral("tavrin: cannot read %1: %2.").arg(configPath, file.errorString()));
    };
    if (!file.open(QIODevice::ReadOnly)) return unreadable();
    // One byte past the bound tells a file that is too large without reading it to its end
    // (/dev/zero has none).
    QByteArray bytes = file.read(kConfigFileMaxBytes + 1);
    // read() has no failure result of its own: without this check a failed read would pass for an
    // empty or shorter file.
    if (file.error() != QFileDevice::NoError) return unreadable();
    // A file of exactly 65536 bytes passes; one more byte is refused.
    if (bytes.size() > kConfigFileMaxBytes)
        return refusedFile(configPath, QStringLiteral("tavrin: %1 is larger than 64 KiB, too "
                                                      "large for a settings file.")
                                           .arg(configPath));
    file.close();

    // An optional that holds a value also marks its key as seen, which the check for repeated keys
    // relies on.
    std::optional<QString> configured;
    std::optional<QString> camera;
    std::optional<QString> scannerKeyboard;
    std::optional<QString> fullscreen;
    std::optional<QString> scanFrames;
    std::optional<QString> country;
    std::optional<QString> language;
    ConfigLines lines(configPath, std::move(bytes));
    InstallationSettings refusal;
    while (const std::optional<QString> next = lines.next(refusal)) {
        const QString& line = *next;
        // '#' starts a comment only at the head of a line: "camera=Cam #2" keeps the name "Cam
        // #2".
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const QString where = lines.where();
        const auto refuse = [&](const QString& message) { return lines.refused(message, line); };
        // The first '=' splits the line, so a value may hold more of them: "camera=a=b" gives
        // "a=b".
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            return refuse(QStringLiteral("tavrin: %1 is not key=value: '%2'.").arg(where, line));
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        // Given for this run on the command line: the file's line is not read.
        if (commandLine && key == QLatin1String("backend")) continue;
        // Points at the variable this line will fill; key names are case-sensitive. A new key
        // needs an entry here, a branch below and a copy into the result at the end. Without its
        // own branch, its value would be judged as a backend origin.
        std::optional<QString>* slot = key == QLatin1String("backend")            ? &configured
                                       : key == QLatin1String("camera")           ? &camera
                                       : key == QLatin1String("scanner-keyboard") ? &scannerKeyboard
                                       : key == QLatin1String("fullscreen")       ? &fullscreen
                                       : key == QLatin1String("scan-frames")      ? &scanFrames
                                       : key == QLatin1String("country")          ? &country
                                       : key == QLatin1String("language")         ? &language
                                                                                  : nullptr;
        if (!slot)
            return refuse(QStringLiteral("tavrin: %1 has the unknown key '%2' (only backend=, "
                                         "camera=, scanner-keyboard=, fullscreen=, scan-frames=, "
                                         "country= and language= are read).")
                              .arg(where, key));
        // A repeat is refused even with the same value. Repeated backend= lines pass only when the
        // command line names the origin, as they are skipped above.
        if (*slot)
            return refuse(QStringLiteral("tavrin: %1 sets %2 a second time.").arg(where, key));
        // Differs from `value` only for country, which is stored in upper case.
        QString kept = value;
        if (key == QLatin1String("camera")) {
            if (value.isEmpty())
                return refuse(QStringLiteral("tavrin: %1 names no camera (camera= takes the "
                                             "camera's name as the camera button shows it).")
                                  .arg(where));
        } else if (key == QLatin1String("scanner-keyboard")) {
            if (value != QLatin1String("us") && value != QLatin1String("as-typed"))
                return refuse(QStringLiteral("tavrin: %1: scanner-keyboard is 'us' (scanners that "
                                             "send US key positions) or 'as-typed', not '%2'.")
                                  .arg(where, value));
        } else if (key == QLatin1String("fullscreen")) {
            if (value != QLatin1String("true") && value != QLatin1String("false"))
                return refuse(QStringLiteral("tavrin: %1: fullscreen is 'true' or 'false', not "
                                             "'%2'.")
                                  .arg(where, value));
        } else if (key == QLatin1String("scan-frames")) {
            if (value != QLatin1String("all") && value != QLatin1String("every-second"))
                return refuse(QStringLiteral("tavrin: %1: scan-frames is 'all' or 'every-second' "
                                             "(while no code is in view), not '%2'.")
                                  .arg(where, value));
        } else if (key == QLatin1String("country")) {
            // Empty stands for "not accepted", whichever of the tests failed.
            kept = countryCodeOf(value);
            if (kept.isEmpty())
                return refuse(QStringLiteral("tavrin: %1: country is the two-letter ISO 3166 code "
                                             "of a country with phone numbers, such as ZA or GB, "
                                             "not '%2'.")
                                  .arg(where, value));
        } else if (key == QLatin1String("language")) {
            if (!isLanguageTag(value))
                return refuse(QStringLiteral("tavrin: %1: language is a language tag such as fr, "
                                             "de, es, pt, af or en, not '%2'.")
                                  .arg(where, value));
        } else if (const QString problem = backendOriginProblem(value); !problem.isEmpty()) {
            // Only backend= gets here: the other known keys have branches above, and an unknown
            // one has already returned.
            return refuse(QStringLiteral("tavrin: backend '%1' in %2 is refused: %3.")
                              .arg(value, where, problem));
        }
        *slot = kept;
    }
    if (!refusal.ok()) return refusal;
    InstallationSettings resolved = chosen(configured);
    // This can only be a refused build default. An unset origin is still ok(), so the settings
    // below are filled in for it too.
    if (!resolved.ok()) return resolved;
    resolved.camera = camera.value_or(QString());
    resolved.scannerKeyboard = scannerKeyboard.value_or(QString());
    resolved.country = country.value_or(QString());
    resolved.language = language.value_or(QString());
    // An empty optional compares unequal to any text, so an unset key gives false here and in the
    // next line.
    resolved.fullscreen = fullscreen == QLatin1String("true");
    resolved.scanEverySecondFrame = scanFrames == QLatin1String("every-second");
    return resolved;
}

QString noBackendLine(const QString& configPath) {
    // The three texts are put in by one arg() call, so a path that happens to hold "%3" is printed
    // as it stands.
    return QStringLiteral("tavrin: no backend is set for this terminal: add the line "
                          "backend=%1 (your shop's backend) to %2, or backend=%3 for the local "
                          "demo backend.")
        .arg(QLatin1String(kExampleBackendOrigin), configPath, QLatin1String(kDemoBackendOrigin));
}

} // namespace tavrin
