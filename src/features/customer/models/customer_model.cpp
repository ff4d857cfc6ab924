/*
 * Turns a registration into the bytes that are posted: serialize() dumps what toJson() builds,
 * while toString() is a separate readable line that leaves out both ids.
 */
#include "features/customer/models/customer_model.h"

namespace tavrin {

nlohmann::ordered_json CustomerModel::toJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // ordered_json keeps insertion order, so the order of these assignments is the key order of
    // the body.
    json["customerName"] = name.toStdString();
    json["customerPhoneNumber"] = phone.toStdString();
    json["customerEmail"] =
        email ? nlohmann::ordered_json(email->toStdString()) : nlohmann::ordered_json(nullptr);
    json["programId"] = programId.toStdString();
    json["organizationId"] = organizationId.toStdString();
    json["optInMarketing"] = optInMarketing;
    json["currentScore"] = currentScore;
    return json;
}

QByteArray CustomerModel::serialize() const {
    // A pasted name may hold a lone surrogate: it is replaced rather than thrown on.
    return QByteArray::fromStdString(
        toJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

QString CustomerModel::toString() const {
    // The multi-argument arg() fills the places in one pass, so a name holding "%2" stays as
    // typed. It takes strings only, hence QString::number.
    return QStringLiteral("Customer(name: %1, phone: %2, email: %3, opt-in marketing: %4, "
                          "currentScore: %5)")
        .arg(name, phone, email.value_or(QStringLiteral("null")),
             optInMarketing ? QStringLiteral("true") : QStringLiteral("false"),
             QString::number(currentScore));
}

} // namespace tavrin
