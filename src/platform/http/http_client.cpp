/*
 * Forwards each GET or POST to the function table that the network module provides, and keeps the
 * limits requests run under. Both entry points meet in sendThroughModule, which fetches the table,
 * reads the three limits and returns the module's own task. Without the module the caller still
 * gets a task, one that fails with ApiException.
 */
#include "platform/http/http_client.h"

#include "platform/http/api_exception.h"
#include "platform/http/http_module_api.h"
#include "platform/module_loader.h"
#include "platform/translation.h"

#include <atomic>

namespace tavrin {

namespace {

// Atomic, so a setter and a request may run on different threads. Each limit is loaded on its own:
// a request made between two setter calls sees one new value and one old.
std::atomic<qint64> g_timeoutMs{http::defaultTransferTimeout.count()};
std::atomic<qint64> g_deadlineMs{http::defaultRequestDeadline.count()};
std::atomic<qint64> g_bodyCap{http::defaultBodyCap};

// The transport lives in the network module, loaded with its libraries on the first request.
const HttpModuleApi* networkModule() {
    return loadModuleApi<HttpModuleApi>("http");
}

QCoro::Task<HttpResponse> unavailable() {
    throw ApiException(Ui::tr("Network module unavailable"));
    // Never reached, but co_return makes this a coroutine, so the exception is held in the task
    // and surfaces at co_await.
    co_return HttpResponse{};
}

QCoro::Task<HttpResponse> sendThroughModule(QByteArray method, QUrl url, HttpHeaders headers,
                                            QByteArray body) {
    const HttpModuleApi* api = networkModule();
    if (!api) return unavailable();
    // The limits are copied here; a later setter call leaves this request alone.
    return api->send(std::move(method), std::move(url), std::move(headers), std::move(body),
                     HttpLimits{g_timeoutMs.load(), g_deadlineMs.load(), g_bodyCap.load()});
}

} // namespace

QCoro::Task<HttpResponse> httpGet(QUrl url, HttpHeaders headers) {
    return sendThroughModule(QByteArrayLiteral("GET"), std::move(url), std::move(headers), {});
}

QCoro::Task<HttpResponse> httpPost(QUrl url, HttpHeaders headers, QByteArray body) {
    return sendThroughModule(QByteArrayLiteral("POST"), std::move(url), std::move(headers),
                             std::move(body));
}

namespace http {

void setTransferTimeout(std::chrono::milliseconds timeout) {
    g_timeoutMs = timeout.count();
}
std::chrono::milliseconds transferTimeout() {
    return std::chrono::milliseconds(g_timeoutMs.load());
}
void setRequestDeadline(std::chrono::milliseconds deadline) {
    g_deadlineMs = deadline.count();
}
std::chrono::milliseconds requestDeadline() {
    return std::chrono::milliseconds(g_deadlineMs.load());
}
void setBodyCap(qint64 bytes) {
    g_bodyCap = bytes;
}
qint64 bodyCap() {
    return g_bodyCap.load();
}

bool isLoopbackHost(const QString& host) {
    const HttpModuleApi* api = networkModule();
    // False for every host when the module cannot be loaded.
    return api && api->isLoopbackHost(host);
}

} // namespace http

} // namespace tavrin
