#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/bloc.h"

namespace tavrin {

class Router;

// The root scope above every screen: it creates each backend client and the shared state
// holders on their first lookup and keeps them for the run. Screens get them from here,
// never from globals. A backend client is built from the scope's base URL, so tests point
// every client at their own server by giving the scope that server's URL.
class AppScope {
  public:
    explicit AppScope(QString baseUrl = QStringLiteral(TAVRIN_BASE_URL));
    ~AppScope();
    AppScope(const AppScope&) = delete;
    AppScope& operator=(const AppScope&) = delete;

    const QString& baseUrl() const { return baseUrl_; }

    // The one instance of T for this run, made on first lookup: T(baseUrl) when T takes a
    // base URL (the backend clients), T() otherwise (the shared state holders).
    template <typename T> std::shared_ptr<T> shared() {
        auto& slot = objects_[std::type_index(typeid(T))];
        if (!slot) {
            if constexpr (std::is_constructible_v<T, QString>)
                slot = std::make_shared<T>(baseUrl_);
            else
                slot = std::make_shared<T>();
            if constexpr (std::is_base_of_v<BlocBase, T>)
                closers_.push_back([bloc = std::static_pointer_cast<T>(slot)] { bloc->close(); });
        }
        return std::static_pointer_cast<T>(slot);
    }
    template <typename T> T& get() { return *shared<T>(); }

    Router& router() const;
    bool hasRouter() const { return router_ != nullptr; }
    void setRouter(Router* router) { router_ = router; }

  private:
    QString baseUrl_;
    Router* router_ = nullptr;
    std::unordered_map<std::type_index, std::shared_ptr<void>> objects_;
    std::vector<std::function<void()>> closers_;
};

} // namespace tavrin
