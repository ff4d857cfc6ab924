#include "app/terminal_start.h"

#include "app/setup_notice.h"
#include "app/tavrin_app.h"
#include "platform/app_data.h"
#include "platform/credentials.h"
#include "platform/preferences.h"
#include "platform/scanner/camera_choice.h"
#include "platform/scanner/scan_pipeline.h"
#include "platform/scanner_keyboard.h"
#include "platform/single_instance.h"
#include "platform/translation.h"
#include "screens/onboarding.h"
#include "widgets/phone_field.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMainWindow>
#include <QScreen>

#include <cstdio>
#include <optional>

#include <unistd.h>

namespace tavrin {

namespace {

void printFailure(const char* component, const std::exception& e) {
    std::fprintf(stderr, "start-up: %s failed: %s\n", component, e.what());
}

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
                           "fullscreen=true|false, scan-frames=all|every-second (while no\n"
                           "code is in view), country=CC for the home country of\n"
                           "phone numbers (its two-letter ISO 3166 code, such as ZA), and\n"
                           "language=TAG for the language of the screens (fr, de, es, pt, af\n"
                           "or en; unset, the desktop's language).")
                .arg(QString::fromLatin1(kSystemConfigPath),
                     QString::fromLatin1(kBackendConfigVariable)));
        parser.addOption(backend);
        parser.addOption(fullscreen);
        parser.addOption(cameraFile);
        // Qt's own options (-reverse, -stylesheet) are still on the command line when the
        // start is planned; read as runs of single letters, they would ask for -v or -h.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    }
};

std::optional<QString> backendOption(const CommandLine& line) {
    if (!line.parser.isSet(line.backend)) return std::nullopt;
    return line.parser.value(line.backend);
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
int showSetupNotice(QApplication& app, SingleInstance& single, const StartPlan& plan,
                    const QString& configPath) {
    // Also for the session's log, where an administrator may look first; only by the start
    // that shows the window, not by one that hands over to it.
    std::fprintf(stderr, "%s\n", qPrintable(plan.line));
    TavrinApp::applyTheme();
    SetupNotice notice(plan.settings, configPath);
    QObject::connect(&single, &SingleInstance::activationRequested, &notice,
                     [&notice](const QString& token) { bringToFront(notice, token); });
    notice.show();
    app.exec();
    return 1;
}

} // namespace

StartEnvironment StartEnvironment::ofThisProcess() {
    StartEnvironment environment;
    environment.onATerminal = isatty(STDIN_FILENO) || isatty(STDERR_FILENO);
    environment.hasDisplay = !qEnvironmentVariableIsEmpty("DISPLAY") ||
                             !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                             !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    environment.configPath = backendConfigPath();
    environment.buildDefault = QStringLiteral(TAVRIN_BASE_URL);
    return environment;
}

StartPlan planStart(const QStringList& arguments, const StartEnvironment& environment) {
    CommandLine line;
    line.parser.parse(arguments);
    StartPlan plan;
    // Before the settings: an installed package is checked with them on a machine that has
    // none, and without a display.
    if (line.parser.isSet(line.help)) {
        plan.step = StartPlan::Step::Help;
        return plan;
    }
    if (line.parser.isSet(line.version)) {
        plan.step = StartPlan::Step::Version;
        return plan;
    }
    if (line.parser.isSet(line.cameraFile)) plan.cameraFile = line.parser.value(line.cameraFile);
    plan.settings = readInstallationSettings(environment.buildDefault, environment.configPath,
                                             backendOption(line));
    plan.settings.fullscreen = plan.settings.fullscreen || line.parser.isSet(line.fullscreen);
    if (plan.settings.ok() && !plan.settings.unset()) return plan;
    plan.status = 1;
    plan.line = plan.settings.ok() ? noBackendLine(environment.configPath) : plan.settings.error;
    // A person at a shell reads a line there; a start from the menu has no console to read, and
    // gets a window instead, where there is a display to show one.
    plan.step = environment.onATerminal || !environment.hasDisplay ? StartPlan::Step::Answer
                                                                   : StartPlan::Step::SetupWindow;
    return plan;
}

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

