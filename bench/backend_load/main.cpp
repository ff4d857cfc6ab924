// Load benchmark of the reference backend: 20 simulated terminals, each signing in and
// then making 500 point loads one after another, all on the same few customers, over
// loopback. The server runs on its own thread. Prints throughput, latency percentiles,
// and the final balances against what was sent: nothing may be lost.
#include "../card_rule.h"
#include "dev_backend.h"
#include "store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QThread>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using json = nlohmann::ordered_json;

namespace {

// Together they make 10000 loads. Each terminal walks evenly through the five shared customers, so
// each customer gets 2000 loads, 100 from each terminal.
constexpr int kTerminals = 20;
constexpr int kLoadsPerTerminal = 500;

// startBalance and goal must match what the backend is seeded with, because the expected result is
// worked out from them. The three counters are raised by the terminals on the main thread only, so
// they need no lock.
struct Customer {
    const char* program;
    const char* card;
    qint64 startBalance;
    qint64 goal;
    // Counted before the request goes out, so a load that gets no good answer shows up as sent
    // without a matching created.
    int sent = 0;
    int created = 0;
    int goalAnswers = 0;
};

// The seeded demo customers.
std::vector<Customer> sharedCustomers() {
    return {{"prog-coffee", "4000123412340001", 3, 10},
            {"prog-coffee", "4000123412340002", 9, 10},
            {"prog-coffee", "4000123412340003", 0, 10},
            {"prog-lunch", "4000123412340011", 4, 5},
            {"prog-lunch", "4000123412340012", 0, 5}};
}

// One simulated till with its own network manager and token. It has at most one load under way:
// the answer to one load starts the next, so one timer and one counter are enough.
class Terminal : public QObject {
  public:
    // The references point at main's locals, which must outlive the terminal. The customer list
    // must not grow or shrink while loads run, since each pending answer holds a reference to its
    // element.
    Terminal(int index, QUrl base, std::vector<Customer>& customers, std::vector<qint64>& latencies,
             int& running, int& failures)
        : index_(index), base_(std::move(base)), customers_(customers), latencies_(latencies),
          running_(running), failures_(failures) {}

    // Calls done whether or not the sign-in worked; the caller asks signedIn() afterwards.
    void signIn(std::function<void()> done) {
        QNetworkRequest request(QUrl(base_.toString() + "/auth/login"));
        request.setRawHeader("Content-Type", "application/json");
        // The password has to equal config.demoPassword in main.
        QNetworkReply* reply =
            nam_.post(request, R"({"email":"staff@example.com","password":"bench-pass"})");
        connect(reply, &QNetworkReply::finished, this, [this, reply, done] {
            const QByteArray body = reply->readAll();
            reply->deleteLater();
            // With exceptions off, a malformed or empty body gives a value that is not an object,
            // and the token stays empty.
            const json j = json::parse(body.constBegin(), body.constEnd(), nullptr, false);
            if (j.is_object() && j.contains("access_token")) {
                token_ = QByteArray::fromStdString(j["access_token"].get<std::string>());
            }
            // Runs after a failure too, since main waits for an answer from every terminal before
            // it leaves its event loop.
            done();
        });
    }

    void startLoads() { next(); }
    bool signedIn() const { return !token_.isEmpty(); }

