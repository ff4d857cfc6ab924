#pragma once

#include "bloc/helpers/form_submission_status.h"

namespace tavrin {

// What the login screen draws from. It holds no credentials. No equality on purpose: each
// submission's two states both reach the screen.
struct LoginState {
    FormSubmissionStatus formStatus = InitialFormStatus{};

    LoginState copyWith(FormSubmissionStatus status) const { return LoginState{status}; }
};

// The state a new LoginBloc starts in.
struct LoginInitial : LoginState {
    LoginInitial() : LoginState{InitialFormStatus{}} {}
};

} // namespace tavrin
