#include "platform/scope.h"

#include <stdexcept>

namespace tavrin {

Scope::Scope(QString baseUrl) : baseUrl_(std::move(baseUrl)) {}

Scope::~Scope() {
    // Shared holders are closed with the root: pending results are dropped.
    for (const auto& close : closers_)
        close();
}

Navigator& Scope::navigator() const {
    if (!navigator_) throw std::logic_error("no navigator in this scope");
    return *navigator_;
}

} // namespace tavrin
