#pragma once

#include "platform/overlay/overlay_host.h"

#include <QMainWindow>
#include <QTest>

namespace tavrin::test {

// A shown window with an overlay host and a plain screen, as the terminal has, for tests of
// dialogs and of controls that open one. Put the control under test on `screen`.
struct OverlayWindow {
    QMainWindow window;
    OverlayHost* host = new OverlayHost(&window);
    QWidget* screen = new QWidget;
    bool exposed = false;

    explicit OverlayWindow(QSize size = {800, 600}) {
        window.setCentralWidget(screen);
        window.resize(size);
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
    }
};

} // namespace tavrin::test
