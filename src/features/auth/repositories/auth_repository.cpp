#include "features/auth/repositories/auth_repository.h"

#include "constants/constants.h"
#include "platform/http/api_exception.h"
#include "platform/http/http_client.h"

namespace tavrin {

AuthRepository::AuthRepository(QString baseUrl) : baseUrl_(std::move(baseUrl)) {}

QCoro::Task<nlohmann::ordered_json> AuthRepository::login(QString email, QString password) const {
    const QUrl url(baseUrl_ + ApiConstants::authPath + QStringLiteral("/login"));
    nlohmann::ordered_json request = nlohmann::ordered_json::object();
    request["email"] = email.toStdString();
    request["password"] = password.toStdString();
    QByteArray body = QByteArray::fromStdString(request.dump());
    request = nullptr;
    password.clear();

    HttpHeaders headers;
    headers.append({QByteArray("Content-Type"), QByteArray("application/json")});
    const HttpResponse response = co_await httpPost(url, std::move(headers), std::move(body));
    if (response.status != 200) throw ApiException(QStringLiteral("Failed to log in"));

    auto answer = nlohmann::ordered_json::parse(
        response.body.constBegin(), response.body.constEnd(), nullptr, /*allow_exceptions=*/false);
    if (answer.is_discarded()) throw ApiException(QStringLiteral("The sign-in answer is not JSON"));
    if (!answer.is_object())
        throw ApiException(QStringLiteral("The sign-in answer is not a JSON object"));
    co_return answer;
}

} // namespace tavrin
