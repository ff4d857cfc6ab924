#include "constants/constants.h"

#include "platform/credentials.h"
#include "platform/http/json_request.h"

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

QCoro::Task<json::Json> ApiRequest::get(QString baseUrl, QString path, int expectedStatus,
                                        QString failureText) {
    const QUrl url(baseUrl + path);
    HttpHeaders headers = co_await ApiConstants::buildAuthHeaders();
    co_return co_await getJson(url, std::move(headers), expectedStatus, std::move(failureText));
}

QCoro::Task<json::Json> ApiRequest::post(QString baseUrl, QString path, QByteArray body,
                                         int expectedStatus, QString failureText) {
    const QUrl url(baseUrl + path);
    HttpHeaders headers = co_await ApiConstants::buildAuthHeaders();
    co_return co_await postJson(url, std::move(headers), std::move(body), expectedStatus,
                                std::move(failureText));
}

QCoro::Task<> ApiRequest::postIgnoringAnswer(QString baseUrl, QString path, QByteArray body,
                                             int expectedStatus, QString failureText) {
    const QUrl url(baseUrl + path);
    HttpHeaders headers = co_await ApiConstants::buildAuthHeaders();
    co_await postExpectingStatus(url, std::move(headers), std::move(body), expectedStatus,
                                 std::move(failureText));
}

} // namespace tavrin
