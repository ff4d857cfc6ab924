// The cost of the login path and of authenticated requests beside bare Qt networking, against
// the local fake backend:
//   1. a login round trip through LoginBloc (request, token decoding, claim checks, stores)
//      beside a bare QNetworkAccessManager POST of the same bytes, rounds alternating;
//      target: ratio of medians at most 1.2;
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

    // Where each round's time goes: until the request has reached the server, and after.
    QElapsedTimer round;
    double atServer = 0;
    QObject::connect(&backend, &FakeBackend::requestReceived, [&] { atServer = micros(round); });

    // Login through the state holder: from the event to SubmissionSuccess.
    auto bloc = LoginBloc::create(std::make_shared<AuthRepository>(backend.baseUrl()));
    QObject context;
    int outcomes = 0;
    bool failed = false;
    QEventLoop* waiting = nullptr;
    double outcomeAt = 0, handlerAt = 0;
    bloc->listen(&context, [&](const LoginState& s) {
        // Timed at the outcome: the preference save that follows on the next loop turn is not
        // part of the round trip the screen waits for; it is timed on its own below.
        if (is<FormSubmitting>(s.formStatus))
            handlerAt = micros(round);
        else
            outcomeAt = micros(round);
        if (is<SubmissionSuccess>(s.formStatus)) ++outcomes;
        if (is<SubmissionFailed>(s.formStatus)) failed = true;
        if (waiting && !is<FormSubmitting>(s.formStatus)) waiting->quit();
    });
    const auto blocRound = [&] {
        round.start();
        bloc->add(SubmitLoginEvent{QStringLiteral("ana@shop.test"), QStringLiteral("s3cret pass")});
        QEventLoop loop;
        waiting = &loop;
        loop.exec();
        waiting = nullptr;
        return outcomeAt;
    };

    // The same bytes with a bare manager of its own.
    QNetworkAccessManager bare;
    const auto bareRound = [&] {
        round.start();
        QNetworkRequest request(QUrl(backend.baseUrl() + "/auth/login"));
        request.setRawHeader("Content-Type", "application/json");
        QNetworkReply* reply = bare.post(request, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const double us = micros(round);
        const QByteArray got = reply->readAll();
        delete reply;
        return got == answer ? us : -1.0;
    };

    // The same POST through the program's HTTP client alone, to split the difference.
    const auto clientRound = [&] {
        round.start();
        const HttpResponse r = runNow(httpPost(QUrl(backend.baseUrl() + "/auth/login"),
                                               {{"Content-Type", "application/json"}}, body));
        const double us = micros(round);
        return r.body == answer ? us : -1.0;
    };

    // The three kinds of round alternate, each after the same pause: the save of the previous
    // login's preferences (with fsync), timed here. A thread that has slept, as this one does
    // in fsync, wakes a cold CPU (in a virtual machine its next cross-thread hand-over can take
    // some 300 us more), so timing only the holder's rounds after a save, as this bench once
    // did, charged that wake-up to the holder. A real sign-in, too, starts from an idle
    // machine, after the staff member typed.
    std::vector<double> blocTimes, blocToServer, blocHandler, bareTimes, bareToServer, clientTimes,
        saveTimes;
    const auto settle = [&] {
        QElapsedTimer save;
        save.start();
        Preferences::open().flush();
        const double us = micros(save);
        QCoreApplication::processEvents();
        return us;
    };
    for (int i = 0; i < rounds + 20; ++i) {
        const double save = settle();
        const double b = blocRound();
        if (failed || outcomes != i + 1) {
            std::fprintf(stderr, "login failed\n");
            return 1;
        }
        const double bServer = atServer, bHandler = handlerAt;
        settle();
        const double n = bareRound();
        const double nServer = atServer;
        settle();
        const double c = clientRound();
        if (n < 0 || c < 0) {
            std::fprintf(stderr, "bare or client request failed\n");
            return 1;
        }
        if (i < 20) continue;
        blocTimes.push_back(b);
        blocToServer.push_back(bServer);
        blocHandler.push_back(bHandler);
        bareTimes.push_back(n);
        bareToServer.push_back(nServer);
        clientTimes.push_back(c);
        saveTimes.push_back(save);
    }
    bloc->close();

    // 2. 100 authenticated GETs in a row on a fresh server, counting its connections.
    CredentialStore::open();
    awaitTask(CredentialStore::open().write(ApiConstants::tokenKey,
                                            QString::fromLatin1(makeJwt(staffClaims()))));
    FakeBackend lists;
    lists.onGet("/events/organization/42", 200, R"([{"id":"e1","name":"Gala"}])");
    Preferences::open().setString(PrefKeys::backendOrigin, lists.baseUrl());
    std::vector<double> getTimes;
    for (int i = 0; i < 100; ++i) {
        QElapsedTimer t;
        t.start();
        const HttpHeaders headers = runNow(ApiConstants::buildAuthHeaders(lists.baseUrl()));
        const HttpResponse r =
            runNow(httpGet(QUrl(lists.baseUrl() + "/events/organization/42"), headers));
        if (r.status != 200) {
            std::fprintf(stderr, "GET failed\n");
            return 1;
        }
        getTimes.push_back(micros(t));
    }

    const double blocMedian = median(blocTimes), bareMedian = median(bareTimes);
    const double ratio = blocMedian / bareMedian;
    std::printf("login round trip, %d rounds of each, alternating (median):\n", rounds);
    std::printf("  through LoginBloc          %8.1f us   (handler started after %.1f us, "
                "request at the server after %.1f us)\n",
                blocMedian, median(blocHandler), median(blocToServer));
    std::printf("  bare QNetworkAccessManager %8.1f us   (request at the server after %.1f us)\n",
                bareMedian, median(bareToServer));
    std::printf("  HTTP client alone          %8.1f us\n", median(clientTimes));
    std::printf("  ratio                      %8.3f (target <= 1.2)\n", ratio);
    std::printf("  preference save after the outcome (not waited for) %.1f us\n",
                median(saveTimes));
    std::printf("100 authenticated GETs: median %.1f us, TCP connections opened: %d (target 1)\n",
                median(getTimes), lists.connectionCount());
    std::printf("SUMMARY\tsign-in through the login holder vs bare POST\t%.2fx (%.0f vs %.0f "
                "us)\t<= 1.2x\t%s\n",
                ratio, blocMedian, bareMedian, ratio <= 1.2 ? "met" : "not met");
    std::printf("SUMMARY\tTCP connections for 100 authenticated GETs\t%d\t1\t%s\n",
                lists.connectionCount(), lists.connectionCount() == 1 ? "met" : "not met");

    Preferences::registerInstance(nullptr);
    CredentialStore::registerInstance(nullptr);
    return 0;
}
