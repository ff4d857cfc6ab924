#include "app/tavrin_app.h"
#include "constants/routes.h"

#include "app/router.h"
#include "app/session_end.h"
#include "platform/overlay/overlay_host.h"
#include "platform/sized_icon.h"
#include "screens/onboarding.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLocale>
#include <QMainWindow>
#include <QResource>
#include <QScreen>

namespace tavrin {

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

TavrinApp::~TavrinApp() {
    // Screens go before the scope whose holders they use.
    window_.reset();
}

} // namespace tavrin