  private:
    // Sends one load and returns; the finished handler calls it again from the event loop, so 500
    // loads do not nest on the stack.
    void next() {
        if (done_ == kLoadsPerTerminal) {
            --running_;
            // Only the last terminal to finish ends the event loop, so the wall time covers the
            // slowest one.
            if (running_ == 0) {
                QCoreApplication::quit();
            }
            return;
        }
        // Terminal 7 on its fifth load takes (7 + 4) % 5 = 1, the second customer. Terminals 0, 5,
        // 10 and 15 all start on the first one, so the same card is loaded by several terminals at
        // once.
        Customer& c = customers_[size_t(index_ + done_) % customers_.size()];
        ++c.sent;
        // Each load is worth one point, which is why the lifetime points can later be compared
        // directly with the number sent.
        const json body = {{"organizationId", "1001"}, {"points", 1},
                           {"programId", c.program},   {"phoneNumber", nullptr},
                           {"proofUrl", nullptr},      {"cardNumber", c.card},
                           {"employeeId", nullptr}};
        QNetworkRequest request(QUrl(base_.toString() + "/loyalty-client/load"));
        request.setRawHeader("Accept", "application/json; charset=UTF-8");
        request.setRawHeader("Content-Type", "application/json; charset=UTF-8");
        request.setRawHeader("Authorization", "Bearer " + token_);
        // Started before the body is serialised, so the latency includes that and the posting as
        // well as the round trip.
        timer_.start();
        QNetworkReply* reply = nam_.post(request, QByteArray::fromStdString(body.dump()));
        connect(reply, &QNetworkReply::finished, this, [this, reply, &c] {
            // Taken before the answer is read or parsed. Failed loads are in the latencies too.
            latencies_.push_back(timer_.nsecsElapsed());
            // Without an HTTP answer the attribute is missing and the status becomes 0, which
            // counts as a failure.
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            const QByteArray answer = reply->readAll();
            reply->deleteLater();
            if (status == 201) {
                ++c.created;
                const json j = json::parse(answer.constBegin(), answer.constEnd(), nullptr, false);
                if (j.is_object() && j.value("goalAchieved", false)) {
                    ++c.goalAnswers;
                }
            } else {
                ++failures_;
            }
            // A failed load moves on as well and is not retried, so the run always ends after the
            // same number of loads.
            ++done_;
            next();
        });
    }

    int index_;
    QUrl base_;
    std::vector<Customer>& customers_;
    std::vector<qint64>& latencies_;
    int& running_;
    int& failures_;
    QNetworkAccessManager nam_;
    QByteArray token_;
    QElapsedTimer timer_;
    int done_ = 0;
};

// Nearest-rank percentile of nanosecond values that must already be in ascending order, in
// milliseconds. For 10000 values and p = 0.95 the index is 0.95 * 9999 + 0.5 = 9499.55, cut to
// 9499. An empty list gives 0.
double percentileMs(std::vector<qint64> sorted, double p) {
    if (sorted.empty()) {
        return 0;
    }
    const size_t at = std::min(sorted.size() - 1, size_t(p * double(sorted.size() - 1) + 0.5));
    return double(sorted[at]) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("tavrin.devbackend.requests.info=false"));

    QTemporaryDir dir;
    devbackend::DevBackend::Config config;
    // A database in a temporary directory makes each run start from freshly seeded balances.
    config.dbPath = dir.filePath(QStringLiteral("bench.sqlite"));
    // Port 0 leaves the choice to the system; the real port is read back once the server has
    // started.
    config.port = 0;
    config.demoPassword = "bench-pass";

    // The server lives on its own thread with its own event loop.
    QThread serverThread;
    serverThread.setObjectName(QStringLiteral("devbackend"));
    serverThread.start();
    devbackend::DevBackend* backend = nullptr;
    QString error;
    bool started = false;
    QObject context;
    // Anything invoked on this object runs on the server thread. The blocking calls below depend
    // on that: with the object on the calling thread they would deadlock.
    context.moveToThread(&serverThread);
    QMetaObject::invokeMethod(
        &context,
        [&] {
            // Created on the thread that will serve it. The captured locals stay valid because
            // main is blocked until the lambda returns.
            backend = new devbackend::DevBackend(config);
            started = backend->start(&error);
        },
        Qt::BlockingQueuedConnection);
    if (!started) {
        std::fprintf(stderr, "backend did not start: %s\n", qPrintable(error));
        return 1;
    }
    const QUrl base(QStringLiteral("http://127.0.0.1:%1").arg(backend->port()));

    std::vector<Customer> customers = sharedCustomers();
    std::vector<qint64> latencies;
    // Reserved up front so the vector does not reallocate during the timed run.
    latencies.reserve(kTerminals * kLoadsPerTerminal);
    int running = kTerminals;
    int failures = 0;
    std::vector<std::unique_ptr<Terminal>> terminals;
    for (int i = 0; i < kTerminals; ++i) {
        terminals.push_back(
            std::make_unique<Terminal>(i, base, customers, latencies, running, failures));
    }

