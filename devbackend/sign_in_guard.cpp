#include "sign_in_guard.h"

namespace devbackend {

namespace {

QString accountKey(const QString& account) {
    return QStringLiteral("account:") + account.trimmed().toLower();
}

QString addressKey(const QString& address) {
    return QStringLiteral("address:") + address;
}

// Records are dropped once they matter no more; past this many, a sweep runs first.
constexpr qsizetype kSweepAbove = 4096;

} // namespace

SignInGuard::Verdict SignInGuard::admit(const QString& account, const QString& address) {
    const QMutexLocker lock(&mutex_);
    const Clock::time_point now = Clock::now();
    if (locked(accountKey(account), now) || locked(addressKey(address), now)) {
        return Verdict::Throttled;
    }
    if (pendingHashes_ >= limits_.maxPendingHashes) {
        return Verdict::Busy;
    }
    ++pendingHashes_;
    return Verdict::Go;
}

void SignInGuard::finished(const QString& account, const QString& address, bool succeeded) {
    const QMutexLocker lock(&mutex_);
    --pendingHashes_;
    if (succeeded) {
        // The address keeps its count: a correct password of one account must not clear
        // the guesses made at others from the same place.
        records_.remove(accountKey(account));
        return;
    }
    const Clock::time_point now = Clock::now();
    if (records_.size() > kSweepAbove) {
        prune(now);
    }
    fail(accountKey(account), limits_.accountFailures, now);
    fail(addressKey(address), limits_.addressFailures, now);
}

bool SignInGuard::locked(const QString& key, Clock::time_point now) const {
    const auto it = records_.constFind(key);
    return it != records_.cend() && it->lockedUntil > now;
}

void SignInGuard::fail(const QString& key, int limit, Clock::time_point now) {
    Record& record = records_[key];
    // Failures count within one lockout period of the first; older ones are forgotten.
    if (record.failures == 0 || now - record.firstFailure > limits_.lockout) {
        record.failures = 0;
        record.firstFailure = now;
    }
    if (++record.failures >= limit) {
        record.failures = 0;
        record.lockedUntil = now + limits_.lockout;
    }
}

void SignInGuard::prune(Clock::time_point now) {
    for (auto it = records_.begin(); it != records_.end();) {
        const bool stale = it->lockedUntil <= now &&
                           (it->failures == 0 || now - it->firstFailure > limits_.lockout);
        it = stale ? records_.erase(it) : std::next(it);
    }
}

} // namespace devbackend
