#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QUrl>

#include <chrono>
#include <utility>

namespace tavrin {

struct HttpResponse {
    int status = 0;
    QByteArray body;
};

using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

// The HTTP client of every backend call.
//
// - Its transport (Qt Network) is a module loaded on the first request (module_loader.h);
//   one QNetworkAccessManager per thread for the whole run, so connections are reused.
// - A transfer that stalls for the transfer timeout (30 s unless changed) fails.
// - A response body larger than the cap (8 MiB) aborts the transfer and fails; it is never
//   buffered in full.
// - TLS is always verified: an untrusted or mismatched certificate is a transport failure.
// - Redirects are not followed (a redirect is just a status the caller does not expect), so a
//   bearer token never travels to a place the caller did not name.
// - A request carrying "Authorization" over plain http to a host other than the loopback is
//   refused before anything is sent.
//
// Every transport failure throws ApiException with the HTTP client's own error text. Any
// status that arrives is returned; the caller decides which one is success.
QCoro::Task<HttpResponse> httpGet(QUrl url, HttpHeaders headers);
QCoro::Task<HttpResponse> httpPost(QUrl url, HttpHeaders headers, QByteArray body);

namespace http {

inline constexpr qint64 defaultBodyCap = 8 * 1024 * 1024;
inline constexpr std::chrono::milliseconds defaultTransferTimeout{30000};

// Knobs for tests and benchmarks; the program itself keeps the defaults.
void setTransferTimeout(std::chrono::milliseconds timeout);
std::chrono::milliseconds transferTimeout();
void setBodyCap(qint64 bytes);
qint64 bodyCap();

// True for 127.0.0.0/8, ::1 and "localhost".
bool isLoopbackHost(const QString& host);

} // namespace http

} // namespace tavrin
