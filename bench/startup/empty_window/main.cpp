// The floor of bench_startup: an empty Qt Widgets window in an executable of its own that links
// Qt Widgets only, so that it pays for no library the terminal adds.

#include "../first_frame.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("empty"));
    window.resize(1280, 800);
    auto* body = new QWidget;
    window.setCentralWidget(body);
    bench::FirstFrame probe(body);
    window.show();
    return app.exec();
}
