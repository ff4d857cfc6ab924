#pragma once

#include <QByteArray>

namespace devbackend {

// A salted, slow hash of a password: PBKDF2-HMAC-SHA256. The iteration count is kept
// with each hash so that it can be raised later without breaking stored accounts.
struct PasswordHash {
    static constexpr int kDefaultIterations = 600'000;
    static constexpr int kSaltBytes = 16;
    static constexpr int kHashBytes = 32;

    QByteArray salt;
    int iterations = kDefaultIterations;
    QByteArray hash;

    static PasswordHash make(const QByteArray& password, int iterations = kDefaultIterations);
    bool matches(const QByteArray& password) const;
};

// Compares two byte strings in a time that does not depend on where they differ.
bool constantTimeEquals(const QByteArray& a, const QByteArray& b);

QByteArray randomBytes(int count);

} // namespace devbackend
