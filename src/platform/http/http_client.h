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
// - HTTP/1.1 only: HTTP/2 is never offered (Qt 6.4's HPACK has faults fixed later, and small
//   JSON calls gain nothing from it).
// - A transfer that stalls for the transfer timeout (30 s unless changed) fails, and so does
//   a request still unfinished at its deadline (120 s from the call unless changed), however
//   steadily its bytes trickle in.
// - A response body larger than the cap (8 MiB) aborts the transfer and fails; it is never
//   buffered in full, neither here nor in Qt (its read buffer is held to the cap).
// - TLS is always verified: an untrusted or mismatched certificate is a transport failure.
// - Redirects are not followed (a redirect is just a status the caller does not expect), so a
//   bearer token never travels to a place the caller did not name.
// - Plain http goes to the loopback only: a request to any other host over http is refused
//   before anything is sent, with or without "Authorization" (the sign-in carries the
//   password in its body).
//
// Every transport failure throws ApiException with the HTTP client's own error text. Any
// status that arrives is returned; the caller decides which one is success.
QCoro::Task<HttpResponse> httpGet(QUrl url, HttpHeaders headers);
QCoro::Task<HttpResponse> httpPost(QUrl url, HttpHeaders headers, QByteArray body);

namespace http {

inline constexpr qint64 defaultBodyCap = 8 * 1024 * 1024;
inline constexpr std::chrono::milliseconds defaultTransferTimeout{30000};
inline constexpr std::chrono::milliseconds defaultRequestDeadline{120000};

// Knobs for tests and benchmarks; the program itself keeps the defaults.
void setTransferTimeout(std::chrono::milliseconds timeout);
std::chrono::milliseconds transferTimeout();
void setRequestDeadline(std::chrono::milliseconds deadline);
std::chrono::milliseconds requestDeadline();
void setBodyCap(qint64 bytes);
qint64 bodyCap();

// True for 127.0.0.0/8, ::1 and "localhost".
bool isLoopbackHost(const QString& host);

} // namespace http

} // namespace tavrin
