#pragma once

#include "features/auth/bloc/login_bloc/login_event.h"
#include "features/auth/bloc/login_bloc/login_state.h"
#include "platform/bloc.h"

#include <memory>

namespace tavrin {

class AuthRepository;

// Turns an e-mail address and a password into a stored session: signs in, reads the token's
// claims, checks them and stores the token and the profile. Every submission emits
// FormSubmitting and then SubmissionSuccess or SubmissionFailed; nothing is stored unless the
// whole login is good.
//
// The token goes to the credential store; when that only holds it for this run, the login
// still succeeds but "isLoggedIn" is not stored, so the next start asks for the password.
// All preference keys of one login are written in one save.
class LoginBloc : public Bloc<LoginBloc, LoginEvent, LoginState> {
  public:
    LoginBloc(CreateKey key, std::shared_ptr<AuthRepository> repository);

  private:
    friend Bloc;
    QCoro::Task<> handle(const SubmitLoginEvent& event, Emitter emit) {
        return _loginHandler(event, std::move(emit));
    }
    QCoro::Task<> _loginHandler(SubmitLoginEvent event, Emitter emit);
    // True when the session was stored, false when the backend's answer rejects the login;
    // throws on every other failure.
    QCoro::Task<bool> _signIn(QString email, QString password, Emitter emit);

    std::shared_ptr<AuthRepository> repository_;
};

} // namespace tavrin
