#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace tavrin {

// The body of a customer registration: seven keys, written in this order.
struct CustomerModel {
    QString name;
    QString phone;                // dial digits followed by the national number, no "+"
    std::optional<QString> email; // JSON null when none was given
    QString programId;
    QString organizationId; // decimal digits of the profile's organization id
    bool optInMarketing = false;
    int currentScore = 1;

    nlohmann::ordered_json toJson() const;
    // Compact JSON text of toJson(): no spaces or line breaks between tokens.
    QByteArray serialize() const;
    // One line for a log: "Customer(name: Ana, phone: 27..., email: null, ...)".
    QString toString() const;
};

} // namespace tavrin
