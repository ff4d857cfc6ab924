#include "app_scope.h"

#include <stdexcept>

namespace tavrin {

AppScope::AppScope(QString baseUrl) : baseUrl_(std::move(baseUrl)) {}

AppScope::~AppScope() {
    // Shared holders are closed with the root: pending results are dropped.
    for (const auto& close : closers_)
        close();
}

Router& AppScope::router() const {
    if (!router_) throw std::logic_error("no router in this scope");
    return *router_;
}

} // namespace tavrin
