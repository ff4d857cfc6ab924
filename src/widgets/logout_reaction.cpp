/*
 * Subscribes a screen to the session state and opens the login route on logout, judging which
 * screen is on display when the event arrives, not when subscribing.
 */
#include "widgets/logout_reaction.h"

#include "constants/routes.h"
#include "features/auth/bloc/session_bloc/session_bloc.h"
#include "platform/scope.h"

#include <QPointer>
#include <QWidget>

namespace tavrin {

void leaveOnLogout(QWidget* screen, Scope& scope) {
    QPointer<QWidget> guard(screen);
    // The scope is captured by reference, so it has to outlive the subscription.
    scope.get<SessionBloc>().listen(screen, [guard, &scope](const SessionState& state) {
        if (!std::holds_alternative<SessionLogout>(state) || !guard || !scope.hasNavigator())
            return;
        Navigator& navigator = scope.navigator();
        QWidget* shown = navigator.currentScreen();
        if (!shown || (shown != guard && !shown->isAncestorOf(guard))) return;
        navigator.replaceWith(Routes::login);
    });
}

} // namespace tavrin
