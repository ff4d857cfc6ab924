/*
 * Makes and checks salted password hashes, and supplies the random bytes and the constant-time
 * comparison they rest on. Making a hash draws a new salt and derives the digest from it; matching
 * derives again with the stored salt and iteration count, then compares the two digests. A failed
 * derivation is an empty array, which matching must treat as no match.
 */
#include "password_hash.h"

#include <QRandomGenerator>

#include <openssl/evp.h>

namespace devbackend {

QByteArray randomBytes(int count) {
    QByteArray out(count, Qt::Uninitialized);
    QRandomGenerator* rng = QRandomGenerator::system();
    for (int i = 0; i < count; ++i) {
        out[i] = char(rng->generate() & 0xff);
    }
    return out;
}

// OpenSSL's PBKDF2 is several times faster than Qt's, which matters: every sign-in
// pays the full iteration count on the server's only thread.
static QByteArray derive(const QByteArray& password, const QByteArray& salt, int iterations) {
    QByteArray out(PasswordHash::kHashBytes, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), int(out.size()),
                          reinterpret_cast<unsigned char*>(out.data())) != 1) {
        return {};
    }
    return out;
}

PasswordHash PasswordHash::make(const QByteArray& password, int iterations) {
    PasswordHash h;
    h.salt = randomBytes(kSaltBytes);
    h.iterations = iterations;
    h.hash = derive(password, h.salt, iterations);
    return h;
}

bool PasswordHash::matches(const QByteArray& password) const {
    // A default-constructed record has no salt and no hash, so it matches no password and costs no
    // derivation.
    if (iterations <= 0 || salt.isEmpty() || hash.size() != kHashBytes) {
        return false;
    }
    const QByteArray derived = derive(password, salt, iterations);
    return !derived.isEmpty() && constantTimeEquals(derived, hash);
}

bool constantTimeEquals(const QByteArray& a, const QByteArray& b) {
    // Unequal lengths return at once, so the timing can reveal the length but not the content.
    if (a.size() != b.size()) {
        return false;
    }
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return diff == 0;
}

} // namespace devbackend
