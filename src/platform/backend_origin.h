#pragma once

#include <QString>

#include <optional>

namespace tavrin {

// Where the backend origin of a run comes from, strongest first: `--backend URL` for one
// run, then `backend=` in the installation's configuration file, then the origin the build
// was configured with. One package serves every shop, so an installation must be able to
// name its backend without a rebuild.
//
// Every origin obeys the rule of the build setting: the terminal sends a bearer token with
// each request, so it must be https://host[:port] with no path, or http:// only to a
// loopback host (127.0.0.0/8, [::1], localhost).

// The file an administrator sets the backend in; TAVRIN_CONFIG names another one, so that
// a trial or a test never needs to write under /etc.
inline constexpr const char* kBackendConfigVariable = "TAVRIN_CONFIG";
inline constexpr const char* kSystemConfigPath = "/etc/tavrin/tavrin.conf";
QString backendConfigPath();

// Why `origin` is refused, or an empty string when it is acceptable.
QString backendOriginProblem(const QString& origin);

struct BackendOrigin {
    QString origin; // the origin to talk to; empty when refused
    QString error;  // one line for stderr when refused; the terminal must not start
    // `camera=` of the file: the scan screens' camera, by its description; empty when unset.
    QString camera;
    // `scanner-keyboard=`: "us", "as-typed", or empty when unset (then "us").
    QString scannerKeyboard;
    bool ok() const { return error.isEmpty(); }
};

// The origin of this run, and the installation's camera and scanner keyboard. The
// configuration file is read only when no option is given, so a person can still start
// against a known backend while the system file is broken (its other lines then do not apply
// either). A missing file leaves the build default; an unreadable one, a line that is not
// `key=value`, a key other than `backend`, `camera` and `scanner-keyboard`, a key given twice,
// a refused origin, an empty camera or a scanner keyboard other than "us" and "as-typed" is an
// error that names the file and the line. Blank lines and lines starting with '#' are ignored.
BackendOrigin resolveBackendOrigin(const QString& buildDefault, const QString& configPath,
                                   const std::optional<QString>& commandLine);

} // namespace tavrin
