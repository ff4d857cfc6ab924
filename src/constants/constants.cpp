#include "constants/constants.h"

#include "platform/credentials.h"

namespace tavrin {

QCoro::Task<HttpHeaders> ApiConstants::buildAuthHeaders() {
    std::optional<QString> token;
    if (CredentialStore* store = CredentialStore::registered())
        token = co_await store->read(tokenKey);

    // (Built step by step: GCC 12 miscompiles braced literals inside coroutines.)
    const QByteArray json("application/json; charset=UTF-8");
    HttpHeaders headers;
    headers.append({QByteArray("Accept"), json});
    headers.append({QByteArray("Content-Type"), json});
    if (token)
        headers.append({QByteArray("Authorization"), QByteArray("Bearer ") + token->toUtf8()});
    co_return headers;
}

} // namespace tavrin
