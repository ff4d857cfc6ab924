// The network module: the HTTP client's transport on Qt Network, loaded on the first request.
#include "platform/http/api_exception.h"
#include "platform/http/http_module_api.h"
#include "platform/module_loader.h"
#include "platform/translation.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <limits>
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
    // Every request carries something worth reading on the way: a bearer token, or the
    // sign-in's password in its body. Plain http is for a backend on this machine only.
    if (!isLoopbackHost(url.host()))
        throw ApiException(
            QStringLiteral("Refusing to send a request over plain http to %1").arg(url.host()));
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

// Why send aborted a reply itself; Qt reports each of these as a cancellation.
enum class Abort { None, Stalled, PastDeadline, TooLarge };

// A duration as the person at the counter says it: "2 minutes", "90 seconds", "1.5 seconds".
// One is told apart from the rest, which every language the terminal speaks does the same way.
QString plainDuration(qint64 ms) {
    if (ms >= 60000 && ms % 60000 == 0)
        return ms == 60000 ? Ui::tr("1 minute") : Ui::tr("%1 minutes").arg(ms / 60000);
    if (ms % 1000 == 0)
        return ms == 1000 ? Ui::tr("1 second") : Ui::tr("%1 seconds").arg(ms / 1000);
    return Ui::tr("%1 seconds").arg(QLocale().toString(double(ms) / 1000.0, 'g', 6));
}

