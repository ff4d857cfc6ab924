#pragma once

#include "app_scope.h"
#include "features/auth/bloc/session_bloc/session_bloc.h"
#include "helpers/utils.h"
#include "platform/preferences.h"
#include "router.h"
#include "tavrin_app.h"

#include <QLabel>
#include <QTest>

namespace tavrin::test {

// A signed-in user as a login stores it.
struct StoredProfile {
    QString name;
    bool isAdmin = false;
    bool isSuperAdmin = false;
    QString features = QStringLiteral("{}");
    QString permissions = QStringLiteral("{}");
};

inline StoredProfile superAdmin() {
    return {QStringLiteral("Amara"), false, true};
}
inline StoredProfile loyaltyOnly() {
    return {QStringLiteral("Lena"), true, false, QStringLiteral(R"({"lll":1,"eal":0})")};
}
inline StoredProfile ticketsOnly() {
    return {QStringLiteral("Tomas"), false, false, QStringLiteral(R"({"eal":1})"),
            QStringLiteral(R"({"eal":16})")};
}

inline void storeProfile(const StoredProfile& p) {
    auto& prefs = Preferences::open();
    prefs.setBool(PrefKeys::isLoggedIn, true);
    prefs.setString(PrefKeys::userName, p.name);
    prefs.setString(PrefKeys::userEmail, p.name.toLower() + QStringLiteral("@example.com"));
    prefs.setString(PrefKeys::userId, QStringLiteral("user-") + p.name.toLower());
    prefs.setInt(PrefKeys::organizationId, 7);
    prefs.setBool(PrefKeys::isAdmin, p.isAdmin);
    prefs.setBool(PrefKeys::isSuperAdmin, p.isSuperAdmin);
    prefs.setString(PrefKeys::features, p.features);
    prefs.setString(PrefKeys::permissions, p.permissions);
}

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
