/*
 * Ties "/onboarding" to a factory that builds a new Onboarding screen per call.
 */
#include "router.h"
#include "tavrin_app.h"

#include "screens/onboarding.h"

namespace tavrin {

void registerRoutes(Router& router) {
    router.add(QStringLiteral("/onboarding"), [](AppScope& scope) { return new Onboarding(scope); });
}

} // namespace tavrin
