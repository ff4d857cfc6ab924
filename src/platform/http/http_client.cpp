#include "platform/http/http_client.h"

#include "platform/http/api_exception.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <QThread>

#include <atomic>
#include <memory>

namespace tavrin {

namespace {

std::atomic<qint64> g_timeoutMs{http::defaultTransferTimeout.count()};
std::atomic<qint64> g_bodyCap{http::defaultBodyCap};

bool isAuthorization(const QByteArray& name) {
    return name.compare("authorization", Qt::CaseInsensitive) == 0;
}

void checkDestination(const QUrl& url, const HttpHeaders& headers) {
    // A value with a line break would let one header smuggle in others.
    for (const auto& [name, value] : headers) {
        if (name.isEmpty() || name.contains('\r') || name.contains('\n') || name.contains(':') ||
            value.contains('\r') || value.contains('\n') || value.contains('\0'))
            throw ApiException(QStringLiteral("Invalid header: %1").arg(QString::fromLatin1(name)));
    }
    if (!url.isValid() || url.host().isEmpty())
        throw ApiException(QStringLiteral("Invalid URL: %1").arg(url.toString()));
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) return;
    if (scheme != QLatin1String("http"))
        throw ApiException(QStringLiteral("Unsupported URL scheme: %1").arg(url.scheme()));
    if (http::isLoopbackHost(url.host())) return;
    for (const auto& header : headers) {
        if (isAuthorization(header.first))
            throw ApiException(QStringLiteral("Refusing to send credentials over plain http to %1")
                                   .arg(url.host()));
    }
}

// Network-layer failures (no connection, TLS, timeout, protocol) as opposed to the error codes
// Qt derives from an HTTP status that did arrive (4xx, 5xx), which are answers, not failures.
bool isStatusDerived(QNetworkReply::NetworkError error) {
    const int code = int(error);
    return error == QNetworkReply::NoError || (code >= 201 && code <= 299) ||
           (code >= 401 && code <= 499);
}

QCoro::Task<HttpResponse> send(QByteArray method, QUrl url, HttpHeaders headers, QByteArray body) {
    checkDestination(url, headers);

    QNetworkRequest request(url);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    request.setTransferTimeout(int(g_timeoutMs.load()));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    QSslConfiguration tls = request.sslConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(tls);

    QNetworkAccessManager& manager = http::networkManager();
    std::unique_ptr<QNetworkReply> reply(method == "GET" ? manager.get(request)
                                                         : manager.post(request, body));
    body.clear(); // the manager holds its own copy until sent

    const qint64 cap = g_bodyCap.load();
    QByteArray received;
    bool tooLarge = false;
    QNetworkReply* r = reply.get();
    // Aborting from inside the reply's own signal re-enters it; abort on the next turn
    // instead and ignore whatever arrives until then.
    const auto refuse = [&tooLarge, r] {
        if (tooLarge) return;
        tooLarge = true;
        QMetaObject::invokeMethod(r, &QNetworkReply::abort, Qt::QueuedConnection);
    };
    QObject::connect(r, &QNetworkReply::metaDataChanged, r, [&, r] {
        bool ok = false;
        const qint64 announced = r->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
        if (ok && announced > cap) refuse();
    });
    QObject::connect(r, &QNetworkReply::readyRead, r, [&, r] {
        if (tooLarge || !r->isOpen()) return;
        received += r->read(cap + 1 - received.size());
        if (received.size() > cap) refuse();
    });

    co_await r;

    if (!tooLarge && r->isOpen()) {
        received += r->read(cap + 1 - received.size());
        if (received.size() > cap) tooLarge = true;
    }
    if (tooLarge)
        throw ApiException(QString::fromLatin1("Response body larger than %1 bytes").arg(cap));

    const QVariant status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = r->error();
    if (!status.isValid() || !isStatusDerived(error)) {
        // A stalled transfer is aborted by the transfer timeout, which Qt reports as a
        // cancellation; nothing else here cancels a request.
        if (error == QNetworkReply::OperationCanceledError)
            throw ApiException(QString::fromLatin1("Request timed out after %1 ms without data")
                                   .arg(g_timeoutMs.load()));
        throw ApiException(r->errorString());
    }
    co_return HttpResponse{status.toInt(), std::move(received)};
}

} // namespace

QCoro::Task<HttpResponse> httpGet(QUrl url, HttpHeaders headers) {
    return send(QByteArrayLiteral("GET"), std::move(url), std::move(headers), {});
}

QCoro::Task<HttpResponse> httpPost(QUrl url, HttpHeaders headers, QByteArray body) {
    return send(QByteArrayLiteral("POST"), std::move(url), std::move(headers), std::move(body));
}

namespace http {

namespace {
thread_local QPointer<QNetworkAccessManager> manager;

// Open TLS connections must close while the application object still exists.
void deleteGuiThreadManager() {
    delete manager.data();
}
} // namespace

QNetworkAccessManager& networkManager() {
    if (!manager) {
        manager = new QNetworkAccessManager;
        manager->setAutoDeleteReplies(false);
        manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        // Dies with its thread: the application object for the GUI thread, else the thread.
        QThread* thread = QThread::currentThread();
        if (QCoreApplication::instance() && thread == QCoreApplication::instance()->thread()) {
            manager->setParent(QCoreApplication::instance());
            qAddPostRoutine(deleteGuiThreadManager);
        } else
            QObject::connect(thread, &QThread::finished, manager.data(), &QObject::deleteLater);
    }
    return *manager;
}

void setTransferTimeout(std::chrono::milliseconds timeout) {
    g_timeoutMs = timeout.count();
}
std::chrono::milliseconds transferTimeout() {
    return std::chrono::milliseconds(g_timeoutMs.load());
}
void setBodyCap(qint64 bytes) {
    g_bodyCap = bytes;
}
qint64 bodyCap() {
    return g_bodyCap.load();
}

bool isLoopbackHost(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    QString bare = host;
    if (bare.startsWith(u'[') && bare.endsWith(u']')) bare = bare.mid(1, bare.size() - 2);
    const QHostAddress address(bare);
    return !address.isNull() && address.isLoopback();
}

} // namespace http

} // namespace tavrin
