// The realistic floor of bench_startup: a window that shows one line in the bundled Montserrat
// semi-bold face, the font registered from its file as the terminal registers its own, in an
// executable of its own that links Qt Widgets only. What any Qt Widgets program that shows
// branded text pays: the font's loading, shaping and rasterising beside the window itself.

#include "../first_frame.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QMainWindow>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(TAVRIN_SEMIBOLD_FONT));
    if (id < 0) return 1;
    QFont font(QFontDatabase::applicationFontFamilies(id).value(0));
    font.setPixelSize(20);
    font.setWeight(QFont::DemiBold);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("text"));
    window.resize(1280, 800);
    auto* body = new QWidget;
    auto* line = new QLabel(QStringLiteral("Let’s get started with your journey!"));
    line->setFont(font);
    auto* layout = new QVBoxLayout(body);
    layout->addWidget(line, 0, Qt::AlignCenter);
    window.setCentralWidget(body);
    bench::FirstFrame probe(body);
    window.show();
    return app.exec();
}
