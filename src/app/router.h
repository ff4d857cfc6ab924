#pragma once

#include "platform/scope.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

class QMainWindow;
class QWidget;

namespace tavrin {

class AppScope;

// The route table and "replace the current screen" navigation: the window shows one screen,
// and every move replaces it (the old one is deleted), so history never grows.
class Router : public QObject, public Navigator {
    Q_OBJECT
  public:
    using Factory = std::function<QWidget*(AppScope&)>;

    Router(QMainWindow* window, AppScope& scope);

    void add(const QString& name, Factory factory);
    bool has(const QString& name) const { return routes_.count(name) > 0; }
    // Every registered name in the order first added: the one list of the routes, so that
    // nothing keeps a copy to fall out of step with the table.
    const QStringList& routes() const { return names_; }

    // Replaces the current screen by a new instance of the named route's screen. A name that
    // is not in the table changes nothing, prints one console line and returns false.
    bool replaceWith(const QString& name) override;
    // Replaces the current screen by one built directly (the home screens do this).
    void replaceWithScreen(QWidget* screen, const QString& routeName = {}) override;

    QWidget* currentScreen() const override { return current_; }
    const QString& currentRoute() const { return currentRoute_; }

  Q_SIGNALS:
    void screenReplaced(const QString& routeName);

  private:
    QMainWindow* window_;
    AppScope& scope_;
    std::map<QString, Factory> routes_;
    QStringList names_;
    QPointer<QWidget> current_;
    QString currentRoute_;
};

} // namespace tavrin
