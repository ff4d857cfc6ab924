// tavrin-devbackend: the local reference backend the terminal talks to in development
// and in the demo. See the README for the demo accounts.
#include "dev_backend.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QHostInfo>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// Thirty days, 2,592,000 seconds. Both the help text and the range check take it from here, so
// they cannot disagree. The product is worked out in int, which has room for about 24,800 days
// before it overflows.
constexpr qint64 kMaxTokenLifetimeSecs = 30 * 24 * 3600;
// Counts the raw bytes of the file, its line break included: a 1024-byte password followed by a
// line feed makes 1025 and is refused.
constexpr qint64 kMaxPasswordFileBytes = 1024;

// HOST:PORT, HOST an address ([...] for IPv6), localhost or a name that resolves here.
bool parseListen(const QString& text, QHostAddress& address, QString& name, quint16& port) {
    // The last colon splits the text, so the colons inside an IPv6 address stay with the host:
    // "[::1]:8787" gives "[::1]" and "8787".
    const qsizetype colon = text.lastIndexOf(u':');
    // Covers both no colon (-1) and an empty host, as in ":8787" (0).
    if (colon <= 0) {
        return false;
    }
    QString host = text.left(colon);
    // The address parser wants the bare form. "[]" becomes an empty host here and is refused by
    // the check below.
    if (host.startsWith(u'[') && host.endsWith(u']')) {
        host = host.mid(1, host.size() - 2);
    }
    bool ok = false;
    const uint parsed = text.mid(colon + 1).toUInt(&ok);
    // Parsed as a wider type first, so 65536 is refused instead of wrapping to 0 in the cast to
    // quint16. An empty port, as in "localhost:", fails the conversion; port 0 passes.
    if (!ok || parsed > 65535 || host.isEmpty()) {
        return false;
    }
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
        address = QHostAddress::LocalHost;
    } else if (!address.setAddress(host)) {
        // A name: listen on the address it stands for, and answer requests made to it.
        const QList<QHostAddress> found = QHostInfo::fromName(host).addresses();
        // The lookup blocks until it is answered, which is harmless before the event loop runs; a
        // failed one gives an empty list.
        if (found.isEmpty()) {
            return false;
        }
        // A name with both kinds of address gets its first IPv4 one; a name with IPv6 addresses
        // only gets the first of those.
        const auto v4 = std::find_if(found.begin(), found.end(), [](const QHostAddress& a) {
            return a.protocol() == QAbstractSocket::IPv4Protocol;
        });
        address = v4 != found.end() ? *v4 : found.front();
    }
    // The host as typed, without brackets, and not the address it resolved to. Name and port are
    // written only on success.
    name = host;
    port = quint16(parsed);
    return true;
}

// The password in the file, one line: its trailing line break is the editor's, not the
// password's.
std::optional<QByteArray> readPasswordFile(const QString& path, QString* why) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why =
            QStringLiteral("cannot read --demo-password-file %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // Bounded, so that a device or a wrong file is not read to its end.
    QByteArray password = file.read(kMaxPasswordFileBytes + 1);
    // The read asks for one byte more than the limit, so 1025 bytes here prove the file too long
    // without reading the rest.
    if (password.size() > kMaxPasswordFileBytes) {
        *why = QStringLiteral("--demo-password-file %1 is longer than %2 bytes")
                   .arg(path)
                   .arg(kMaxPasswordFileBytes);
        return std::nullopt;
    }
    // At most one line break goes: "abc\r\n" becomes "abc", while "abc\n\n" keeps a line feed and
    // is refused by the next check.
    if (password.endsWith('\n')) {
        password.chop(password.endsWith("\r\n") ? 2 : 1);
    }
    if (password.contains('\n') || password.contains('\r')) {
        *why = QStringLiteral("--demo-password-file %1 holds more than one line").arg(path);
        return std::nullopt;
    }
    // Tested after the line break is cut, so a file holding just a line break counts as empty.
    // Spaces are not trimmed and count as a password.
    if (password.isEmpty()) {
        *why = QStringLiteral("--demo-password-file %1 is empty").arg(path);
        return std::nullopt;
    }
    return password;
}

// Tells why the backend does not start, on one line, and gives the exit code.
int refuse(const QString& why) {
    // Exit code 2 stands for settings that are refused; main returns 1 when the settings were fine
    // but the backend failed to start.
    std::fprintf(stderr, "tavrin-devbackend: %s\n", qPrintable(why));
    return 2;
}

} // namespace

