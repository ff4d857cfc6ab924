// The network module: the HTTP client's transport on Qt Network, loaded on the first request.
#include "platform/http/api_exception.h"
#include "platform/http/http_module_api.h"
#include "platform/module_loader.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <QThread>

#include <memory>

namespace tavrin {

namespace {

bool isAuthorization(const QByteArray& name) {
    return name.compare("authorization", Qt::CaseInsensitive) == 0;
}

// One manager per thread for the whole run, so that connections are reused.
thread_local QPointer<QNetworkAccessManager> manager;

// Open TLS connections must close while the application object still exists.
void deleteGuiThreadManager() {
    delete manager.data();
}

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

bool isLoopbackHost(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    QString bare = host;
    if (bare.startsWith(u'[') && bare.endsWith(u']')) bare = bare.mid(1, bare.size() - 2);
    const QHostAddress address(bare);
    return !address.isNull() && address.isLoopback();
}

void checkDestination(const QUrl& url, const HttpHeaders& headers) {
    // A value with a line break would let one header smuggle in others.
    for (const auto& [name, value] : headers) {
        if (name.isEmpty() || name.contains('\r') || name.contains('\n') || name.contains(':') ||
            value.contains('\r') || value.contains('\n') || value.contains('\0'))
            throw ApiException(QStringLiteral("Invalid header: %1").arg(QString::fromLatin1(name)));
    }
    if (!url.isValid() || url.host().isEmpty()) throw ApiException(QStringLiteral("Invalid URL"));
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) return;
    if (scheme != QLatin1String("http"))
        throw ApiException(QStringLiteral("Unsupported URL scheme: %1").arg(url.scheme()));
    if (isLoopbackHost(url.host())) return;
    for (const auto& header : headers) {
        if (isAuthorization(header.first))
            throw ApiException(QStringLiteral("Refusing to send credentials over plain http to %1")
                                   .arg(url.host()));
    }
}

// A reply that carries an HTTP status is an answer, whatever error code Qt derives from it
// (Qt reports 400 and 418 as protocol errors, 407 as a proxy error): the caller's status check
// decides. The exceptions are failures of the network layer after the status line arrived
// (connection lost, transfer timeout, a body Qt could not decode): the body is then cut short.
bool isAnswer(const QVariant& status, QNetworkReply::NetworkError error) {
    if (!status.isValid()) return false;
    const int code = int(error);
    return !((code > 0 && code < 100) || error == QNetworkReply::ProtocolFailure);
}

// The transport failure as a short text of our own. It may be shown to the user, so it never
// carries the request URL (a query or user info could hold secrets) nor a header value.
QString transportFailureText(QNetworkReply* reply, const QUrl& url, const HttpHeaders& headers,
                             qint64 timeoutMs) {
    switch (reply->error()) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("Connection refused");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("Connection closed by the server");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("Server not found: %1").arg(url.host());
    case QNetworkReply::TimeoutError:
        return QStringLiteral("Connection timed out");
    case QNetworkReply::OperationCanceledError:
        // A stalled transfer is aborted by the transfer timeout, which Qt reports as a
        // cancellation; nothing else here cancels a request.
        return QStringLiteral("Request timed out after %1 ms without data").arg(timeoutMs);
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return QStringLiteral("Network unavailable");
    default:
        break;
    }
    // Qt's own text (TLS errors say which check failed), with every spelling of the URL cut
    // down to its origin and the Authorization value taken out.
    QString text = reply->errorString();
    const QString origin = url.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath |
                                        QUrl::RemoveQuery | QUrl::RemoveFragment)
                               .toString();
    for (const QString& spelling :
         {url.toString(), url.toDisplayString(), QString::fromUtf8(url.toEncoded()),
          url.toString(QUrl::FullyDecoded)}) {
        if (!spelling.isEmpty()) text.replace(spelling, origin);
    }
    for (const auto& header : headers) {
        if (!isAuthorization(header.first)) continue;
        const QString value = QString::fromUtf8(header.second);
        const QString credential = value.section(u' ', 1);
        if (!value.isEmpty()) text.replace(value, QStringLiteral("(credentials)"));
        if (credential.size() >= 4) text.replace(credential, QStringLiteral("(credentials)"));
    }
    if (url.hasQuery()) text.replace(url.query(QUrl::FullyEncoded), QString());
    if (text.size() > 200) text = text.left(200) + QStringLiteral("...");
    return text.isEmpty() ? QStringLiteral("Request failed") : text;
}

QCoro::Task<HttpResponse> send(QByteArray method, QUrl url, HttpHeaders headers, QByteArray body,
                               qint64 timeoutMs, qint64 cap) {
    checkDestination(url, headers);

    QNetworkRequest request(url);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    request.setTransferTimeout(int(timeoutMs));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    QSslConfiguration tls = request.sslConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(tls);

    QNetworkAccessManager& manager = networkManager();
    std::unique_ptr<QNetworkReply> reply(method == "GET" ? manager.get(request)
                                                         : manager.post(request, body));
    body.clear(); // the manager holds its own copy until sent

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
    if (!isAnswer(status, r->error()))
        throw ApiException(transportFailureText(r, url, headers, timeoutMs));
    co_return HttpResponse{status.toInt(), std::move(received)};
}

const HttpModuleApi kApi{HttpModuleApi::kVersion, send, isLoopbackHost};

} // namespace

} // namespace tavrin

TAVRIN_MODULE_API(tavrin::kApi)
