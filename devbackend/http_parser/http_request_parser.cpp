#include "http_request_parser.h"

#include <algorithm>
#include <limits>

namespace devbackend {

QByteArray HttpRequest::header(const QByteArray& lowerName) const {
    for (const auto& [name, value] : headers) {
        if (name == lowerName) {
            return value;
        }
    }
    return {};
}

bool HttpRequest::keepAlive() const {
    const QByteArray connection = header("connection").toLower();
    return version == "HTTP/1.0" ? connection.contains("keep-alive")
                                 : !connection.contains("close");
}

void HttpRequestParser::feed(const QByteArray& bytes) {
    if (!failed_) {
        buffer_ += bytes;
    }
}

HttpRequestParser::Result HttpRequestParser::fail(HttpParseError error) {
    failed_ = true;
    buffer_.clear();
    pending_.reset();
    return error;
}

HttpRequestParser::Result HttpRequestParser::next() {
    if (failed_) {
        return std::monostate{};
    }
    if (!pending_) {
        const qsizetype headerEnd = buffer_.indexOf("\r\n\r\n");
        if (headerEnd < 0) {
            // The blank line may have begun to arrive: a head that ends right at the cap is
            // read whatever pieces it comes in, as when it comes whole.
            if (buffer_.size() > limits_.maxHeaderBytes + 3) {
                return fail({431, "request headers too large"});
            }
            return std::monostate{};
        }
        if (headerEnd > limits_.maxHeaderBytes) {
            return fail({431, "request headers too large"});
        }
        const QList<QByteArray> lines = buffer_.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
            return fail({400, "malformed request line"});
        }
        HttpRequest request;
        request.method = requestLine[0];
        request.target = requestLine[1];
        const qsizetype query = request.target.indexOf('?');
        request.path = query < 0 ? request.target : request.target.left(query);
        request.version = requestLine[2];
        const auto refuse = [&](int status, QByteArray message, qint64 unsent = 0) {
            return fail({status, std::move(message), request.method, request.path, unsent});
        };
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0) {
                return refuse(400, "malformed header");
            }
            request.headers.append(
                {line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed()});
        }
        if (!request.header("transfer-encoding").isEmpty()) {
            return refuse(411, "send the body with a Content-Length");
        }
        qsizetype contentLength = 0;
        QByteArray lengthText;
        bool lengthGiven = false;
        for (const auto& [name, value] : std::as_const(request.headers)) {
            if (name != "content-length") {
                continue;
            }
            // Two lengths that differ would let the body's tail be read as a request of
            // its own (what a proxy in front of us took for one body becomes two here).
            if (lengthGiven && value != lengthText) {
                return refuse(400, "conflicting Content-Length");
            }
            lengthText = value;
            lengthGiven = true;
        }
        if (lengthGiven) {
            // Digits only: toLongLong would also take a sign, blanks or a "0x".
            if (lengthText.isEmpty() || !std::all_of(lengthText.cbegin(), lengthText.cend(),
                                                     [](char c) { return c >= '0' && c <= '9'; })) {
                return refuse(400, "bad Content-Length");
            }
            bool ok = false;
            qlonglong parsed = lengthText.toLongLong(&ok);
            if (!ok) {
                parsed = std::numeric_limits<qlonglong>::max(); // more digits than 64 bits hold
            }
            if (parsed > limits_.maxBodyBytes) {
                // The body is never stored; the caller learns how much of it is still to
                // come, to swallow a modest rest before hanging up.
                const qint64 unsent = parsed - (buffer_.size() - headerEnd - 4);
                return refuse(413,
                              "body larger than " +
                                  QByteArray::number(limits_.maxBodyBytes / 1024) + " KiB",
                              unsent);
            }
            contentLength = parsed;
        }
        buffer_.remove(0, headerEnd + 4);
        pending_ = std::move(request);
        pendingBodyBytes_ = contentLength;
    }
    if (buffer_.size() < pendingBodyBytes_) {
        return std::monostate{}; // the rest of the body is on its way
    }
    HttpRequest request = std::move(*pending_);
    pending_.reset();
    request.body = buffer_.left(pendingBodyBytes_);
    buffer_.remove(0, pendingBodyBytes_);
    return request;
}

} // namespace devbackend
