#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

namespace devbackend {

// The strict checks of the terminal's request bodies, on their own (their own folder, so
// that linking them exposes no other header): the bytes of a body in, the call's fields or
// the 400 that refuses it out. The routes call these after the caller is known; nothing
// here reads the store or the clock, so any body can be thrown at them directly.

// Why a body is refused: always a 400, with the text the answer's "error" carries.
struct BodyRefusal {
    int status = 400;
    QByteArray message;
};

template <typename Fields> using BodyCheck = std::variant<Fields, BodyRefusal>;

struct SignInFields {
    QString email; // as sent; the account is looked up by its trimmed form
    QString password;
};

struct LoadFields {
    qint64 organizationId = 0;
    QString programId;
    std::optional<QString> card; // exactly one of card and phone
    std::optional<QString> phone;
    qint64 points = 0;
};

struct VerifyFields {
    qint64 organizationId = 0;
    QString eventId;
    QString code;
    QString employee;
};

struct CustomerFields {
    qint64 organizationId = 0;
    QString programId;
    QString name; // trimmed
    QString phone;
    std::optional<QString> email;
    bool optInMarketing = false;
    qint64 currentScore = 0;
};

// Texts are bounded (512 characters); a body that is not a JSON object is refused with
// "the body must be a JSON object" before any field is read.
BodyCheck<SignInFields> checkSignInBody(const QByteArray& body);
BodyCheck<LoadFields> checkLoadBody(const QByteArray& body);
BodyCheck<VerifyFields> checkVerifyBody(const QByteArray& body);
BodyCheck<CustomerFields> checkCustomerBody(const QByteArray& body);

} // namespace devbackend
