#include "app/router.h"

#include <QMainWindow>
#include <QWidget>

#include <cstdio>

namespace tavrin {

Router::Router(QMainWindow* window, AppScope& scope)
    : QObject(window), window_(window), scope_(scope) {}

void Router::add(const QString& name, Factory factory) {
    if (!has(name)) names_.append(name);
    routes_[name] = std::move(factory);
}

bool Router::replaceWith(const QString& name) {
    const auto it = routes_.find(name);
    if (it == routes_.end()) {
        std::fprintf(stderr, "navigation: no route named \"%s\"\n", qPrintable(name));
        return false;
    }
    replaceWithScreen(it->second(scope_), name);
    return true;
}

void Router::replaceWithScreen(QWidget* screen, const QString& routeName) {
    // The old screen may be the caller (a button handler of its own), so it is hidden and
    // detached now and deleted once control has returned to the event loop.
    if (QWidget* old = window_->takeCentralWidget()) {
        old->hide();
        old->deleteLater();
    }
    window_->setCentralWidget(screen);
    current_ = screen;
    currentRoute_ = routeName;
    screen->setFocus();
    Q_EMIT screenReplaced(routeName);
}

} // namespace tavrin
