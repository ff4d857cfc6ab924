// tavrin-devbackend: the local reference backend the terminal talks to in development
// and in the demo. See the README for the demo accounts.
#include "dev_backend.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr char kDefaultDemoPassword[] = "tavrin-demo";

bool parseListen(const QString& text, QHostAddress& address, quint16& port) {
    const qsizetype colon = text.lastIndexOf(u':');
    if (colon <= 0) {
        return false;
    }
    QString host = text.left(colon);
    if (host.startsWith(u'[') && host.endsWith(u']')) {
        host = host.mid(1, host.size() - 2);
    }
    bool ok = false;
    const uint parsed = text.mid(colon + 1).toUInt(&ok);
    if (!ok || parsed > 65535) {
        return false;
    }
    if (host == QLatin1String("localhost")) {
        address = QHostAddress::LocalHost;
    } else if (!address.setAddress(host)) {
        return false;
    }
    port = quint16(parsed);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tavrin-devbackend"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAVRIN_VERSION));
    qSetMessagePattern(QStringLiteral("%{time yyyy-MM-ddTHH:mm:ss.zzz} %{message}"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Local reference backend for the Tavrin terminal, with demo data."));
    parser.addHelpOption();
    parser.addVersionOption();
    // The default named by its rule, not by this user's path: the text is also the manual
    // page, made on the build machine.
    const QCommandLineOption dbOption(
        QStringLiteral("db"),
        QStringLiteral("SQLite database file (default: devbackend.sqlite in "
                       "$XDG_DATA_HOME/tavrin-devbackend, else in "
                       "~/.local/share/tavrin-devbackend)."),
        QStringLiteral("PATH"));
    const QCommandLineOption listenOption(
        QStringLiteral("listen"), QStringLiteral("Address to listen on (default 127.0.0.1:8787)."),
        QStringLiteral("HOST:PORT"), QStringLiteral("127.0.0.1:8787"));
    const QCommandLineOption certOption(QStringLiteral("tls-cert"),
                                        QStringLiteral("PEM certificate chain: serve HTTPS."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption keyOption(QStringLiteral("tls-key"),
                                       QStringLiteral("PEM private key of the certificate."),
                                       QStringLiteral("FILE"));
    const QCommandLineOption resetOption(QStringLiteral("reset"),
                                         QStringLiteral("Re-create and re-seed the database."));
    const QCommandLineOption passwordOption(
        QStringLiteral("demo-password"),
        QStringLiteral("Password of the demo accounts, used when the database is seeded "
                       "(first start or --reset). Default: %1")
            .arg(QLatin1String(kDefaultDemoPassword)),
        QStringLiteral("PASSWORD"), QLatin1String(kDefaultDemoPassword));
    parser.addOptions({dbOption, listenOption, certOption, keyOption, resetOption, passwordOption});
    parser.process(app);

    devbackend::DevBackend::Config config;
    config.dbPath = parser.value(dbOption);
    if (!parseListen(parser.value(listenOption), config.address, config.port)) {
        std::fprintf(stderr, "tavrin-devbackend: --listen wants HOST:PORT, e.g. 127.0.0.1:8787\n");
        return 2;
    }
    config.tlsCertPath = parser.value(certOption);
    config.tlsKeyPath = parser.value(keyOption);
    if (config.tlsCertPath.isEmpty() != config.tlsKeyPath.isEmpty()) {
        std::fprintf(stderr, "tavrin-devbackend: give both --tls-cert and --tls-key\n");
        return 2;
    }
    config.reset = parser.isSet(resetOption);
    config.demoPassword = parser.value(passwordOption).toUtf8();

    devbackend::DevBackend backend(config);
    QString error;
    if (!backend.start(&error)) {
        std::fprintf(stderr, "tavrin-devbackend: %s\n", qPrintable(error));
        return 1;
    }
    const QString host = config.address.protocol() == QAbstractSocket::IPv6Protocol
                             ? QStringLiteral("[%1]").arg(config.address.toString())
                             : config.address.toString();
    std::fprintf(stderr, "tavrin-devbackend: listening on %s://%s:%u (database %s)\n",
                 backend.usesTls() ? "https" : "http", qPrintable(host), unsigned(backend.port()),
                 qPrintable(config.dbPath.isEmpty() ? devbackend::DevBackend::defaultDbPath()
                                                    : config.dbPath));
    return app.exec();
}