void bringToFront(QWidget& window, const QString& activationToken) {
    window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.show();
    window.raise();
    // Qt 6.4 offers no call that takes a token for a window; its Wayland shell reads
    // XDG_ACTIVATION_TOKEN when the window asks for the focus, hands it to the compositor
    // (xdg-activation) and clears it. The compositor then decides: it gives the focus, or it
    // only marks the window as wanting attention (sway's default). Without a token, Qt asks
    // only when one of this program's windows has the focus already: the window stays where it
    // is, unfocused, and the compositor is asked nothing.
    const bool handsToken =
        !activationToken.isEmpty() && QGuiApplication::platformName().startsWith(u"wayland");
    if (handsToken) qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    window.activateWindow();
    // A token is good for one activation: one left behind (a compositor without
    // xdg-activation) is not offered again.
    if (handsToken) qunsetenv("XDG_ACTIVATION_TOKEN");
}

int runTavrinApp(int argc, char** argv) {
    // Both names place the user's data folder, which may hold the one-terminal lock.
    QCoreApplication::setApplicationName(QStringLiteral("Tavrin"));
    QCoreApplication::setOrganizationName(QStringLiteral("Tavrin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAVRIN_VERSION));
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const StartEnvironment environment = StartEnvironment::ofThisProcess();
    const StartPlan plan = planStart(arguments, environment);
    // The answers come before the QApplication exists, so that they need no display. Nothing
    // has been started that could still run: the process may end here.
    switch (plan.step) {
    case StartPlan::Step::Help:
    case StartPlan::Step::Version: {
        // The help text names the program from the application's arguments.
        QCoreApplication core(argc, argv);
        CommandLine line;
        if (plan.step == StartPlan::Step::Help) line.parser.showHelp(0);
        line.parser.showVersion();
    }
    case StartPlan::Step::Answer:
        std::fprintf(stderr, "%s\n", qPrintable(plan.line));
        return plan.status;
    case StartPlan::Step::SetupWindow:
    case StartPlan::Step::Run:
        break;
    }
    QApplication app(argc, argv);
    // Ties the window to the installed menu entry (its icon and name in the task switcher):
    // Wayland matches this name, X11 the window class "Tavrin" named in the entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("app.tavrin.Tavrin"));
    {
        // Qt has taken its own options by now: an option neither knows ends the start here,
        // with Qt's line.
        CommandLine line;
        line.parser.process(app);
    }
    // Before the first window, which is the setup notice when the settings are refused.
    installTranslation(chooseLanguage(plan.settings.language, QLocale::system().uiLanguages()));
    if (plan.cameraFile) CameraChoice::useFile(*plan.cameraFile);
    CameraChoice::setConfiguredCamera(plan.settings.camera);
    ScanPipeline::setConfiguredFrameStep(plan.settings.scanEverySecondFrame
                                             ? ScanPipeline::FrameStep::EverySecondWhileNone
                                             : ScanPipeline::FrameStep::All);
    SingleInstance single(QDBusConnection::sessionBus(), QString());
    if (const auto status = handOverToRunningTerminal(single)) return *status;
    if (plan.step == StartPlan::Step::SetupWindow)
        return showSetupNotice(app, single, plan, environment.configPath);
    // The run goes ahead: only from here does anything start that runs beside the GUI thread,
    // and what starts here ends with this scope (the root before the pictures it took over).
    const Onboarding::Prepared firstScreen = TavrinApp::prepareFirstScreen();
    const InstallationSettings& configured = plan.settings;
    TavrinApp::applyTheme();
    registerPlatform();
    // Scanners ship sending US key positions; an installation may have set its own up for the
    // local layout.
    ScannerKeyboard scannerKeyboard(ScannerKeyboard::layoutNamed(configured.scannerKeyboard)
                                        .value_or(ScannerKeyboard::Layout::Us));
    // Read by the configuration reader already: a code the phone field does not know never
    // gets this far.
    if (!configured.country.isEmpty()) PhoneNumberField::setHomeRegion(configured.country);
    TavrinApp root(configured.origin);
    QObject::connect(&single, &SingleInstance::activationRequested, &root.window(),
                     [&root](const QString& token) { bringToFront(root.window(), token); });
    showMainWindow(root.window(), configured.fullscreen);
    return app.exec();
}

} // namespace tavrin
