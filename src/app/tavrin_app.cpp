#include "app/tavrin_app.h"
#include "constants/routes.h"

#include "app/router.h"
#include "app/session_end.h"
#include "app/setup_notice.h"
#include "platform/app_data.h"
#include "platform/backend_origin.h"
#include "platform/credentials.h"
#include "platform/overlay/overlay_host.h"
#include "platform/preferences.h"
#include "platform/scanner/camera_choice.h"
#include "platform/scanner_keyboard.h"
#include "platform/single_instance.h"
#include "platform/sized_icon.h"
#include "screens/onboarding.h"
#include "widgets/phone_field.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFontDatabase>
#include <QLocale>
#include <QMainWindow>
#include <QResource>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include <unistd.h>

namespace tavrin {

namespace {

void printFailure(const char* component, const std::exception& e) {
    std::fprintf(stderr, "start-up: %s failed: %s\n", component, e.what());
}

} // namespace

void registerPlatform() {
    QString folder;
    try {
        folder = prepareAppDataFolder();
    } catch (const std::exception& e) {
        printFailure("application-data folder", e);
    }
    try {
        if (folder.isEmpty()) throw std::runtime_error("no application-data folder to hold it");
        Preferences::registerInstance(std::make_unique<Preferences>(
            QDir(folder).filePath(QStringLiteral("preferences.json"))));
    } catch (const std::exception& e) {
        printFailure("preference store", e);
    }
    // Beside the preference store, not in it: a logout empties the store, and the camera
    // belongs to the machine, not to the person signed in.
    if (!folder.isEmpty())
        CameraChoice::setMemoryFile(QDir(folder).filePath(QStringLiteral("camera")));
    // A keyring that refuses the token must not block the login: the token is then held in
    // memory for the run.
    CredentialStore::registerInstance(
        std::make_unique<RunFallbackCredentialStore>(std::make_unique<KeychainCredentialStore>()));
}

void TavrinApp::applyTheme() {
    QCoreApplication::setApplicationName(QStringLiteral("Tavrin"));
    QCoreApplication::setOrganizationName(QStringLiteral("Tavrin"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tavrin"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The text font only; the icon font is registered when an icon is first drawn.
    // Registered from the resource's own bytes: reading each file would copy 1.3 MB first.
    // Named one by one: a wildcard over the folder compiles a regular expression, which
    // loads PCRE2 and its JIT (about 0.5 MB) for nothing else at start-up.
    for (const char* weight : {"400Regular", "500Medium", "600SemiBold", "700Bold"}) {
        const QResource file(
            QStringLiteral(":/assets/fonts/Montserrat_%1.ttf").arg(QLatin1String(weight)));
        if (file.compressionAlgorithm() == QResource::NoCompression)
            QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                reinterpret_cast<const char*>(file.data()), qsizetype(file.size())));
        else
            QFontDatabase::addApplicationFont(file.fileName());
    }
    QFont font(QStringLiteral("Montserrat"));
    font.setPixelSize(14);
    QApplication::setFont(font);
    // One style and a light palette whatever the desktop prefers: the screens are drawn on
    // white, and a dark desktop palette would put its light text on them. The style goes
    // first, as setting a style resets the palette.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(theme::lightPalette());
}

Onboarding::Prepared TavrinApp::prepareFirstScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return Onboarding::prepare(initialSize, screen ? screen->devicePixelRatio() : 1.0);
}

TavrinApp::TavrinApp(QString baseUrl)
    : scope_(std::move(baseUrl)), window_(std::make_unique<QMainWindow>()) {
    window_->setWindowTitle(QStringLiteral("Tavrin"));
    window_->setObjectName(QStringLiteral("mainWindow"));
    // The menu entry's renderings of the icon, each decoded when the window system asks for
    // its size, instead of the 512 master decoded and converted at start-up.
    QList<SizedIconFile> icons;
    for (const int px : {48, 128, 256})
        icons.append({px, QStringLiteral(":/assets/icons/tavrin-%1.png").arg(px)});
    window_->setWindowIcon(sizedIcon(std::move(icons)));
    window_->resize(initialSize);
    window_->setMinimumSize(360, 360);
    overlays_ = new OverlayHost(window_.get());
    new SessionEnd(scope_, *overlays_);
    router_ = new Router(window_.get(), scope_);
    scope_.setRouter(router_);
    registerRoutes(*router_);
    router_->replaceWith(Routes::onboarding);
}

