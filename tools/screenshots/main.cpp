#include "screenshots.h"

#include "app/tavrin_app.h"
#include "platform/translation.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>

#include <cstdio>

namespace tavrin::shots {

std::vector<Shot>& registry() {
    static std::vector<Shot> shots;
    return shots;
}

void settle(int ms) {
    QTest::qWait(ms);
}

QImage grabWindow(QWidget& window) {
    // What the window's backing store holds is what a user sees; a widget render of the
    // window has been seen to leave out a panel that an animation just moved.
    settle(0);
    if (QScreen* screen = window.screen()) {
        const QImage image = screen->grabWindow(window.winId()).toImage();
        if (!image.isNull()) return image;
    }
    return window.grab().toImage();
}

} // namespace tavrin::shots

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tavrin::TavrinApp::applyTheme();

    // `--language de` shoots the screens in that catalogue, into docs/screenshots/de unless
    // another folder is named.
    QStringList args = app.arguments().mid(1);
    QString language;
    if (const qsizetype at = args.indexOf(QStringLiteral("--language")); at >= 0) {
        language = args.value(at + 1);
        args.remove(at, 2);
        if (!tavrin::installTranslation(language)) {
            std::fprintf(stderr, "screenshots: no catalogue for '%s'\n", qPrintable(language));
            return 2;
        }
    }
    const QString folder =
        !args.isEmpty() ? args.at(0)
        : language.isEmpty()
            ? QStringLiteral(TAVRIN_SOURCE_DIR "/docs/screenshots")
            : QStringLiteral(TAVRIN_SOURCE_DIR "/docs/screenshots/%1").arg(language);
    const QString filter = args.size() > 1 ? args.at(1) : QString();
    QDir().mkpath(folder);
    int failed = 0;
    for (const auto& shot : tavrin::shots::registry()) {
        if (!filter.isEmpty() && !shot.name.contains(filter)) continue;
        const QImage image = shot.grab();
        const QString path = QDir(folder).filePath(shot.name + QStringLiteral(".png"));
        if (image.isNull() || !image.save(path)) {
            std::fprintf(stderr, "screenshots: %s failed\n", qPrintable(shot.name));
            ++failed;
            continue;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return failed ? 1 : 0;
}
