#pragma once

#include <QString>

#include <optional>

namespace tavrin {

// The dial code's digits used until the phone field reports a country: South Africa's.
inline const QString kDefaultDialDigits = QStringLiteral("27");

// The number the backend knows a customer by: the reported dial code without its "+",
// followed by the national number as typed, trimmed. Empty when no national number was typed.
QString composePhoneNumber(const std::optional<QString>& dialCode, const QString& national);

} // namespace tavrin
