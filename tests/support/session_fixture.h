#pragma once

#include "app/app_scope.h"
#include "app/router.h"
#include "app/tavrin_app.h"
#include "features/auth/bloc/session_bloc/session_bloc.h"
#include "helpers/utils.h"
#include "platform/preferences.h"
#include "support/stored_session.h"

#include <QLabel>
#include <QTest>

namespace tavrin::test {

// Stores the profile and loads it into the session holder, as the login screen does.
inline bool signIn(AppScope& scope, const StoredProfile& p) {
    storeProfile(p);
    auto& session = scope.get<SessionBloc>();
    session.add(FetchUserProfileSession{});
    return QTest::qWaitFor([&] {
        const auto* s = std::get_if<SessionGlobalState>(&session.state());
        return s && s->profile && s->profile->name == p.name;
    });
}

enum class Counter { Stamps, Tickets };

// The stamp or ticket counter the session holds; -1 while signed out or when it has none.
inline qint64 sessionCounter(const SessionBloc& session, Counter which) {
    const auto* s = std::get_if<SessionGlobalState>(&session.state());
    if (!s) return -1;
    const auto& counter = which == Counter::Tickets ? s->ticketCounter : s->stampCounter;
    return counter ? *counter : -1;
}

// The same counter as the preference store keeps it; -1 when it has none.
inline qint64 storedCounter(Preferences& prefs, Counter which) {
    return prefs
        .getInt(which == Counter::Tickets ? PrefKeys::ticketCounter : PrefKeys::stampCounter)
        .value_or(-1);
}

// A plain screen standing for a route whose real screen is not under test.
inline QWidget* stubScreen(const QString& route) {
    auto* w = new QLabel(route);
    w->setObjectName(QStringLiteral("stub:") + route);
    return w;
}

// Stub screens for the routes that the frame's navigation leads to and that the test does
// not exercise.
inline void addStubRoutes(Router& router, const QStringList& routes) {
    for (const QString& r : routes)
        router.add(r, [r](AppScope&) { return stubScreen(r); });
}

} // namespace tavrin::test
