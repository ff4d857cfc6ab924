/*
 * Brings the backend up in a fixed order: transport rules, password rules, store, API and last the
 * listening server, so no request arrives before the parts that serve it exist. A step that fails
 * ends the start with a message and false. Each request passes a screen before it reaches the API,
 * which works on the store; as each layer refers to the one before it, teardown begins with the
 * server.
 */
#include "dev_backend.h"

#include "api.h"
#include "http_server.h"
#include "request_screen.h"
#include "store.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QStandardPaths>
#include <QUuid>
#include <QtConcurrent/QtConcurrentMap>

namespace devbackend {

namespace {

// The error pointer must not be null, which start() sees to. The certificate file is read as a
// chain, so it may hold more than one certificate.
std::optional<QSslConfiguration> loadTls(const QString& certPath, const QString& keyPath,
                                         QString* error) {
    QFile certFile(certPath);
    QFile keyFile(keyPath);
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the TLS certificate or key");
        return std::nullopt;
    }
    const QList<QSslCertificate> chain = QSslCertificate::fromData(certFile.readAll(), QSsl::Pem);
    const QByteArray keyPem = keyFile.readAll();
    QSslKey key;
    // The key's algorithm is not known beforehand, and QSslKey comes out null when the PEM does
    // not fit the one given, so each is tried until one fits.
    for (QSsl::KeyAlgorithm algorithm : {QSsl::Rsa, QSsl::Ec, QSsl::Dsa}) {
        key = QSslKey(keyPem, algorithm, QSsl::Pem, QSsl::PrivateKey);
        if (!key.isNull()) {
            break;
        }
    }
    if (chain.isEmpty() || key.isNull()) {
        *error = QStringLiteral("the TLS certificate or key is not a PEM file");
        return std::nullopt;
    }
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificateChain(chain);
    tls.setPrivateKey(key);
    tls.setPeerVerifyMode(QSslSocket::VerifyNone); // clients are not asked for certificates
    return tls;
}

} // namespace

DevBackend::DevBackend(Config config, QObject* parent)
    : QObject(parent), config_(std::move(config)) {}

DevBackend::~DevBackend() {
    // The server was created without a parent, and its handler holds a bare pointer to the API,
    // which is freed only after this body ends.
    delete server_; // before the API it calls into
    server_ = nullptr;
}

QString DevBackend::defaultDbPath() {
    // AppDataLocation of the running application, which main() names tavrin-devbackend.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/devbackend.sqlite");
}

bool DevBackend::start(QString* error) {
    QString scratch;
    // From here on a message can be written without testing for null, also in the helpers.
    if (!error) {
        error = &scratch;
    }
    // One path is enough to ask for TLS, so giving only one of them fails in loadTls() instead of
    // quietly falling back to plain HTTP.
    const bool wantTls = !config_.tlsCertPath.isEmpty() || !config_.tlsKeyPath.isEmpty();
    std::optional<QSslConfiguration> tls;
    if (wantTls) {
        tls = loadTls(config_.tlsCertPath, config_.tlsKeyPath, error);
        if (!tls) {
            return false;
        }
    } else if (!config_.address.isLoopback()) {
        // Tokens and passwords would cross the network in clear.
        *error = QStringLiteral("plain HTTP is served on a loopback address only; "
                                "give --tls-cert and --tls-key to listen on %1")
                     .arg(config_.address.toString());
        return false;
    }
    if (config_.demoPassword.isEmpty()) {
        *error = QStringLiteral("the demo password must not be empty");
        return false;
    }
    // Anyone who read the README could sign in as the owner.
    const bool onNetwork = !config_.address.isLoopback();
    if (onNetwork && config_.demoPassword == kPublishedDemoPassword) {
        *error = QStringLiteral("the published demo password is not accepted off the loopback; "
                                "choose another with --demo-password");
        return false;
    }
    const QString dbPath = config_.dbPath.isEmpty() ? defaultDbPath() : config_.dbPath;
    // The fresh UUID gives each backend a store name of its own, even with several in one process.
    store_ = std::make_unique<Store>(QStringLiteral("devbackend-") +
                                     QUuid::createUuid().toString(QUuid::WithoutBraces));
    if (!store_->open(dbPath, config_.reset, config_.demoPassword, config_.passwordIterations,
                      error)) {
        return false;
    }
    // The password only seeds: a database first started on the loopback keeps the
    // published one until it is reset.
    if (onNetwork && !storeIsFreeOfPublishedPassword(error)) {
        // With the store dropped, signingKey() gives an empty array again.
        store_.reset();
        return false;
    }
    api_ = std::make_unique<Api>(*store_, config_.tokenLifetimeSecs, config_.signIn);
    // The handler owns its copy of the screen but only borrows the API. A request the screen
    // refuses is answered here and never reaches the routing.
    server_ = new HttpServer(
        [api = api_.get(),
         screen = RequestScreen(config_.listenName, config_.address)](const HttpRequest& r) {
            if (auto refused = screen.refusal(r)) {
                return HttpServer::Result(*refused);
            }
            return api->handle(r);
        },
        config_.http);
    // An empty tls means plain HTTP, which the check above has limited to loopback addresses.
    if (!server_->listen(config_.address, config_.port, tls, error)) {
        return false;
    }
    return true;
}

// Needs an opened store. False means either that the accounts could not be read or that one still
// has the published password; the message tells which.
bool DevBackend::storeIsFreeOfPublishedPassword(QString* error) {
    const std::optional<std::vector<PasswordHash>> hashes = store_->passwordHashes();
    if (!hashes) {
        *error = QStringLiteral("cannot read the accounts of the database");
        return false;
    }
    // Full-cost hashes, one per account: tried side by side, as the start waits for them.
    const QList<bool> opens = QtConcurrent::blockingMapped<QList<bool>>(
        *hashes, [](const PasswordHash& hash) { return hash.matches(kPublishedDemoPassword); });
    // blockingMapped() returns once every hash has been tried, so a match on any account is seen;
    // with no accounts the check passes.
    if (opens.contains(true)) {
        *error = QStringLiteral("the demo accounts of this database still have the published "
                                "password; add --reset to seed them anew with yours");
        return false;
    }
    return true;
}

quint16 DevBackend::port() const {
    return server_ ? server_->serverPort() : 0;
}

// Repeats the test start() makes for wantTls and must stay equal to it. It tells what was
// configured, not whether the server is listening.
bool DevBackend::usesTls() const {
    return !config_.tlsCertPath.isEmpty() || !config_.tlsKeyPath.isEmpty();
}

// Call only after start() has succeeded; before that there is no store to refer to.
Store& DevBackend::store() {
    return *store_;
}

QByteArray DevBackend::signingKey() const {
    return store_ ? store_->signingKey() : QByteArray();
}

} // namespace devbackend
