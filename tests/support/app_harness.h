#pragma once

#include "app/app_scope.h"
#include "app/router.h"
#include "app/tavrin_app.h"
#include "features/auth/bloc/session_bloc/session_bloc.h"
#include "support/fake_backend.h"
#include "support/session_fixture.h"
#include "support/stored_session.h"
#include "support/test_env.h"

#include <QLabel>
#include <QMainWindow>
#include <QTest>

namespace tavrin::test {

// The terminal as a user meets it, for screen and root tests: fresh stores, a fake backend
// that every client talks to, the application root (window, scope, router, overlays) shown
// at `size`. This is the one way a test builds a terminal on the fake backend (the walks on
// the reference backend have tests/devbackend/terminal_fixture.h).
//
//     AppHarness h({.program = StoredChoice{"p-7", "Coffee"}});
//     auto* page = h.open<CardCapturePage>(Routes::cardCapture);
//     h.find<QLineEdit>("cardNumberField");
//
// `origin`, when given, is the backend the terminal was started with in place of the fake
// one, for what shows the origin itself; nothing answers there unless the test makes it.
class AppHarness {
  public:
    explicit AppHarness(std::optional<StoredSession> session = StoredSession{},
                        QSize size = {800, 700}, const QString& origin = {})
        : origin_(storeFirst(std::move(session), origin)), app(origin_) {
        app.window().resize(size);
        app.window().show();
    }

    TestStores stores;
    FakeBackend backend;

  private:
    // The session is in the store before the root is composed, as a terminal finds it at a
    // start.
    QString storeFirst(std::optional<StoredSession> session, const QString& origin) {
        const QString used = origin.isEmpty() ? backend.baseUrl() : origin;
        if (session) {
            if (session->origin.isEmpty()) session->origin = used;
            storeSession(*session);
        }
        return used;
    }
    QString origin_;

  public:
    TavrinApp app;

    QMainWindow& window() const { return app.window(); }
    AppScope& scope() { return app.scope(); }
    Router& router() { return app.router(); }
    OverlayHost& overlays() { return app.overlays(); }
    SessionBloc& session() { return scope().get<SessionBloc>(); }

    // Loads the stored profile into the session holder, as the login screen does, and waits
    // for it.
    bool signIn() {
        session().add(FetchUserProfileSession{});
        return QTest::qWaitFor(
            [this] { return std::holds_alternative<SessionGlobalState>(session().state()); });
    }

    qint64 counter(Counter which) { return sessionCounter(session(), which); }
    qint64 storedCounter(Counter which) { return test::storedCounter(stores.prefs(), which); }

    // Replaces the screen by the route's screen and waits until it is shown (a new screen
    // shows on the next loop turn). Null when the route is unknown or the screen is not a T.
    template <typename T = QWidget> T* open(const QString& route) {
        if (!router().replaceWith(route)) return nullptr;
        QWidget* screen = router().currentScreen();
        if (!QTest::qWaitFor([screen] { return screen->isVisible(); })) return nullptr;
        return qobject_cast<T*>(screen);
    }

    // The widget named `objectName` anywhere in the window: screen, drawer or dialogs.
    template <typename T = QWidget> T* find(const QString& objectName) const {
        return app.window().findChild<T*>(objectName);
    }

    // Plain stand-ins for routes that the test leads to but does not exercise; each is a
    // label named "stub:<route>".
    void stubRoutes(const QStringList& routes) { addStubRoutes(router(), routes); }
};

} // namespace tavrin::test
