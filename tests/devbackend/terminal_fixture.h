#pragma once
// The whole terminal on an in-process reference backend: fresh stores, the application root
// shown, a staff member signed in through the login holder and a program or event chosen as
// the settings screen chooses them. For the roads that then walk the screens.

#include "devbackend_fixture.h"

#include "app/router.h"
#include "app/tavrin_app.h"
#include "features/auth/bloc/login_bloc/login_bloc.h"
#include "features/auth/bloc/session_bloc/session_bloc.h"
#include "features/auth/repositories/auth_repository.h"
#include "features/events/repositories/event_repository.h"
#include "features/programs/repositories/program_repository.h"
#include "support/await_task.h"
#include "support/test_env.h"

#include <QMainWindow>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace devbackend_test {

// The screen of type T once it is shown, directly or inside a wrapper; nullptr after 5 s.
template <typename T> T* waitForScreen(tavrin::Router& router) {
    T* screen = nullptr;
    const bool shown = QTest::qWaitFor([&] {
        QWidget* current = router.currentScreen();
        screen = current ? (qobject_cast<T*>(current) ? qobject_cast<T*>(current)
                                                      : current->findChild<T*>())
                         : nullptr;
        return screen && screen->isVisible();
    });
    return shown ? screen : nullptr;
}

// The one way a test builds a terminal on the reference backend; `app` is null when the
// backend did not start (its error says why).
struct Terminal {
  private:
    std::unique_ptr<Backend> own_;

  public:
    Backend& backend;
    tavrin::test::TestStores stores;
    std::unique_ptr<tavrin::TavrinApp> app;

    // On a backend of its own; `adjust` changes its settings before it starts (a short
    // token lifetime).
    explicit Terminal(QSize size = {1000, 760}, const Backend::Adjust& adjust = {})
        : own_(std::make_unique<Backend>(QString(), false, adjust)), backend(*own_) {
        show(size);
    }
    // On a backend that the test keeps across its functions (its data carries over).
    explicit Terminal(Backend& shared, QSize size = {1000, 760}) : backend(shared) { show(size); }

    tavrin::Router& router() { return app->router(); }
    tavrin::SessionBloc& session() { return app->scope().get<tavrin::SessionBloc>(); }

    // Signs `email` in as the login screen does and loads the stored profile into the session.
    bool signIn(const QString& email) {
        if (!app) return false;
        auto login = tavrin::LoginBloc::create(app->scope().shared<tavrin::AuthRepository>());
        tavrin::test::StateRecorder rec(*login);
        login->add(tavrin::SubmitLoginEvent{email, QString::fromLatin1(kPassword)});
        if (!QTest::qWaitFor([&] { return rec.states.size() == 2; }, 20000)) return false;
        if (!std::holds_alternative<tavrin::SubmissionSuccess>(rec.states.back().formStatus))
            return false;
        session().add(tavrin::FetchUserProfileSession{});
        return QTest::qWaitFor([this] { return session().profile() != nullptr; });
    }

    QString organization() { return QString::number(session().profile()->organizationId); }

    // Chooses the program or event of that name, as the settings screen does.
    bool chooseProgram(const QString& name) {
        const auto all = tavrin::test::awaitTask(
            app->scope().get<tavrin::ProgramRepository>().getPrograms(organization()));
        const auto it = std::find_if(all.begin(), all.end(),
                                     [&](const tavrin::ProgramPtr& p) { return p->name == name; });
        if (it == all.end()) return false;
        session().add(tavrin::SetSelectedProgramEvent{*it});
        return true;
    }
    bool chooseEvent(const QString& name) {
        const auto all = tavrin::test::awaitTask(
            app->scope().get<tavrin::EventRepository>().getEvents(organization()));
        const auto it = std::find_if(all.begin(), all.end(),
                                     [&](const tavrin::EventPtr& e) { return e->name == name; });
        if (it == all.end()) return false;
        session().add(tavrin::SetSelectedEventEvent{*it});
        return true;
    }

    template <typename T> T* waitForScreen() { return devbackend_test::waitForScreen<T>(router()); }

  private:
    void show(QSize size) {
        if (!backend.started()) return;
        app = std::make_unique<tavrin::TavrinApp>(backend.baseUrl());
        app->window().resize(size);
        app->window().show();
    }
};

} // namespace devbackend_test
