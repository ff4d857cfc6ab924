#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>

#include <chrono>

namespace devbackend {

// What stands between the sign-in call and the password hash: repeated failures lock an
// account and an address out for a while (429), and only so many hashes wait for a worker
// at once (503 beyond), so a flood of wrong guesses can neither try passwords at speed nor
// make a correct sign-in wait behind it. Shared with the hashing workers, hence the lock.
class SignInGuard {
  public:
    struct Limits {
        int accountFailures = 5;  // failed sign-ins of one account before its lockout
        int addressFailures = 20; // of one client address (several staff may share one)
        std::chrono::milliseconds lockout{60'000};
        int maxPendingHashes = 32;
    };
    enum class Verdict { Go, Throttled, Busy };

    explicit SignInGuard(Limits limits) : limits_(limits) {}

    // Before a hash: Go takes one of the hash places, to be given back by finished().
    Verdict admit(const QString& account, const QString& address);
    // After the hash: records the outcome and gives the place back.
    void finished(const QString& account, const QString& address, bool succeeded);

  private:
    using Clock = std::chrono::steady_clock;
    struct Record {
        int failures = 0;
        Clock::time_point firstFailure;
        Clock::time_point lockedUntil;
    };

    bool locked(const QString& key, Clock::time_point now) const;
    void fail(const QString& key, int limit, Clock::time_point now);
    void prune(Clock::time_point now);

    const Limits limits_;
    QMutex mutex_;
    QHash<QString, Record> records_;
    int pendingHashes_ = 0;
};

} // namespace devbackend
