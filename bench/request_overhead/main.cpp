// The cost of the login path and of authenticated requests beside bare Qt networking, against
// the local fake backend:
//   1. a login round trip through LoginBloc (request, token decoding, claim checks, stores)
//      beside a bare QNetworkAccessManager POST of the same bytes; target: ratio of medians
//      at most 1.2;
//   2. 100 authenticated GETs in a row through the HTTP client; target: one TCP connection.
// Run from a release build: build/release/bench/bench_request_overhead

#include "constants/constants.h"
#include "features/auth/bloc/login_bloc/login_bloc.h"
#include "features/auth/repositories/auth_repository.h"
#include "platform/credentials.h"
#include "platform/http/http_client.h"
#include "platform/preferences.h"
#include "support/await_task.h"
#include "support/fake_backend.h"
#include "support/jwt_builder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tavrin;
using namespace tavrin::test;

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double micros(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1000.0;
}

// Waiting with QTest::qWaitFor would add its 10 ms naps to every round; the benches wait on
// a plain event loop that quits the moment the result is there.
template <typename T>
QCoro::Task<> drive(QCoro::Task<T>& task, std::optional<T>& result, QEventLoop& loop) {
    result.emplace(co_await task);
    loop.quit();
}

template <typename T> T runNow(QCoro::Task<T> task) {
    QEventLoop loop;
    std::optional<T> result;
    drive(task, result, loop);
    if (!result) loop.exec();
    return std::move(*result);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(10, atoi(argv[1])) : 300;

    QTemporaryDir dir;
    Preferences::registerInstance(std::make_unique<Preferences>(dir.filePath("preferences.json")));
    CredentialStore::registerInstance(std::make_unique<InMemoryCredentialStore>());

    FakeBackend backend;
    const QByteArray answer = loginAnswer(makeJwt(staffClaims()));
    backend.onPost("/auth/login", 200, answer);
    const QByteArray body = R"({"email":"ana@shop.test","password":"s3cret pass"})";

    // 1a. Login through the state holder: from the event to SubmissionSuccess.
    auto bloc = LoginBloc::create(std::make_shared<AuthRepository>(backend.baseUrl()));
    QObject context;
    int outcomes = 0;
    bool failed = false;
    QEventLoop* waiting = nullptr;
    QElapsedTimer t;
    double lastRound = 0;
    bloc->listen(&context, [&](const LoginState& s) {
        // Timed at the outcome: the preference save that follows on the same loop turn is
        // not part of the round trip the screen waits for.
        if (!is<FormSubmitting>(s.formStatus)) lastRound = micros(t);
        if (is<SubmissionSuccess>(s.formStatus)) ++outcomes;
        if (is<SubmissionFailed>(s.formStatus)) failed = true;
        if (waiting && !is<FormSubmitting>(s.formStatus)) waiting->quit();
    });
    std::vector<double> blocTimes;
    for (int i = 0; i < rounds + 20; ++i) {
        // The preference file of the previous login is saved (with fsync) on the loop turn
        // after its success; let that finish outside the timed round.
        Preferences::open().flush();
        QCoreApplication::processEvents();
        t.start();
        bloc->add(SubmitLoginEvent{QStringLiteral("ana@shop.test"), QStringLiteral("s3cret pass")});
        QEventLoop loop;
        waiting = &loop;
        loop.exec();
        waiting = nullptr;
        if (failed || outcomes != i + 1) {
            std::fprintf(stderr, "login failed\n");
            return 1;
        }
        if (i >= 20) blocTimes.push_back(lastRound);
    }
    bloc->close();

    // 1b. The same bytes with a bare manager of its own.
    QNetworkAccessManager bare;
    std::vector<double> bareTimes;
    for (int i = 0; i < rounds + 20; ++i) {
        QElapsedTimer t;
        t.start();
        QNetworkRequest request(QUrl(backend.baseUrl() + "/auth/login"));
        request.setRawHeader("Content-Type", "application/json");
        QNetworkReply* reply = bare.post(request, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QByteArray got = reply->readAll();
        delete reply;
        if (got != answer) {
            std::fprintf(stderr, "bare request failed\n");
            return 1;
        }
        if (i >= 20) bareTimes.push_back(micros(t));
    }

    // 1c. The same POST through the program's HTTP client alone, to split the difference.
    std::vector<double> clientTimes;
    for (int i = 0; i < rounds + 20; ++i) {
        QElapsedTimer c;
        c.start();
        const HttpResponse r = runNow(httpPost(QUrl(backend.baseUrl() + "/auth/login"),
                                               {{"Content-Type", "application/json"}}, body));
        if (r.body != answer) return 1;
        if (i >= 20) clientTimes.push_back(micros(c));
    }

    // 2. 100 authenticated GETs in a row on a fresh server, counting its connections.
    CredentialStore::open();
    awaitTask(CredentialStore::open().write(ApiConstants::tokenKey,
                                            QString::fromLatin1(makeJwt(staffClaims()))));
    FakeBackend lists;
    lists.onGet("/events/organization/42", 200, R"([{"id":"e1","name":"Gala"}])");
    std::vector<double> getTimes;
    for (int i = 0; i < 100; ++i) {
        QElapsedTimer t;
        t.start();
        const HttpHeaders headers = runNow(ApiConstants::buildAuthHeaders());
        const HttpResponse r =
            runNow(httpGet(QUrl(lists.baseUrl() + "/events/organization/42"), headers));
        if (r.status != 200) {
            std::fprintf(stderr, "GET failed\n");
            return 1;
        }
        getTimes.push_back(micros(t));
    }

    const double blocMedian = median(blocTimes), bareMedian = median(bareTimes);
    std::printf("login round trip, %d rounds (median):\n", rounds);
    std::printf("  through LoginBloc        %8.1f us\n", blocMedian);
    std::printf("  bare QNetworkAccessManager %6.1f us\n", bareMedian);
    std::printf("  HTTP client alone        %8.1f us\n", median(clientTimes));
    std::printf("  ratio                    %8.3f (target <= 1.2)\n", blocMedian / bareMedian);
    std::printf("100 authenticated GETs: median %.1f us, TCP connections opened: %d (target 1)\n",
                median(getTimes), lists.connectionCount());

    Preferences::registerInstance(nullptr);
    CredentialStore::registerInstance(nullptr);
    return 0;
}
