#pragma once

#include "platform/bloc.h"

#include <QString>

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

class QWidget;

namespace tavrin {

// "Replace the current screen": what a screen may ask of the navigation without knowing the
// route table. The application root implements it.
class Navigator {
  public:
    virtual ~Navigator() = default;

    // Replaces the current screen by a new instance of the named route's screen. A name that
    // is not in the table changes nothing, prints one console line and returns false.
    virtual bool replaceWith(const QString& route) = 0;
    // Replaces the current screen by one built directly.
    virtual void replaceWithScreen(QWidget* screen, const QString& route = {}) = 0;
    virtual QWidget* currentScreen() const = 0;
};

// The scope above every screen: it creates each backend client and the shared state holders
// on their first lookup and keeps them for the run. Screens get them from here, never from
// globals. A backend client is built from the scope's base URL, so tests point every client
// at their own server by giving the scope that server's URL.
class Scope {
  public:
    explicit Scope(QString baseUrl);
    virtual ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    const QString& baseUrl() const { return baseUrl_; }

    // The one instance of T for this run, made on first lookup: T(baseUrl) when T takes a
    // base URL (the backend clients), T::create() for state holders, T() otherwise. Shared
    // state holders are closed with the scope.
    template <typename T> std::shared_ptr<T> shared() {
        auto& slot = objects_[std::type_index(typeid(T))];
        if (!slot) {
            if constexpr (std::is_constructible_v<T, QString>)
                slot = std::make_shared<T>(baseUrl_);
            else if constexpr (requires { T::create(); })
                slot = T::create();
            else
                slot = std::make_shared<T>();
            if constexpr (std::is_base_of_v<BlocBase, T>)
                closers_.push_back([bloc = std::static_pointer_cast<T>(slot)] { bloc->close(); });
        }
        return std::static_pointer_cast<T>(slot);
    }
    template <typename T> T& get() { return *shared<T>(); }

    // Throws std::logic_error when no navigator was set (screens built alone in a test).
    Navigator& navigator() const;
    bool hasNavigator() const { return navigator_ != nullptr; }
    void setNavigator(Navigator* navigator) { navigator_ = navigator; }

  private:
    QString baseUrl_;
    Navigator* navigator_ = nullptr;
    std::unordered_map<std::type_index, std::shared_ptr<void>> objects_;
    std::vector<std::function<void()>> closers_;
};

} // namespace tavrin
