#include "features/auth/bloc/login_bloc/login_bloc.h"

#include "constants/constants.h"
#include "features/auth/repositories/auth_repository.h"
#include "platform/credentials.h"
#include "platform/http/api_exception.h"
#include "platform/jwt_decoder.h"
#include "platform/preferences.h"

#include <limits>

namespace tavrin {

namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void badClaim(const char* name, const char* expected) {
    throw ApiException(QStringLiteral("Token claim \"%1\" is missing or not %2")
                           .arg(QLatin1String(name), QLatin1String(expected)));
}

const Json& claim(const Json& claims, const char* name) {
    static const Json absent;
    const auto it = claims.find(name);
    return it == claims.end() ? absent : *it;
}

bool boolClaim(const Json& claims, const char* name) {
    const Json& value = claim(claims, name);
    if (!value.is_boolean()) badClaim(name, "a boolean");
    return value.get<bool>();
}

QString textClaim(const Json& claims, const char* name) {
    const Json& value = claim(claims, name);
    if (!value.is_string()) badClaim(name, "a text");
    return QString::fromStdString(value.get<std::string>());
}

qint64 integerClaim(const Json& claims, const char* name) {
    const Json& value = claim(claims, name);
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<qint64>::max()))
            badClaim(name, "an integer in range");
        return qint64(value.get<std::uint64_t>());
    }
    if (!value.is_number_integer()) badClaim(name, "an integer");
    return value.get<qint64>();
}

// "features" and "permissions" are stored as the JSON text of whatever they hold; a missing
// or null claim becomes "{}" (no features), which every reader accepts.
QString jsonTextClaim(const Json& claims, const char* name) {
    const Json& value = claim(claims, name);
    if (value.is_null()) return QStringLiteral("{}");
    return QString::fromStdString(value.dump());
}

} // namespace

LoginBloc::LoginBloc(std::shared_ptr<AuthRepository> repository)
    : Bloc(LoginInitial{}), repository_(std::move(repository)) {
    on<SubmitLoginEvent>([this](const SubmitLoginEvent& event, Emitter emit) {
        return _loginHandler(event, std::move(emit));
    });
}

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

    const Json& accessToken = claim(answer, "access_token");
    if (accessToken.is_null()) co_return false;
    if (!accessToken.is_string())
        throw ApiException(QString::fromLatin1("Access token is not a text"));
    const std::string token = accessToken.get<std::string>();

    const auto claims = JwtDecoder::decodePayload(token);
    if (!claims)
        throw ApiException(QString::fromLatin1("Access token is not a well-formed JSON Web Token"));

    // In the order the claims are documented; the first bad one fails the login.
    const bool isAdmin = boolClaim(*claims, "isAdmin");
    const bool isSuperAdmin = boolClaim(*claims, "isSuperAdmin");
    const QString firstName = textClaim(*claims, "firstName");
    const QString userId = textClaim(*claims, "userId");
    const QString userEmail = textClaim(*claims, "email");
    const qint64 organizationId = integerClaim(*claims, "organizationId");
    const QString features = jsonTextClaim(*claims, "features");
    const QString permissions = jsonTextClaim(*claims, "permissions");
    const Json& emailVerified = claim(*claims, "emailVerified");
    if (emailVerified.is_boolean() && !emailVerified.get<bool>()) co_return false;

    // Both stores first, so that a missing one fails before anything is written.
    Preferences& preferences = Preferences::open();
    CredentialStore& credentials = CredentialStore::open();
    const bool tokenKept =
        co_await credentials.write(ApiConstants::tokenKey, QString::fromStdString(token));

    Preferences::Entries entries;
    if (tokenKept) entries.emplace_back(QString::fromLatin1("isLoggedIn"), true);
    entries.emplace_back(QString::fromLatin1("isAdmin"), isAdmin);
    entries.emplace_back(QString::fromLatin1("isSuperAdmin"), isSuperAdmin);
    entries.emplace_back(QString::fromLatin1("userName"), firstName);
    entries.emplace_back(QString::fromLatin1("userId"), userId);
    entries.emplace_back(QString::fromLatin1("userEmail"), userEmail);
    entries.emplace_back(QString::fromLatin1("organizationId"), organizationId);
    entries.emplace_back(QString::fromLatin1("features"), features);
    entries.emplace_back(QString::fromLatin1("permissions"), permissions);
    preferences.setAll(entries);
    co_return true;
}

} // namespace tavrin
