#include "dev_backend.h"

#include "api.h"
#include "http_server.h"
#include "store.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QStandardPaths>
#include <QUuid>

namespace devbackend {

namespace {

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
    : QObject(parent), m_config(std::move(config)) {}

DevBackend::~DevBackend() {
    delete m_server; // before the API it calls into
    m_server = nullptr;
}

QString DevBackend::defaultDbPath() {
    // AppDataLocation of the running application, which main() names tavrin-devbackend.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/devbackend.sqlite");
}

bool DevBackend::start(QString* error) {
    QString scratch;
    if (!error) {
        error = &scratch;
    }
    const bool wantTls = !m_config.tlsCertPath.isEmpty() || !m_config.tlsKeyPath.isEmpty();
    std::optional<QSslConfiguration> tls;
    if (wantTls) {
        tls = loadTls(m_config.tlsCertPath, m_config.tlsKeyPath, error);
        if (!tls) {
            return false;
        }
    } else if (!m_config.address.isLoopback()) {
        // Tokens and passwords would cross the network in clear.
        *error = QStringLiteral("plain HTTP is served on a loopback address only; "
                                "give --tls-cert and --tls-key to listen on %1")
                     .arg(m_config.address.toString());
        return false;
    }
    if (m_config.demoPassword.isEmpty()) {
        *error = QStringLiteral("the demo password must not be empty");
        return false;
    }
    const QString dbPath = m_config.dbPath.isEmpty() ? defaultDbPath() : m_config.dbPath;
    m_store = std::make_unique<Store>(QStringLiteral("devbackend-") +
                                      QUuid::createUuid().toString(QUuid::WithoutBraces));
    if (!m_store->open(dbPath, m_config.reset, m_config.demoPassword, m_config.passwordIterations,
                       error)) {
        return false;
    }
    m_api = std::make_unique<Api>(*m_store, m_config.tokenLifetimeSecs);
    m_server = new HttpServer([api = m_api.get()](const HttpRequest& r) { return api->handle(r); });
    if (!m_server->listen(m_config.address, m_config.port, tls, error)) {
        return false;
    }
    return true;
}

quint16 DevBackend::port() const {
    return m_server ? m_server->serverPort() : 0;
}

bool DevBackend::usesTls() const {
    return !m_config.tlsCertPath.isEmpty() || !m_config.tlsKeyPath.isEmpty();
}

Store& DevBackend::store() {
    return *m_store;
}

QByteArray DevBackend::signingKey() const {
    return m_store ? m_store->signingKey() : QByteArray();
}

} // namespace devbackend
