#include "password_hash.h"

#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace devbackend {

QByteArray randomBytes(int count) {
    QByteArray out(count, Qt::Uninitialized);
    QRandomGenerator* rng = QRandomGenerator::system();
    for (int i = 0; i < count; ++i) {
        out[i] = char(rng->generate() & 0xff);
    }
    return out;
}

static QByteArray derive(const QByteArray& password, const QByteArray& salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password, salt,
                                              iterations, PasswordHash::kHashBytes);
}

PasswordHash PasswordHash::make(const QByteArray& password, int iterations) {
    PasswordHash h;
    h.salt = randomBytes(kSaltBytes);
    h.iterations = iterations;
    h.hash = derive(password, h.salt, iterations);
    return h;
}

bool PasswordHash::matches(const QByteArray& password) const {
    if (iterations <= 0 || salt.isEmpty() || hash.size() != kHashBytes) {
        return false;
    }
    return constantTimeEquals(derive(password, salt, iterations), hash);
}

bool constantTimeEquals(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) {
        return false;
    }
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return diff == 0;
}

}  // namespace devbackend