// The transport failure as a short text of our own. It may be shown to the user, so it never
// carries the request URL (a query or user info could hold secrets) nor a header value.
QString transportFailureText(QNetworkReply* reply, const QUrl& url, const HttpHeaders& headers,
                             const HttpLimits& limits, Abort abort) {
    if (abort == Abort::PastDeadline)
        return Ui::tr("The backend did not answer within %1.")
            .arg(plainDuration(limits.deadlineMs));
    switch (reply->error()) {
    case QNetworkReply::ConnectionRefusedError:
        return Ui::tr("Connection refused");
    case QNetworkReply::RemoteHostClosedError:
        return Ui::tr("Connection closed by the server");
    case QNetworkReply::HostNotFoundError:
        return Ui::tr("Server not found: %1").arg(url.host());
    case QNetworkReply::TimeoutError:
        return Ui::tr("Connection timed out");
    case QNetworkReply::OperationCanceledError:
        // A stalled transfer is aborted by send's transfer timeout, which Qt reports as a
        // cancellation; the deadline and the body cap are told apart before.
        return Ui::tr("The backend stopped answering for %1.")
            .arg(plainDuration(limits.transferTimeoutMs));
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return Ui::tr("Network unavailable");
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
    return text.isEmpty() ? Ui::tr("Request failed") : text;
}

// A QTimer interval from milliseconds, held to what its int can count (24 days).
int timerInterval(qint64 ms) {
    return int(std::min<qint64>(ms, std::numeric_limits<int>::max()));
}

QCoro::Task<HttpResponse> send(QByteArray method, QUrl url, HttpHeaders headers, QByteArray body,
                               HttpLimits limits) {
    checkDestination(url, headers);
    const qint64 timeoutMs = limits.transferTimeoutMs;
    const qint64 cap = limits.bodyCap;

    QNetworkRequest request(url);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // HTTP/1.1 only: Qt 6.4's HTTP/2 (on by default over TLS) has HPACK faults fixed in later
    // releases, and a few small JSON calls on one kept-alive connection gain nothing from it.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // Plain http has no TLS to configure (checkDestination let it through only to the
    // loopback); copying the default configuration costs each request some microseconds.
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0) {
        QSslConfiguration tls = request.sslConfiguration();
        tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
        request.setSslConfiguration(tls);
    }

    QNetworkAccessManager& manager = networkManager();
    // A finished reply goes on the next turn: Qt's documentation asks for that, an aborted
    // reply is still inside abort() when its finished signal resumes this coroutine, and the
    // teardown (which signals the network thread) stays off the path to the caller's result.
    // One still running (this coroutine destroyed while waiting) goes at once, so that it
    // never signals a frame that is gone.
    const auto release = [](QNetworkReply* reply) {
        if (reply->isFinished())
            reply->deleteLater();
        else
            delete reply;
    };
    std::unique_ptr<QNetworkReply, decltype(release)> reply(
        method == "GET" ? manager.get(request) : manager.post(request, body), release);
    body.clear(); // the manager holds its own copy until sent
    QNetworkReply* r = reply.get();
    // Qt's network thread reads ahead into the reply's buffer; held to the cap, it never
    // holds more than that while the abort below waits for its turn. (0 would mean no limit.)
    r->setReadBufferSize(std::max<qint64>(cap, 1));

    Abort abort = Abort::None;
    // Aborting from inside the reply's own signal re-enters it; abort on the next turn
    // instead and ignore whatever arrives until then. The first reason is the one reported.
    const auto abortSoon = [&abort, r](Abort why) {
        if (abort != Abort::None) return;
        abort = why;
        QMetaObject::invokeMethod(r, &QNetworkReply::abort, Qt::QueuedConnection);
    };

    // The transfer timeout: the request fails once nothing has moved either way for
    // timeoutMs. Qt's own (QNetworkRequest::setTransferTimeout) stops its timer and queues a
    // restart on every progress signal, several event-loop wake-ups per request; here one
    // timer runs, each progress only notes the time, and a timer that fires while data is
    // still moving is set again for what is left. The timer is also the context of the
    // connections below, so they end with this coroutine, not with the reply.
    QTimer stall;
    stall.setSingleShot(true);
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    QObject::connect(&stall, &QTimer::timeout, &stall, [&] {
        const qint64 quiet = sinceProgress.elapsed();
        if (quiet < timeoutMs)
            stall.start(timerInterval(timeoutMs - quiet));
        else
            abortSoon(Abort::Stalled);
    });
    QObject::connect(r, &QNetworkReply::uploadProgress, &stall,
                     [&sinceProgress] { sinceProgress.restart(); });
    if (timeoutMs > 0) stall.start(timerInterval(timeoutMs)); // 0 means none, as for Qt's

    // The deadline: data that keeps moving resets the stall timer for ever (a byte every
    // 29 s), so the whole request also has a time it must be over by. Precise, as a coarse
    // timer may fire some percent early.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &stall,
                     [&abortSoon] { abortSoon(Abort::PastDeadline); });
    if (limits.deadlineMs > 0) deadline.start(timerInterval(limits.deadlineMs));

    QByteArray received;
    // What has arrived, up to one byte over the cap. QIODevice::read(n) allocates n bytes
    // before it reads, so asking for the cap's worth cost each request an 8 MiB allocation.
    const auto take = [&received, r, cap] {
        const qint64 wanted = std::min(r->bytesAvailable(), cap + 1 - received.size());
        if (wanted > 0) received += r->read(wanted);
    };
    QObject::connect(r, &QNetworkReply::metaDataChanged, &stall, [&, r] {
        sinceProgress.restart();
        bool ok = false;
        const qint64 announced = r->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
        if (ok && announced > cap) abortSoon(Abort::TooLarge);
    });
    QObject::connect(r, &QNetworkReply::readyRead, &stall, [&, r] {
        sinceProgress.restart();
        if (abort != Abort::None || !r->isOpen()) return;
        take();
        if (received.size() > cap) abortSoon(Abort::TooLarge);
    });

    co_await r;

    // The rest of the body still in the buffer; also when a timer's abort was queued but the
    // answer ended whole before it ran (the reply is then still open, and it is a success).
    if (abort != Abort::TooLarge && r->isOpen()) {
        take();
        if (received.size() > cap) abort = Abort::TooLarge;
    }
    if (abort == Abort::TooLarge)
        throw ApiException(QString::fromLatin1("Response body larger than %1 bytes").arg(cap));

    const QVariant status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!isAnswer(status, r->error()))
        throw ApiException(transportFailureText(r, url, headers, limits, abort));
    co_return HttpResponse{status.toInt(), std::move(received)};
}

const HttpModuleApi kApi{HttpModuleApi::kVersion, send, isLoopbackHost};

} // namespace

} // namespace tavrin

TAVRIN_MODULE_API(tavrin::kApi)
