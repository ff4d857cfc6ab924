/*
 * Decides which backend a run talks to and reads the terminal settings kept in the same file.
 * resolveBackendOrigin takes the command-line origin if one is given, else the one in the file,
 * else the build's, and backendOriginProblem judges each by the same patterns. A refusal travels
 * as a BackendOrigin with only its error filled, so a caller has to look at ok() and unset()
 * before using the origin.
 */
#include "platform/backend_origin.h"

#include "platform/scanner_keyboard.h"

#include <QFile>
#include <QRegularExpression>

namespace tavrin {

namespace {

const QString kRule = QStringLiteral("use https://host[:port] without a path, or http:// only for "
                                     "a loopback host (127.0.0.0/8, [::1], localhost)");

bool portInRange(const QString& port) {
    // An origin without a port captures an empty string here and passes. Five digits can exceed
    // the range: 65535 passes, 65536 and 0 do not.
    if (port.isEmpty()) return true;
    bool ok = false;
    const int value = port.toInt(&ok);
    return ok && value >= 1 && value <= 65535;
}

BackendOrigin refused(QString message) {
    return {QString(), std::move(message), {}, {}, false};
}

// The origin the build was configured with, when nothing else names one. It passed the same
// rule at configure time, but a build can be configured by hand: it is judged again here, as
// any other origin the terminal would send a password to.
BackendOrigin fromBuild(const QString& buildDefault) {
    // Without a built-in origin the result has neither origin nor error: ok() holds and unset()
    // tells that no backend is named.
    if (buildDefault.isEmpty()) return {};
    if (const QString problem = backendOriginProblem(buildDefault); !problem.isEmpty())
        return refused(QStringLiteral("tavrin: the built-in backend '%1' is refused: %2.")
                           .arg(buildDefault, problem));
    return {buildDefault, {}, {}, {}, false};
}

} // namespace

QString backendConfigPath() {
    const QString chosen = qEnvironmentVariable(kBackendConfigVariable);
    // A variable set to nothing counts as not set and selects the system file.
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

BackendOrigin resolveBackendOrigin(const QString& buildDefault, const QString& configPath,
                                   const std::optional<QString>& commandLine) {
    // Returns on either outcome: a refused option does not fall back to the file or the build.
    if (commandLine) {
        const QString problem = backendOriginProblem(*commandLine);
        if (problem.isEmpty()) return {*commandLine, {}, {}, {}, false};
        return refused(
            QStringLiteral("tavrin: --backend '%1' is refused: %2.").arg(*commandLine, problem));
    }

    QFile file(configPath);
    if (!file.exists()) return fromBuild(buildDefault);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return refused(
            QStringLiteral("tavrin: cannot read %1: %2.").arg(configPath, file.errorString()));

    // Each stays empty until its key is read, which is how a second occurrence is noticed.
    std::optional<QString> configured;
    std::optional<QString> camera;
    std::optional<QString> scannerKeyboard;
    std::optional<QString> fullscreen;
    int lineNumber = 0;
    while (!file.atEnd()) {
        // Counted before blank lines and comments are skipped, so messages give the line's real
        // position in the file.
        ++lineNumber;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const auto where =
            QStringLiteral("%1 line %2").arg(configPath, QString::number(lineNumber));
        // Splits at the first '=', so a value may contain more: camera=Front=Left names the camera
        // Front=Left.
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            return refused(QStringLiteral("tavrin: %1 is not key=value: '%2'.").arg(where, line));
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        // The variable this key fills, or null for an unknown key; it is written only after the
        // value has passed its check.
        std::optional<QString>* slot = key == QLatin1String("backend")            ? &configured
                                       : key == QLatin1String("camera")           ? &camera
                                       : key == QLatin1String("scanner-keyboard") ? &scannerKeyboard
                                       : key == QLatin1String("fullscreen")       ? &fullscreen
                                                                                  : nullptr;
        if (!slot)
            return refused(QStringLiteral("tavrin: %1 has the unknown key '%2' (only backend=, "
                                          "camera=, scanner-keyboard= and fullscreen= are read).")
                               .arg(where, key));
        if (*slot)
            return refused(QStringLiteral("tavrin: %1 sets %2 a second time.").arg(where, key));
        if (key == QLatin1String("camera")) {
            if (value.isEmpty())
                return refused(QStringLiteral("tavrin: %1 names no camera (camera= takes the "
                                              "camera's name as the camera button shows it).")
                                   .arg(where));
        } else if (key == QLatin1String("scanner-keyboard")) {
            if (!ScannerKeyboard::layoutNamed(value))
                return refused(QStringLiteral("tavrin: %1: scanner-keyboard is 'us' (scanners that "
                                              "send US key positions) or 'as-typed', not '%2'.")
                                   .arg(where, value));
        } else if (key == QLatin1String("fullscreen")) {
            if (value != QLatin1String("true") && value != QLatin1String("false"))
                return refused(QStringLiteral("tavrin: %1: fullscreen is 'true' or 'false', not "
                                              "'%2'.")
                                   .arg(where, value));
        } else if (const QString problem = backendOriginProblem(value); !problem.isEmpty()) {
            // Only backend= gets here, the other keys having branches of their own; an empty value
            // matches neither pattern and is refused too.
            return refused(QStringLiteral("tavrin: backend '%1' in %2 is refused: %3.")
                               .arg(value, where, problem));
        }
        *slot = value;
    }
    // The build's origin is judged only when the file names none, so a bad one does not stop a
    // configured terminal.
    BackendOrigin resolved =
        configured ? BackendOrigin{*configured, {}, {}, {}, false} : fromBuild(buildDefault);
    // Stops refusals only: an unset origin is ok() and still receives the settings below.
    if (!resolved.ok()) return resolved;
    resolved.camera = camera.value_or(QString());
    resolved.scannerKeyboard = scannerKeyboard.value_or(QString());
    // An absent key compares unequal and gives false.
    resolved.fullscreen = fullscreen == QLatin1String("true");
    return resolved;
}

QString noBackendLine(const QString& configPath) {
    // One arg() call fills all three markers in a single pass, so a '%' sequence inside the path
    // is not replaced.
    return QStringLiteral("tavrin: no backend is set for this terminal: add the line "
                          "backend=%1 (your shop's backend) to %2, or backend=%3 for the local "
                          "demo backend.")
        .arg(QLatin1String(kExampleBackendOrigin), configPath, QLatin1String(kDemoBackendOrigin));
}

} // namespace tavrin
