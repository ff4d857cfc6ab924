#pragma once

#include "http_server.h"
#include "password_hash.h"
#include "sign_in_guard.h"

#include <QHostAddress>
#include <QObject>
#include <QString>

#include <memory>

namespace devbackend {

class Api;
class Store;

// The reference backend in one object: the database, the API and the listening server.
// Lives on the thread that starts it; that thread's event loop serves the requests.
class DevBackend : public QObject {
    Q_OBJECT
  public:
    // Published in the README and the help: never accepted on a network.
    static constexpr char kPublishedDemoPassword[] = "tavrin-demo";

    struct Config {
        QString dbPath;
        QHostAddress address = QHostAddress::LocalHost;
        // The host name clients use besides the loopback names (the Host header they
        // send); empty: the address itself.
        QString listenName;
        quint16 port = 8787; // 0 picks a free port
        // Seeds the demo accounts. Off the loopback it must not be the published one, and
        // a database whose accounts still open with the published one is not served.
        QByteArray demoPassword;
        bool reset = false;
        QString tlsCertPath; // both set: HTTPS only
        QString tlsKeyPath;
        int passwordIterations = PasswordHash::kDefaultIterations;
        qint64 tokenLifetimeSecs = 12 * 3600;
        HttpServer::Limits http;
        SignInGuard::Limits signIn;
    };

    explicit DevBackend(Config config, QObject* parent = nullptr);
    ~DevBackend() override;

    // Opens (and on first start seeds) the database and starts listening.
    bool start(QString* error);
    quint16 port() const;
    bool usesTls() const;

    Store& store();
    QByteArray signingKey() const;

    static QString defaultDbPath();

  private:
    bool storeIsFreeOfPublishedPassword(QString* error);

    Config config_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<Api> api_;
    HttpServer* server_ = nullptr;
};

} // namespace devbackend
