/*
 * Decides from the headers alone whether a request may go on to the API. The constructor collects
 * the names and addresses that count as this backend; after that the object is only read. Each
 * request has its Host judged first, then Origin, then the media type of a POST, and the first
 * failure gives the answer. Addresses pass through one normalising step both when collected and
 * when compared, so different spellings of one address still match.
 */
#include "request_screen.h"

#include <QNetworkInterface>

#include <nlohmann/json.hpp>

namespace devbackend {

namespace {

HttpResponse screenRefusal(int status, const char* message) {
    return {status, QByteArray::fromStdString(nlohmann::ordered_json{{"error", message}}.dump())};
}

// One spelling per address: no scope, IPv4 addresses in their IPv4 form.
QHostAddress plainAddress(QHostAddress address) {
    address.setScopeId(QString());
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4) : address;
}

bool isWildcard(const QHostAddress& address) {
    return address == QHostAddress::Any || address == QHostAddress::AnyIPv4 ||
           address == QHostAddress::AnyIPv6;
}

// A port after the host: 1 to 5 digits, at most 65535.
bool validPort(const QByteArray& port) {
    // Five digits at most also keep the conversion below from overflowing; 65536 gets that far and
    // fails on its value.
    if (port.isEmpty() || port.size() > 5) {
        return false;
    }
    for (const char c : port) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return port.toUInt() <= 65535;
}

// Letters, digits, '-', '.' and '_': what host names and IPv4 addresses are made of.
bool validRegName(const QByteArray& host) {
    if (host.isEmpty()) {
        return false;
    }
    for (const char c : host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool isDottedQuad(const QByteArray& host) {
    const QList<QByteArray> parts = host.split('.');
    if (parts.size() != 4) {
        return false;
    }
    for (const QByteArray& part : parts) {
        if (part.isEmpty() || part.size() > 3) {
            return false;
        }
        for (const char c : part) {
            if (c < '0' || c > '9') {
                return false;
            }
        }
    }
    return true;
}

} // namespace

RequestScreen::RequestScreen(const QString& listenName, const QHostAddress& bound) {
    if (isWildcard(bound)) {
        // Read once, at construction: an address the machine gains later is not in the list.
        for (const QHostAddress& own : QNetworkInterface::allAddresses()) {
            addresses_.append(plainAddress(own));
        }
    } else if (!bound.isNull()) {
        addresses_.append(plainAddress(bound));
    }
    QString name = listenName.trimmed().toLower();
    if (name.startsWith(u'[') && name.endsWith(u']')) {
        name = name.mid(1, name.size() - 2);
    }
    const QHostAddress literal(name);
    if (!literal.isNull()) {
        if (!isWildcard(literal)) {
            addresses_.append(plainAddress(literal));
        }
    } else if (!name.isEmpty()) {
        names_.append(name);
    }
}

RequestScreen::HostVerdict RequestScreen::judgeHost(const QByteArray& value) const {
    QByteArray host;
    QByteArray port;
    bool hasPort = false;
    QHostAddress address;
    if (value.startsWith('[')) {
        const qsizetype close = value.indexOf(']');
        if (close < 0) {
            return HostVerdict::Malformed;
        }
        host = value.mid(1, close - 1);
        const QByteArray rest = value.mid(close + 1);
        if (!rest.isEmpty()) {
            // Only a port may follow the bracket: "[::1]:8787" passes, "[::1]x" does not.
            if (!rest.startsWith(':')) {
                return HostVerdict::Malformed;
            }
            hasPort = true;
            port = rest.mid(1);
        }
        if (!address.setAddress(QString::fromLatin1(host)) ||
            address.protocol() != QAbstractSocket::IPv6Protocol) {
            return HostVerdict::Malformed;
        }
    } else {
        const qsizetype colon = value.indexOf(':');
        if (colon >= 0 && value.indexOf(':', colon + 1) >= 0) {
            return HostVerdict::Malformed; // an IPv6 address without brackets
        }
        hasPort = colon >= 0;
        host = hasPort ? value.left(colon) : value;
        port = hasPort ? value.mid(colon + 1) : QByteArray();
        if (!validRegName(host)) {
            return HostVerdict::Malformed;
        }
        if (isDottedQuad(host) && !address.setAddress(QString::fromLatin1(host))) {
            return HostVerdict::Malformed;
        }
    }
    // A colon with nothing after it, as in "localhost:", sets hasPort with an empty port and is
    // malformed. The number itself is not compared with the port listened on.
    if (hasPort && !validPort(port)) {
        return HostVerdict::Malformed;
    }
    // The address is still null only when the host was a plain name, since both address branches
    // have set it or returned.
    if (address.isNull()) {
        const QString name = QString::fromLatin1(host).toLower();
        return name == QLatin1String("localhost") || names_.contains(name) ? HostVerdict::Ours
                                                                           : HostVerdict::Foreign;
    }
    const QHostAddress plain = plainAddress(address);
    // Loopback addresses are accepted whatever address is bound.
    return plain.isLoopback() || addresses_.contains(plain) ? HostVerdict::Ours
                                                            : HostVerdict::Foreign;
}

std::optional<HttpResponse> RequestScreen::refusal(const HttpRequest& request) const {
    int hosts = 0;
    int contentTypes = 0;
    QByteArray host;
    QByteArray contentType;
    bool hasOrigin = false;
    // Counting, instead of stopping at the first match, is what exposes a repeated header. Names
    // are compared exactly, so they must arrive in lower case.
    for (const auto& [name, value] : request.headers) {
        if (name == "host") {
            ++hosts;
            host = value;
        } else if (name == "content-type") {
            ++contentTypes;
            contentType = value;
        } else if (name == "origin") {
            hasOrigin = true;
        }
    }
    const HostVerdict verdict = hosts == 1 ? judgeHost(host.trimmed()) : HostVerdict::Malformed;
    if (verdict == HostVerdict::Malformed) {
        return screenRefusal(400, "a single valid Host header is required");
    }
    if (verdict == HostVerdict::Foreign) {
        return screenRefusal(421, "this backend does not serve that host name");
    }
    if (hasOrigin) {
        return screenRefusal(403, "requests from web pages are refused");
    }
    if (request.method == "POST") {
        // Parameters are cut off before the comparison: "Application/JSON; charset=utf-8" becomes
        // "application/json". A missing or repeated header fails on the count.
        const qsizetype semicolon = contentType.indexOf(';');
        const QByteArray mediaType =
            (semicolon < 0 ? contentType : contentType.left(semicolon)).trimmed().toLower();
        if (contentTypes != 1 || mediaType != "application/json") {
            return screenRefusal(415, "Content-Type must be application/json");
        }
    }
    return std::nullopt;
}

} // namespace devbackend
