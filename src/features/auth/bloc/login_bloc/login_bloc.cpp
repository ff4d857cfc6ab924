#include "features/auth/bloc/login_bloc/login_bloc.h"

#include "features/auth/models/sign_in_answer.h"
#include "features/auth/repositories/auth_repository.h"
#include "helpers/session_store.h"

namespace tavrin {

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
    const nlohmann::ordered_json answer =
        co_await repository_->login(std::move(email), std::move(password));
    password.clear();

    // The screen went away while the request ran: its result is dropped, nothing stored.
    if (emit.isClosed()) co_return false;

    const std::optional<SignInRecord> read = readSignInAnswer(answer);
    if (!read) co_return false;

    co_await SessionStore::storeSignIn(*read, repository_->baseUrl());
    co_return true;
}

} // namespace tavrin
