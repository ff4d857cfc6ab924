#include "app/tavrin_app.h"

#include "app/router.h"
#include "platform/app_data.h"
#include "platform/credentials.h"
#include "platform/overlay/overlay_host.h"
#include "platform/preferences.h"
#include "platform/scanner/camera_choice.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QDirIterator>
#include <QFontDatabase>
#include <QLocale>
#include <QMainWindow>

#include <cstdio>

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
    QDirIterator fonts(QStringLiteral(":/assets/fonts"), {QStringLiteral("Montserrat*.ttf")});
    while (fonts.hasNext())
        QFontDatabase::addApplicationFont(fonts.next());
    QFont font(QStringLiteral("Montserrat"));
    font.setPixelSize(14);
    QApplication::setFont(font);
    // One style and a light palette whatever the desktop prefers: the screens are drawn on
    // white, and a dark desktop palette would put its light text on them. The style goes
    // first, as setting a style resets the palette.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(theme::lightPalette());
}

TavrinApp::TavrinApp(QString baseUrl)
    : scope_(std::move(baseUrl)), window_(std::make_unique<QMainWindow>()) {
    window_->setWindowTitle(QStringLiteral("Tavrin"));
    window_->setObjectName(QStringLiteral("mainWindow"));
    window_->setWindowIcon(QIcon(QStringLiteral(":/assets/images/icon.png")));
    window_->resize(1280, 800);
    window_->setMinimumSize(360, 360);
    overlays_ = new OverlayHost(window_.get());
    router_ = new Router(window_.get(), scope_);
    scope_.setRouter(router_);
    registerRoutes(*router_);
    router_->replaceWith(QString::fromLatin1(initialRoute));
}

TavrinApp::~TavrinApp() {
    // Screens go before the scope whose holders they use.
    window_.reset();
}

namespace {

// The command line: only what changes this one run.
void readCommandLine(const QApplication& app) {
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption cameraFile(
        QStringLiteral("camera-file"),
        QStringLiteral("Use a picture or video file as the camera of the scan screens "
                       "(also %1).")
            .arg(QString::fromLatin1(CameraChoice::kEnvironmentVariable)),
        QStringLiteral("path"));
    parser.addOption(cameraFile);
    parser.process(app);
    if (parser.isSet(cameraFile)) CameraChoice::useFile(parser.value(cameraFile));
}

} // namespace

int runTavrinApp(int argc, char** argv) {
    QApplication app(argc, argv);
    readCommandLine(app);
    TavrinApp::applyTheme();
    registerPlatform();
    TavrinApp root;
    root.window().show();
    return app.exec();
}

} // namespace tavrin
