/*
 * Fills a widget with one child, without margins, and subscribes it to the session holder so that
 * a logout leads to the login screen.
 */
#include "layout_wrapper.h"

#include "app_scope.h"
#include "features/auth/bloc/session_bloc/session_bloc.h"
#include "router.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tavrin {

LayoutWrapper::LayoutWrapper(AppScope& scope, QWidget* child, QWidget* parent)
    : QWidget(parent), child_(child) {
    setObjectName(QStringLiteral("layoutWrapper"));
    if (child_) setAccessibleName(child_->accessibleName());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A null child is accepted and leaves the wrapper empty.
    if (child_) layout->addWidget(child_);
    setFocusProxy(child_);
    leaveOnLogout(this, scope);
}

void LayoutWrapper::leaveOnLogout(QWidget* screen, AppScope& scope) {
    QPointer<QWidget> guard(screen);
    scope.get<SessionBloc>().listen(screen, [guard, &scope](const SessionState& state) {
        if (!std::holds_alternative<SessionLogout>(state) || !guard || !scope.hasRouter()) return;
        Router& router = scope.router();
        QWidget* shown = router.currentScreen();
        // A frame inside a wrapper passes, since the wrapper on display is its ancestor; a screen
        // outside the displayed one leaves navigation alone.
        if (!shown || (shown != guard && !shown->isAncestorOf(guard))) return;
        router.replaceWith(QStringLiteral("/login"));
    });
}

} // namespace tavrin
