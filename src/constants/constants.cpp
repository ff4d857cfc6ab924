#include "constants/constants.h"

#include "helpers/session_rejections.h"
#include "platform/credentials.h"
#include "platform/http/api_exception.h"
#include "platform/http/json_request.h"
#include "platform/preferences.h"

namespace tavrin {

QCoro::Task<HttpHeaders> ApiConstants::buildAuthHeaders(QString origin) {
    // The token goes only to the backend that issued it, whatever origin a run was given.
    const Preferences* prefs = Preferences::registered();
    const bool issuedThere =
        prefs && prefs->getString(PrefKeys::backendOrigin).value_or(QString()) == origin;
    std::optional<QString> token;
    if (CredentialStore* store = CredentialStore::registered(); store && issuedThere)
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

namespace {

// A 401 means the backend no longer takes the session's token, whatever the call was: the
// caller still fails as usual, and the session's end is reported once the failure is shown.
template <typename T> QCoro::Task<T> reportingRejection(QCoro::Task<T> call) {
    try {
        co_return co_await std::move(call);
    } catch (const ApiException& e) {
        if (e.status() == 401) SessionRejections::instance().report();
        throw;
    }
}

} // namespace

QCoro::Task<json::Json> ApiRequest::get(QString baseUrl, QString path, int expectedStatus,
                                        QString failureText) {
    const QUrl url(baseUrl + path);
    HttpHeaders headers = co_await ApiConstants::buildAuthHeaders(baseUrl);
    co_return co_await reportingRejection(
        getJson(url, std::move(headers), expectedStatus, std::move(failureText)));
}

QCoro::Task<json::Json> ApiRequest::post(QString baseUrl, QString path, QByteArray body,
                                         int expectedStatus, QString failureText) {
    const QUrl url(baseUrl + path);
    HttpHeaders headers = co_await ApiConstants::buildAuthHeaders(baseUrl);
    co_return co_await reportingRejection(
        postJson(url, std::move(headers), std::move(body), expectedStatus, std::move(failureText)));
}

QCoro::Task<> ApiRequest::postIgnoringAnswer(QString baseUrl, QString path, QByteArray body,
                                             int expectedStatus, QString failureText) {
    const QUrl url(baseUrl + path);
    HttpHeaders headers = co_await ApiConstants::buildAuthHeaders(baseUrl);
    co_await reportingRejection(postExpectingStatus(url, std::move(headers), std::move(body),
                                                    expectedStatus, std::move(failureText)));
}

} // namespace tavrin
