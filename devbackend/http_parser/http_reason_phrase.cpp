/*
 * Turns a status code into the words that end a status line, with no state kept; the server puts
 * the result straight before the line break, for ordinary answers and 503 refusals alike, so a
 * phrase must never contain CR or LF.
 */
#include "http_reason_phrase.h"

namespace devbackend {

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 409:
        return "Conflict";
    case 411:
        return "Length Required";
    case 413:
        return "Content Too Large";
    case 415:
        return "Unsupported Media Type";
    case 429:
        return "Too Many Requests";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 503:
        return "Service Unavailable";
    case 505:
        return "HTTP Version Not Supported";
    default:
        // An unlisted code still gets a complete status line, for example 418 gives "HTTP/1.1 418
        // Status"; HTTP clients act on the number, not the words.
        return "Status";
    }
}

} // namespace devbackend
