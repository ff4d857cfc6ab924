// The reference backend's HTTP request reader on any byte stream. The stream is cut into
// pieces as a socket might deliver them; reading it piece by piece must give exactly what
// reading it whole gives (the same requests, or the same refusal), no request's body is
// over the limit, and a spent parser stays silent.

#include "fuzz_check.h"

#include "http_request_parser.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace devbackend;

namespace {

// What the server acts on: each request's line, headers and body, or the refusal's status.
std::string outcome(const HttpRequest& request) {
    std::string text = "request " + request.method.toStdString() + ' ' +
                       request.target.toStdString() + ' ' + request.version.toStdString();
    for (const auto& [name, value] : request.headers)
        text += '\n' + name.toStdString() + ':' + value.toStdString();
    return text + "\n\n" + request.body.toStdString();
}

// Takes every complete request or the refusal out of the parser.
void drain(HttpRequestParser& parser, std::vector<std::string>& outcomes) {
    for (;;) {
        auto result = parser.next();
        if (std::holds_alternative<std::monostate>(result)) return;
        if (const auto* request = std::get_if<HttpRequest>(&result)) {
            FUZZ_CHECK(request->body.size() <= parser.limits().maxBodyBytes);
            FUZZ_CHECK(request->target.startsWith(request->path));
            (void)request->keepAlive();
            outcomes.push_back(outcome(*request));
            continue;
        }
        const auto& error = std::get<HttpParseError>(result);
        FUZZ_CHECK(error.status == 400 || error.status == 411 || error.status == 413 ||
                   error.status == 431);
        outcomes.push_back("refused " + std::to_string(error.status));
        FUZZ_CHECK(std::holds_alternative<std::monostate>(parser.next()));
        FUZZ_CHECK(!parser.midRequest());
        return;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // Small caps: the rules do not depend on their size, and small ones put the edges of the
    // head and body limits where short inputs reach them.
    HttpRequestParser::Limits limits;
    limits.maxHeaderBytes = input.ConsumeIntegralInRange<qsizetype>(8, 512);
    limits.maxBodyBytes = input.ConsumeIntegralInRange<qsizetype>(0, 1024);
    std::vector<std::string> pieces;
    while (input.remaining_bytes() > 0)
        pieces.push_back(input.ConsumeRandomLengthString());

    HttpRequestParser byPiece(limits);
    std::vector<std::string> pieceOutcomes;
    std::string stream;
    for (const std::string& piece : pieces) {
        byPiece.feed(QByteArray::fromStdString(piece));
        drain(byPiece, pieceOutcomes);
        stream += piece;
    }

    HttpRequestParser whole(limits);
    std::vector<std::string> wholeOutcomes;
    whole.feed(QByteArray::fromStdString(stream));
    drain(whole, wholeOutcomes);

    FUZZ_CHECK(pieceOutcomes == wholeOutcomes);
    return 0;
}
