#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin::test {

struct TestCertificate {
    QSslCertificate certificate;
    QSslKey key;
    QSslCertificate trust; // what a client must trust: the certificate or its authority
};

// A certificate made by the openssl tool, with a fresh P-256 key, for `subject` (an IP
// address or a host name, also its first alternative name; `moreNames` adds others, as
// "DNS:localhost"). Current: self-signed, valid for two days. Expired: valid for one day in
// 2020 and signed by an authority made with it (`openssl ca` is the only way OpenSSL 3.0 sets
// past dates), so that expiry is the one fault a client finds. Nothing when openssl fails;
// `why` then gets what it said.
std::optional<TestCertificate> makeTestCertificate(const QString& subject, bool expired = false,
                                                   const QStringList& moreNames = {},
                                                   QString* why = nullptr);

} // namespace tavrin::test
