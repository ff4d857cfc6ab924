/*
 * Keeps the route table as the base scope's navigator and hands it back under its own type.
 */
#include "app/app_scope.h"

#include "app/router.h"

namespace tavrin {

AppScope::AppScope(QString baseUrl) : Scope(std::move(baseUrl)) {}

// The cast is unchecked, so the navigator set on this scope has to be a Router.
Router& AppScope::router() const {
    return static_cast<Router&>(navigator());
}

void AppScope::setRouter(Router* router) {
    setNavigator(router);
}

} // namespace tavrin
