/*
 * Posts the e-mail address and password as JSON and returns the decoded answer once it is known to
 * be an object; reading the token is left to the caller.
 */
#include "features/auth/repositories/auth_repository.h"

#include "constants/constants.h"
#include "platform/http/json_request.h"
#include "platform/translation.h"

namespace tavrin {

AuthRepository::AuthRepository(QString baseUrl) : baseUrl_(std::move(baseUrl)) {}

QCoro::Task<nlohmann::ordered_json> AuthRepository::login(QString email, QString password) const {
    // Joined as plain text, so an origin ending in "/" would give "//auth/login".
    const QUrl url(baseUrl_ + ApiConstants::authPath + QStringLiteral("/login"));
    nlohmann::ordered_json request = nlohmann::ordered_json::object();
    request["email"] = email.toStdString();
    request["password"] = password.toStdString();
    QByteArray body = QByteArray::fromStdString(request.dump());
    // Drops the JSON copy of the password now; otherwise the coroutine frame would hold it until
    // the answer arrives.
    request = nullptr;
    password.clear();

    // The sign-in is the one call without the authenticated header set.
    HttpHeaders headers;
    headers.append({QByteArray("Content-Type"), QByteArray("application/json")});
    auto answer = co_await postJson(url, std::move(headers), std::move(body), 200,
                                    Ui::tr("Failed to log in"));
    json::asObject(answer, "sign-in answer");
    co_return answer;
}

} // namespace tavrin
