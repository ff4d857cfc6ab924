#pragma once

#include "platform/http/http_client.h"
#include "platform/http/json_reader.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>

namespace tavrin {

// One backend call from request to decoded answer, the way every client needs it: send,
// compare the status with the one success code, then parse the body with json::parseJson.
//
// Any other status fails with ApiException(failureText) and the body is not looked at; a
// transport failure passes on the HTTP client's ApiException; a body that is not JSON (or is
// nested too deep) fails with the parser's ApiException. The caller checks the shape.
QCoro::Task<json::Json> getJson(QUrl url, HttpHeaders headers, int expectedStatus,
                                QString failureText);
QCoro::Task<json::Json> postJson(QUrl url, HttpHeaders headers, QByteArray body, int expectedStatus,
                                 QString failureText);
// For calls whose answer carries nothing the terminal reads: only the status counts.
QCoro::Task<> postExpectingStatus(QUrl url, HttpHeaders headers, QByteArray body,
                                  int expectedStatus, QString failureText);

} // namespace tavrin
