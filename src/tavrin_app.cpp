/*
 * Shows an empty 1280 by 800 main window and returns the event loop's exit code.
 */
#include "tavrin_app.h"

#include <QApplication>
#include <QMainWindow>

namespace tavrin {

int runTavrinApp(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tavrin"));
    window.resize(1280, 800);
    window.show();
    return app.exec();
}

} // namespace tavrin
