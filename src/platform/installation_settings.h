#pragma once

#include <QString>

#include <optional>

namespace tavrin {

// The installation's settings: what an administrator sets for this terminal in its
// configuration file (the backend, the camera, the scanner keyboard, the kiosk window, the home
// country, the language), with the backend a run may be given instead on the command line. One
// reader (readInstallationSettings) reads them all, so that a refused line stops the run whichever
// setting it holds.
//
// The backend origin of a run comes from, strongest first: `--backend URL` for one run, then
// `backend=` in the configuration file, then the origin the build was configured with, if
// any. One package serves every shop, so an installation must be able to name its backend
// without a rebuild; and a package has no built-in origin, as a guessed one (a local port any
// user can take) would receive the staff's passwords.
//
// Every origin obeys the rule of the build setting: the terminal sends a bearer token with
// each request, so it must be https://host[:port] with no path, or http:// only to a
// loopback host (127.0.0.0/8, [::1], localhost).

// The file an administrator writes the settings in; TAVRIN_CONFIG names another one, so that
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

// The settings of one run, or why it cannot start.
struct InstallationSettings {
    // The backend origin to talk to; empty when refused or when none is set.
    QString origin;
    QString error; // one line for stderr when refused; the terminal must not start
    // Where a refusal lies, for a window that shows it to someone without a console: the
    // file (empty when the refusal is not the file's: --backend, the built-in origin), the
    // line (0 for the file as a whole) and that line as written (empty when it cannot be
    // shown as text).
    QString errorFile;
    int errorLine = 0;
    QString errorLineText;
    // `camera=` of the file: the scan screens' camera, by its description; empty when unset.
    QString camera;
    // `scanner-keyboard=`: "us", "as-typed", or empty when unset (then "us").
    QString scannerKeyboard;
    // `country=`: the installation's home country for phone numbers, as an upper-case ISO
    // 3166 code ("ZA"); empty when unset.
    QString country;
    // `language=`: the language tag the terminal speaks in ("fr", "pt-BR"), as written; empty
    // when unset (then the desktop's languages choose).
    QString language;
    // `fullscreen=true`: the window covers the screen without decorations (a kiosk).
    bool fullscreen = false;
    // `scan-frames=every-second`: while no code is in view the scan screens read every second
    // camera frame (ScanPipeline::FrameStep), for a board with little to spare; `all` (and
    // unset) reads every frame.
    bool scanEverySecondFrame = false;
    bool ok() const { return error.isEmpty(); }
    // Nothing is wrong, but no backend is named anywhere: the terminal cannot start either,
    // and says how to name one (noBackendLine).
    bool unset() const { return ok() && origin.isEmpty(); }
};

// The configuration file is settings text an administrator writes: anything larger is not
// one (a device, a log, a binary named by mistake), and is refused without being read to its
// end.
inline constexpr qsizetype kConfigFileMaxBytes = 64 * 1024;
inline constexpr qsizetype kConfigLineMaxBytes = 4 * 1024;

// The settings of this run: the backend origin, and the installation's camera, scanner
// keyboard, home country and kiosk setting. `--backend` (`commandLine`) takes the place of the
// file's backend= line, which is then not read at all; the file's other lines apply as
// written, and a refused one still stops the run: a kiosk must not come up windowed, nor a scanner
// be read by the wrong layout, because its file was half taken. A missing file leaves the build
// default (none in a package). Refused, with one line naming the file (and the line): an unreadable
// file, one larger than kConfigFileMaxBytes, a line longer than kConfigLineMaxBytes, one holding a
// NUL byte or text that is not UTF-8, a line that is not `key=value`, a key other than `backend`,
// `camera`, `scanner-keyboard`, `fullscreen`, `scan-frames`, `country` and `language`, a key given
// twice, a refused origin, an empty camera, a scanner keyboard other than "us" and "as-typed", a
// fullscreen other than "true" and "false", scan-frames other than "all" and "every-second", a
// country that is not the two-letter ISO 3166 code (in any
// case) of a country with phone numbers, a language that is not a language tag. Blank lines and
// lines starting with '#' are ignored; a UTF-8 byte order mark before the first line is allowed. A
// build default that is used obeys the same rule as a configured origin.
InstallationSettings readInstallationSettings(const QString& buildDefault,
                                              const QString& configPath,
                                              const std::optional<QString>& commandLine);

// The one line a terminal started without a backend prints: what is missing, and the line to
// write into `configPath`, for a shop's backend and for the local demo backend.
QString noBackendLine(const QString& configPath);

} // namespace tavrin