void showMainWindow(QWidget& window, bool kiosk) {
    if (kiosk) {
        // Set before the window is first shown, so that it is mapped full screen: a door
        // laptop never shows a framed window first. Frameless as well, for a window manager
        // that would keep its title bar on a full-screen window; and the screen's size asked
        // for directly, as a kiosk session often runs no window manager to apply the state.
        window.setWindowFlag(Qt::FramelessWindowHint);
        if (const QScreen* screen = window.screen()) window.setGeometry(screen->geometry());
        window.setWindowState(Qt::WindowFullScreen);
    }
    window.show();
}

void bringToFront(QWidget& window) {
    window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.show();
    window.raise();
    window.activateWindow();
}

TavrinApp::~TavrinApp() {
    // Screens go before the scope whose holders they use.
    window_.reset();
}

namespace {

// The command line: only what changes this one run.
struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption backend{
        QStringLiteral("backend"),
        QStringLiteral("Talk to this backend origin for this run, in place of the backend= line "
                       "of %1 (another file: %2)%3; the file's other lines still apply. "
                       "https://host[:port], or http:// only for a loopback host.")
            .arg(QString::fromLatin1(kSystemConfigPath),
                 QString::fromLatin1(kBackendConfigVariable),
                 QStringLiteral(TAVRIN_BASE_URL).isEmpty()
                     ? QString()
                     : QStringLiteral(" or the built-in %1").arg(QStringLiteral(TAVRIN_BASE_URL))),
        QStringLiteral("url")};
    QCommandLineOption fullscreen{
        QStringLiteral("fullscreen"),
        QStringLiteral("Fill the screen without window decorations, for a kiosk (also "
                       "fullscreen=true in %1).")
            .arg(QString::fromLatin1(kSystemConfigPath))};
    QCommandLineOption cameraFile{
        QStringLiteral("camera-file"),
        QStringLiteral("Use a picture or video file as the camera of the scan screens "
                       "(also %1).")
            .arg(QString::fromLatin1(CameraChoice::kEnvironmentVariable)),
        QStringLiteral("path")};
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption version = parser.addVersionOption();

    CommandLine() {
        parser.setApplicationDescription(
            QStringLiteral("Staff terminal for loyalty stamps and event tickets.\n\n"
                           "Settings: %1 (another file: %2), one key=value a line:\n"
                           "backend=URL, camera=NAME, scanner-keyboard=us|as-typed,\n"
                           "fullscreen=true|false, and country=CC for the home country of\n"
                           "phone numbers (its two-letter ISO 3166 code, such as ZA).")
                .arg(QString::fromLatin1(kSystemConfigPath),
                     QString::fromLatin1(kBackendConfigVariable)));
        parser.addOption(backend);
        parser.addOption(fullscreen);
        parser.addOption(cameraFile);
    }
};

std::optional<QString> backendOption(const CommandLine& line) {
    if (!line.parser.isSet(line.backend)) return std::nullopt;
    return line.parser.value(line.backend);
}

