#pragma once

#include <variant>

namespace tavrin {

// Where a form submission stands. No kind carries data, and none compares equal to another
// on purpose: every emitted status reaches the screen.
struct InitialFormStatus {};
struct FormSubmitting {};
struct SubmissionSuccess {};
struct SubmissionFailed {};

using FormSubmissionStatus =
    std::variant<InitialFormStatus, FormSubmitting, SubmissionSuccess, SubmissionFailed>;

template <typename Kind> bool is(const FormSubmissionStatus& status) {
    return std::holds_alternative<Kind>(status);
}

} // namespace tavrin
