#pragma once

#include <QString>

#include <variant>

namespace tavrin {

// The typed credentials travel only inside this event, already trimmed and non-empty.
struct SubmitLoginEvent {
    QString email;
    QString password;
};

using LoginEvent = std::variant<SubmitLoginEvent>;

} // namespace tavrin
