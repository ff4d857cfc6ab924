#pragma once

#include "platform/scanner/repeat_filter.h"
#include "platform/scanner/scanner_view.h"

#include <QVBoxLayout>
#include <QWidget>

namespace tavrin::test {

// The scanner view above a strip, as a scan screen has its buttons below it, in a shown
// window of `size`.
struct ScannerWindow {
    QWidget top;
    ScannerView* view = new ScannerView(nullptr, RepeatFilter{});

    explicit ScannerWindow(QSize size) {
        auto* layout = new QVBoxLayout(&top);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view, 4);
        layout->addWidget(new QWidget, 1);
        top.resize(size);
        top.show();
    }
};

} // namespace tavrin::test
