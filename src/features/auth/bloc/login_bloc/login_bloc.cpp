#include "features/auth/bloc/login_bloc/login_bloc.h"

#include "features/auth/repositories/auth_repository.h"
#include "helpers/utils.h"
#include "platform/credentials.h"
#include "platform/http/api_exception.h"
#include "platform/http/json_reader.h"
#include "platform/jwt_decoder.h"
#include "platform/preferences.h"

namespace tavrin {

namespace {

using Json = nlohmann::ordered_json;

// "features" and "permissions" are stored as the JSON text of whatever they hold; a missing
// or null claim becomes "{}" (no features), which every reader accepts.
QString jsonTextClaim(const Json& claims, const char* name) {
    const Json& value = json::member(claims, name);
    if (value.is_null()) return QStringLiteral("{}");
    return QString::fromStdString(value.dump());
}

} // namespace

LoginBloc::LoginBloc(CreateKey key, std::shared_ptr<AuthRepository> repository)
    : Bloc(key, LoginInitial{}), repository_(std::move(repository)) {}

QCoro::Task<> LoginBloc::_loginHandler(SubmitLoginEvent event, Emitter emit) {
    emit(state().copyWith(FormSubmitting{}));
    bool stored = false;
    try {
        stored = co_await _signIn(std::move(event.email), std::move(event.password), emit);
    } catch (...) {
        // Every failure looks the same to the user; the reason is not logged, as it could
        // echo what the backend returned.
        stored = false;
    }
    emit(state().copyWith(stored ? FormSubmissionStatus(SubmissionSuccess{})
                                 : FormSubmissionStatus(SubmissionFailed{})));
}

QCoro::Task<bool> LoginBloc::_signIn(QString email, QString password, Emitter emit) {
    const Json answer = co_await repository_->login(std::move(email), std::move(password));
    password.clear();

    // The screen went away while the request ran: its result is dropped, nothing stored.
    if (emit.isClosed()) co_return false;

    const std::optional<QString> accessToken = json::optionalString(answer, "access_token");
    if (!accessToken) co_return false;
    const std::string token = accessToken->toStdString();

    const auto claims = JwtDecoder::decodePayload(token);
    if (!claims)
        throw ApiException(QString::fromLatin1("Access token is not a well-formed JSON Web Token"));

    // In the order the claims are documented; the first bad one fails the login.
    const bool isAdmin = json::requireBool(*claims, "isAdmin");
    const bool isSuperAdmin = json::requireBool(*claims, "isSuperAdmin");
    const QString firstName = json::requireString(*claims, "firstName");
    const QString userId = json::requireString(*claims, "userId");
    const QString userEmail = json::requireString(*claims, "email");
    const qint64 organizationId = json::requireInt(*claims, "organizationId");
    const QString features = jsonTextClaim(*claims, "features");
    const QString permissions = jsonTextClaim(*claims, "permissions");
    const Json& emailVerified = json::member(*claims, "emailVerified");
    if (emailVerified.is_boolean() && !emailVerified.get<bool>()) co_return false;

    // Both stores first, so that a missing one fails before anything is written.
    Preferences& preferences = Preferences::open();
    CredentialStore& credentials = CredentialStore::open();
    const bool tokenKept =
        co_await credentials.write(PrefKeys::userToken, QString::fromStdString(token));

    Preferences::Entries entries;
    if (tokenKept) entries.emplace_back(PrefKeys::isLoggedIn, true);
    entries.emplace_back(PrefKeys::isAdmin, isAdmin);
    entries.emplace_back(PrefKeys::isSuperAdmin, isSuperAdmin);
    entries.emplace_back(PrefKeys::userName, firstName);
    entries.emplace_back(PrefKeys::userId, userId);
    entries.emplace_back(PrefKeys::userEmail, userEmail);
    entries.emplace_back(PrefKeys::organizationId, organizationId);
    entries.emplace_back(PrefKeys::features, features);
    entries.emplace_back(PrefKeys::permissions, permissions);
    preferences.setAll(entries);
    co_return true;
}

} // namespace tavrin
