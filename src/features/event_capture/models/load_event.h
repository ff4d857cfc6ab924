#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

namespace tavrin {

// The body of a ticket verification: four JSON strings, written in this order.
struct LoadEvent {
    QString organizationId; // decimal digits of the profile's organization id
    QString eventId;
    QString code;       // as submitted: the holder does not trim it
    QString employeeId; // the profile's e-mail, "" when it has none

    nlohmann::ordered_json toJson() const;
    // Compact JSON text of toJson(): no spaces or line breaks between tokens.
    QByteArray serialize() const;
};

} // namespace tavrin