    // Sign every terminal in first; the loads are timed on their own.
    QElapsedTimer signInTimer;
    signInTimer.start();
    int signedIn = 0;
    for (auto& t : terminals) {
        // The callbacks run inside the exec() below, on this thread, so the plain counter is
        // enough. The twentieth answer ends that loop.
        t->signIn([&] {
            if (++signedIn == kTerminals) {
                QCoreApplication::quit();
            }
        });
    }
    app.exec();
    const double signInMs = double(signInTimer.nsecsElapsed()) / 1e6;
    for (auto& t : terminals) {
        if (!t->signedIn()) {
            std::fprintf(stderr, "a terminal could not sign in\n");
            return 1;
        }
    }

    QElapsedTimer wall;
    wall.start();
    for (auto& t : terminals) {
        t->startLoads();
    }
    // Returns when the last terminal has finished its loads and called quit().
    app.exec();
    const double seconds = double(wall.nsecsElapsed()) / 1e9;

    std::sort(latencies.begin(), latencies.end());
    const int total = kTerminals * kLoadsPerTerminal;
    std::printf("backend_load: %d terminals x %d loads on %zu shared customers over loopback\n",
                kTerminals, kLoadsPerTerminal, customers.size());
    std::printf("  sign-in of %d terminals (PBKDF2, %d iterations): %.0f ms\n", kTerminals,
                devbackend::PasswordHash::kDefaultIterations, signInMs);
    std::printf("  %d loads in %.2f s: %.0f req/s, p50 %.2f ms, p95 %.2f ms, max %.2f ms, "
                "failed %d\n",
                total, seconds, double(total) / seconds, percentileMs(latencies, 0.50),
                percentileMs(latencies, 0.95), percentileMs(latencies, 1.0), failures);

    bool nothingLost = failures == 0;
    std::printf("  %-12s %-17s %5s %5s %9s %9s %7s %7s\n", "program", "card", "sent", "201",
                "stored", "balance", "goals", "expect");
    for (const Customer& c : customers) {
        std::optional<devbackend::Store::CustomerBalance> stored;
        // The store is read on the server's own thread, while main waits for the result.
        QMetaObject::invokeMethod(
            &context,
            [&] {
                stored = backend->store().balanceByCard(QString::fromLatin1(c.program),
                                                        QString::fromLatin1(c.card));
            },
            Qt::BlockingQueuedConnection);
        // With 2000 loads, a start of 3 and a goal of 10, the first goal comes after 7 loads and
        // 199 more follow in the next 1990. The last 3 loads leave a balance of 3 with 200 goals.
        const CardExpectation e = expectedAfter(c.startBalance, c.goal, c.sent);
        // Compares three views of the same loads: what the terminals sent, what they were answered
        // and what the store holds. A customer that is not found fails as well and prints -1.
        const bool ok = stored && stored->lifetimePoints == c.sent && c.created == c.sent &&
                        stored->balance == e.balance && stored->goalsReached == e.goals &&
                        c.goalAnswers == e.goals;
        nothingLost = nothingLost && ok;
        std::printf("  %-12s %-17s %5d %5d %9lld %4lld/%-4lld %7lld %7lld %s\n", c.program, c.card,
                    c.sent, c.created, stored ? stored->lifetimePoints : -1LL,
                    stored ? stored->balance : -1LL, e.balance,
                    stored ? stored->goalsReached : -1LL, e.goals, ok ? "ok" : "MISMATCH");
    }
    std::printf("  nothing lost: %s\n", nothingLost ? "yes" : "NO");
    std::printf("SUMMARY\treference backend: %d concurrent loads, none lost\t%s (%.0f req/s, p95 "
                "%.2f ms)\tnone lost\t%s\n",
                total, nothingLost ? "none lost" : "some lost", double(total) / seconds,
                percentileMs(latencies, 0.95), nothingLost ? "met" : "not met");

    // The order matters: the clients go first, then the backend is deleted on its own thread while
    // that thread's event loop still runs. After quit() the blocking call would find no loop to
    // run it and would hang.
    terminals.clear();
    QMetaObject::invokeMethod(
        &context, [&] { delete backend; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return nothingLost ? 0 : 1;
}
