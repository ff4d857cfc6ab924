#pragma once

#include <QString>

#include <optional>

namespace tavrin {

// Where the backend origin of a run comes from, strongest first: `--backend URL` for one
// run, then `backend=` in the installation's configuration file, then the origin the build
// was configured with, if any. One package serves every shop, so an installation must be
// able to name its backend without a rebuild; and a package has no built-in origin, as a
// guessed one (a local port any user can take) would receive the staff's passwords.
//
// Every origin obeys the rule of the build setting: the terminal sends a bearer token with
// each request, so it must be https://host[:port] with no path, or http:// only to a
// loopback host (127.0.0.0/8, [::1], localhost).

// The file an administrator sets the backend in; TAVRIN_CONFIG names another one, so that
// a trial or a test never needs to write under /etc.
inline constexpr const char* kBackendConfigVariable = "TAVRIN_CONFIG";
inline constexpr const char* kSystemConfigPath = "/etc/tavrin/tavrin.conf";
QString backendConfigPath();

// Where the reference backend (tavrin-devbackend) listens unless told otherwise: the line an
// administrator writes for a demo.
inline constexpr const char* kDemoBackendOrigin = "http://127.0.0.1:8787";
// An origin that stands for the shop's own in the texts that show the line to write.
inline constexpr const char* kExampleBackendOrigin = "https://backend.example.net";

// Why `origin` is refused, or an empty string when it is acceptable.
QString backendOriginProblem(const QString& origin);

struct BackendOrigin {
    QString origin; // the origin to talk to; empty when refused or when none is set
    QString error;  // one line for stderr when refused; the terminal must not start
    // `camera=` of the file: the scan screens' camera, by its description; empty when unset.
    QString camera;
    // `scanner-keyboard=`: "us", "as-typed", or empty when unset (then "us").
    QString scannerKeyboard;
    // `fullscreen=true`: the window covers the screen without decorations (a kiosk).
    bool fullscreen = false;
    bool ok() const { return error.isEmpty(); }
    // Nothing is wrong, but no backend is named anywhere: the terminal cannot start either,
    // and says how to name one (noBackendLine).
    bool unset() const { return ok() && origin.isEmpty(); }
};

// The origin of this run, and the installation's camera, scanner keyboard and kiosk setting.
// The configuration file is read only when no option is given, so a person can still start
// against a known backend while the system file is broken (its other lines then do not apply
// either). A missing file leaves the build default (none in a package); an unreadable one, a
// line that is not `key=value`, a key other than `backend`, `camera`, `scanner-keyboard` and
// `fullscreen`, a key given twice, a refused origin, an empty camera, a scanner keyboard other
// than "us" and "as-typed" or a fullscreen other than "true" and "false" is an error that names
// the file and the line. Blank lines and lines starting with '#' are ignored. A build default
// that is used obeys the same rule as a configured origin.
BackendOrigin resolveBackendOrigin(const QString& buildDefault, const QString& configPath,
                                   const std::optional<QString>& commandLine);

// The one line a terminal started without a backend prints: what is missing, and the line to
// write into `configPath`, for a shop's backend and for the local demo backend.
QString noBackendLine(const QString& configPath);

} // namespace tavrin
