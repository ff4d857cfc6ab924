/*
 * Runs one HTTP exchange as a coroutine and puts the response through a shared status check before
 * any parsing, so an HTML error page surfaces as the caller's failure text with its status, not as
 * invalid JSON.
 */
#include "platform/http/json_request.h"

#include "platform/http/api_exception.h"

namespace tavrin {

namespace {

// The match is exact: with 200 expected, a 204 throws too.
void checkStatus(const HttpResponse& response, int expectedStatus, const QString& failureText) {
    if (response.status != expectedStatus) throw ApiException(failureText, response.status);
}

} // namespace

// Parameters are taken by value so that the coroutine frame owns them: expectedStatus and
// failureText are read after the co_await, when a caller's temporaries may be gone.
QCoro::Task<json::Json> getJson(QUrl url, HttpHeaders headers, int expectedStatus,
                                QString failureText) {
    const HttpResponse response = co_await httpGet(std::move(url), std::move(headers));
    checkStatus(response, expectedStatus, failureText);
    co_return json::parseJson(response.body);
}

QCoro::Task<json::Json> postJson(QUrl url, HttpHeaders headers, QByteArray body, int expectedStatus,
                                 QString failureText) {
    const HttpResponse response =
        co_await httpPost(std::move(url), std::move(headers), std::move(body));
    checkStatus(response, expectedStatus, failureText);
    co_return json::parseJson(response.body);
}

QCoro::Task<> postExpectingStatus(QUrl url, HttpHeaders headers, QByteArray body,
                                  int expectedStatus, QString failureText) {
    const HttpResponse response =
        co_await httpPost(std::move(url), std::move(headers), std::move(body));
    checkStatus(response, expectedStatus, failureText);
}

} // namespace tavrin
