/*
 * Makes a certificate, its key and the certificate a client must trust by running the openssl
 * command in a temporary folder and loading the PEM files it leaves there. The order of the runs
 * matters, since signing reads the request and the authority that earlier runs wrote. Both the
 * current and the expired path end with cert.pem and key.pem, so the loading below serves them
 * alike. The folder goes away on return, so all three are read into memory first.
 */
#include "support/test_certificate.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace tavrin::test {

namespace {

// Relative file names in the arguments resolve in `folder`. Success needs both an end within 30
// seconds and exit code 0. When the program cannot be started, there is no error output and `why`
// becomes empty.
bool runOpenssl(const QStringList& arguments, const QString& folder, QString* why) {
    QProcess openssl;
    openssl.setWorkingDirectory(folder);
    openssl.start(QStringLiteral("openssl"), arguments);
    if (openssl.waitForFinished(30000) && openssl.exitCode() == 0) return true;
    if (why) *why = QString::fromLocal8Bit(openssl.readAllStandardError());
    return false;
}

} // namespace

std::optional<TestCertificate> makeTestCertificate(const QString& subject, bool expired,
                                                   const QStringList& moreNames, QString* why) {
    QTemporaryDir dir;
    if (!dir.isValid()) {
        if (why) *why = QStringLiteral("no temporary folder for the test certificate");
        return std::nullopt;
    }
    QStringList names{(subject.front().isDigit() ? "IP:" : "DNS:") + subject};
    names += moreNames;
    const QString san = names.join(QLatin1Char(','));
    // Shared by the self-signed certificate and the signing request. -nodes leaves the key
    // unencrypted, so it loads without a passphrase.
    const QStringList key = {"-newkey",
                             "ec",
                             "-pkeyopt",
                             "ec_paramgen_curve:prime256v1",
                             "-nodes",
                             "-keyout",
                             "key.pem",
                             "-subj",
                             "/CN=" + subject,
                             "-addext",
                             "subjectAltName=" + san};
    if (expired) {
        QFile config(dir.filePath("ca.cnf"));
        if (!config.open(QIODevice::WriteOnly)) return std::nullopt;
        // copy_extensions carries the alternative names from the request into the signed leaf;
        // without it they would be dropped.
        config.write("[ca]\ndefault_ca = d\n[d]\ndatabase = index.txt\nnew_certs_dir = .\n"
                     "serial = serial\ndefault_md = sha256\npolicy = p\ncopy_extensions = "
                     "copy\n[p]\ncommonName = supplied\n");
        config.close();
        // `openssl ca` needs its database to exist, even empty; opening it for writing creates it.
        QFile(dir.filePath("index.txt")).open(QIODevice::WriteOnly);
        QFile serial(dir.filePath("serial"));
        if (!serial.open(QIODevice::WriteOnly)) return std::nullopt;
        serial.write("01\n");
        serial.close();
        // A valid authority signs the expired leaf, so expiry is the one fault found.
        if (!runOpenssl({"req", "-x509", "-days", "2", "-newkey", "ec", "-pkeyopt",
                         "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", "ca-key.pem", "-out",
                         "ca.pem", "-subj", "/CN=Test authority", "-addext",
                         "basicConstraints=critical,CA:TRUE"},
                        dir.path(), why) ||
            !runOpenssl(QStringList{"req", "-new", "-out", "req.pem"} + key, dir.path(), why) ||
            !runOpenssl({"ca", "-batch", "-config", "ca.cnf", "-cert", "ca.pem", "-keyfile",
                         "ca-key.pem", "-in", "req.pem", "-out", "cert.pem", "-notext",
                         "-startdate", "20200101000000Z", "-enddate", "20200102000000Z"},
                        dir.path(), why))
            return std::nullopt;
    } else if (!runOpenssl(QStringList{"req", "-x509", "-days", "2", "-out", "cert.pem"} + key,
                           dir.path(), why)) {
        return std::nullopt;
    }
    QFile certFile(dir.filePath("cert.pem")), keyFile(dir.filePath("key.pem"));
    // A self-signed certificate is its own trust; the expired leaf needs its authority.
    QFile trustFile(dir.filePath(expired ? "ca.pem" : "cert.pem"));
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly) ||
        !trustFile.open(QIODevice::ReadOnly)) {
        if (why) *why = QStringLiteral("cannot read the test certificate");
        return std::nullopt;
    }
    TestCertificate made{QSslCertificate(certFile.readAll(), QSsl::Pem),
                         QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem),
                         QSslCertificate(trustFile.readAll(), QSsl::Pem)};
    // A PEM text that does not parse gives a null object and no error, hence this check.
    if (made.certificate.isNull() || made.key.isNull() || made.trust.isNull()) {
        if (why) *why = QStringLiteral("the test certificate does not load");
        return std::nullopt;
    }
    return made;
}

} // namespace tavrin::test