// Turns the command line into a Config, refusing bad combinations on the way, and constructs the
// backend only when every setting has passed. A refusal therefore leaves before start() is called,
// even with --reset given.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tavrin-devbackend"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAVRIN_VERSION));
    // Shapes messages that go through Qt's logging. The refusals and the startup line are written
    // with fprintf and carry no timestamp.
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
        QStringLiteral("listen"),
        QStringLiteral("Address to listen on (default 127.0.0.1:8787); HOST may be a name of "
                       "this machine, which clients then use. Off the loopback it needs "
                       "--tls-cert, --tls-key and a demo password of your own."),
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
                       "(first start or --reset). Default on the loopback: %1; required off it.")
            .arg(QLatin1String(devbackend::DevBackend::kPublishedDemoPassword)),
        QStringLiteral("PASSWORD"));
    const QCommandLineOption passwordFileOption(
        QStringLiteral("demo-password-file"),
        QStringLiteral("Read the demo password from FILE instead (one line; its trailing line "
                       "break is dropped), so that it is not on the command line."),
        QStringLiteral("FILE"));
    // The default in seconds is read from a fresh Config, so it follows the struct; the words "12
    // hours" are plain text and must be changed by hand along with it.
    const QCommandLineOption lifetimeOption(
        QStringLiteral("token-lifetime"),
        QStringLiteral("Seconds a sign-in's token stays valid, 1 to %1 (default %2, 12 hours).")
            .arg(kMaxTokenLifetimeSecs)
            .arg(devbackend::DevBackend::Config{}.tokenLifetimeSecs),
        QStringLiteral("SECONDS"));
    parser.addOptions({dbOption, listenOption, certOption, keyOption, resetOption, passwordOption,
                       passwordFileOption, lifetimeOption});
    // Ends the process itself for --help, --version and unknown options, so the code below sees
    // only options that parsed.
    parser.process(app);

    devbackend::DevBackend::Config config;
    config.dbPath = parser.value(dbOption);
    if (!parseListen(parser.value(listenOption), config.address, config.listenName, config.port)) {
        return refuse(QStringLiteral("--listen wants HOST:PORT with an address or a name of this "
                                     "machine, e.g. 127.0.0.1:8787"));
    }
    config.tlsCertPath = parser.value(certOption);
    config.tlsKeyPath = parser.value(keyOption);
    // True when exactly one of the two is given; both empty means plain HTTP.
    if (config.tlsCertPath.isEmpty() != config.tlsKeyPath.isEmpty()) {
        return refuse(QStringLiteral("give both --tls-cert and --tls-key"));
    }
    config.reset = parser.isSet(resetOption);

    if (parser.isSet(passwordOption) && parser.isSet(passwordFileOption)) {
        return refuse(QStringLiteral("give --demo-password or --demo-password-file, not both"));
    }
    if (parser.isSet(passwordFileOption)) {
        QString why;
        const std::optional<QByteArray> password =
            readPasswordFile(parser.value(passwordFileOption), &why);
        if (!password) {
            return refuse(why);
        }
        config.demoPassword = *password;
    } else if (parser.isSet(passwordOption)) {
        config.demoPassword = parser.value(passwordOption).toUtf8();
    } else if (config.address.isLoopback()) {
        config.demoPassword = devbackend::DevBackend::kPublishedDemoPassword;
    } else {
        // The default is in the README: on a network anyone could sign in with it.
        return refuse(QStringLiteral("listening on %1 needs --demo-password or "
                                     "--demo-password-file; the default password is published")
                          .arg(config.listenName));
    }

    if (parser.isSet(lifetimeOption)) {
        bool ok = false;
        const QString text = parser.value(lifetimeOption);
        const qint64 secs = text.toLongLong(&ok);
        // The conversion alone would take "+60" or a leading space, so the first character must be
        // a digit. An empty text has already failed the conversion, so front() is not reached on
        // it.
        if (!ok || secs < 1 || secs > kMaxTokenLifetimeSecs || !text.front().isDigit()) {
            return refuse(QStringLiteral("--token-lifetime wants whole seconds from 1 to %1")
                              .arg(kMaxTokenLifetimeSecs));
        }
        config.tokenLifetimeSecs = secs;
    }

    // Declared after app, so it is destroyed before it, and it lives on this stack frame for as
    // long as exec() runs.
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
