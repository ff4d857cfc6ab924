#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace tavrin {

// The body of a points load: one field per JSON key, written in this order with nulls
// kept (the backend expects all seven keys).
struct LoadLoyalty {
    QString organizationId; // decimal digits of the profile's organization id
    qint64 points = 1;
    QString programId;
    std::optional<QString> phoneNumber;
    std::optional<QString> proofUrl;
    std::optional<QString> cardNumber;
    std::optional<QString> employeeId;

    nlohmann::ordered_json toJson() const;
    // Compact JSON text of toJson(): no spaces or line breaks between tokens.
    QByteArray serialize() const;
};

} // namespace tavrin
