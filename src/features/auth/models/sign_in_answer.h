#pragma once

#include "helpers/sign_in_record.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace tavrin {

// Reads the answer object of a sign-in. Nothing when it holds no "access_token" string or
// the token marks the email as not verified (a refusal, not a fault). Throws ApiException
// when the token is not a well-formed JSON Web Token or a claim is missing or of the wrong
// type, checked in the order the claims are documented.
std::optional<SignInRecord> readSignInAnswer(const nlohmann::ordered_json& answer);

} // namespace tavrin