// A person at a shell reads a line there; a start from the menu has no console to read, and
// gets a window instead, where there is a display to show one.
bool answersInALine() {
    if (isatty(STDIN_FILENO) || isatty(STDERR_FILENO)) return true;
    return qEnvironmentVariableIsEmpty("DISPLAY") &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
           qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// --help and --version answer before the QApplication exists, so that they work without a
// display (an installed package is checked on a machine without one); so does a start from a
// shell whose configuration is refused or names no backend. Options of Qt itself are not
// known yet, so nothing else is judged here. Nothing has been started that could still run:
// the process may end here.
void answerBeforeTheWindow(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    CommandLine line;
    line.parser.parse(arguments);
    if (line.parser.isSet(line.help) || line.parser.isSet(line.version)) {
        // The help text names the program from the application's arguments.
        QCoreApplication core(argc, argv);
        if (line.parser.isSet(line.help)) line.parser.showHelp(0);
        line.parser.showVersion();
    }
    if (!answersInALine()) return;
    const QString configPath = backendConfigPath();
    const BackendOrigin configured =
        resolveBackendOrigin(QStringLiteral(TAVRIN_BASE_URL), configPath, backendOption(line));
    if (configured.ok() && !configured.unset()) return;
    std::fprintf(stderr, "%s\n",
                 qPrintable(configured.ok() ? noBackendLine(configPath) : configured.error));
    std::exit(1);
}

// The backend origin of the run and the installation's settings, or an error after printing
// why the run cannot start. Sets the installation's camera on the way.
BackendOrigin readCommandLine(const QApplication& app) {
    CommandLine line;
    line.parser.process(app);
    if (line.parser.isSet(line.cameraFile))
        CameraChoice::useFile(line.parser.value(line.cameraFile));
    BackendOrigin origin = resolveBackendOrigin(QStringLiteral(TAVRIN_BASE_URL),
                                                backendConfigPath(), backendOption(line));
    if (!origin.ok()) std::fprintf(stderr, "%s\n", qPrintable(origin.error));
    origin.fullscreen = origin.fullscreen || line.parser.isSet(line.fullscreen);
    CameraChoice::setConfiguredCamera(origin.camera);
    return origin;
}

// When another run of this user's terminal exists: asks it to the front, says so, and gives
// this start's exit status.
std::optional<int> handOverToRunningTerminal(SingleInstance& single) {
    switch (single.claim()) {
    case SingleInstance::Claim::First:
        if (!single.error().isEmpty())
            std::fprintf(stderr,
                         "tavrin: nothing keeps a second Tavrin of this user out (no session "
                         "bus, and no lock: %s).\n",
                         qPrintable(single.error()));
        return std::nullopt;
    case SingleInstance::Claim::RaisedOther:
        return 0;
    case SingleInstance::Claim::OtherRunning:
        std::fprintf(stderr, "tavrin: Tavrin already runs for this user (no session bus to "
                             "bring it to the front).\n");
        return 0;
    case SingleInstance::Claim::Failed:
        std::fprintf(stderr, "tavrin: Tavrin already runs for this user but did not answer: %s\n",
                     qPrintable(single.error()));
        return 1;
    }
    return 1;
}

// The window of a terminal that is not set up (no backend, or a refused configuration); the
// run ends, unsuccessfully, when it closes.
int showSetupNotice(QApplication& app, SingleInstance& single, const BackendOrigin& configured) {
    const QString configPath = backendConfigPath();
    // Also for the session's log, where an administrator may look first.
    if (configured.ok()) std::fprintf(stderr, "%s\n", qPrintable(noBackendLine(configPath)));
    TavrinApp::applyTheme();
    SetupNotice notice(configured, configPath);
    QObject::connect(&single, &SingleInstance::activationRequested, &notice,
                     [&notice] { bringToFront(notice); });
    notice.show();
    app.exec();
    return 1;
}

} // namespace

int runTavrinApp(int argc, char** argv) {
    // Both names place the user's data folder, which may hold the one-terminal lock.
    QCoreApplication::setApplicationName(QStringLiteral("Tavrin"));
    QCoreApplication::setOrganizationName(QStringLiteral("Tavrin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAVRIN_VERSION));
    answerBeforeTheWindow(argc, argv);
    QApplication app(argc, argv);
    // Ties the window to the installed menu entry (its icon and name in the task switcher):
    // Wayland matches this name, X11 the window class "Tavrin" named in the entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("app.tavrin.Tavrin"));
    const BackendOrigin configured = readCommandLine(app);
    SingleInstance single(QDBusConnection::sessionBus(), QString());
    if (const auto status = handOverToRunningTerminal(single)) return *status;
    if (!configured.ok() || configured.unset()) return showSetupNotice(app, single, configured);
    // The run goes ahead: only from here does anything start that runs beside the GUI thread,
    // and what starts here ends with this scope (the root before the pictures it took over).
    const Onboarding::Prepared firstScreen = TavrinApp::prepareFirstScreen();
    const QString backend = configured.origin;
    TavrinApp::applyTheme();
    registerPlatform();
    // Scanners ship sending US key positions; an installation may have set its own up for the
    // local layout.
    ScannerKeyboard scannerKeyboard(ScannerKeyboard::layoutNamed(configured.scannerKeyboard)
                                        .value_or(ScannerKeyboard::Layout::Us));
    // Read by the configuration reader already: a code the phone field does not know never
    // gets this far.
    if (!configured.country.isEmpty()) PhoneNumberField::setHomeRegion(configured.country);
    TavrinApp root(backend);
    QObject::connect(&single, &SingleInstance::activationRequested, &root.window(),
                     [&root] { bringToFront(root.window()); });
    showMainWindow(root.window(), configured.fullscreen);
    return app.exec();
}

} // namespace tavrin
