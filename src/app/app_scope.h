#pragma once

#include "platform/scope.h"

namespace tavrin {

class Router;

// The root scope of the program: the scope of the configured backend origin, whose navigator
// is the route table.
class AppScope : public Scope {
  public:
    explicit AppScope(QString baseUrl = QStringLiteral(TAVRIN_BASE_URL));

    Router& router() const;
    bool hasRouter() const { return hasNavigator(); }
    void setRouter(Router* router);
};

} // namespace tavrin
