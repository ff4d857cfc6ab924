#pragma once

#include "password_hash.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace devbackend {

// The backend's data in one SQLite file. Every write runs in its own
// BEGIN IMMEDIATE transaction, so concurrent writers queue instead of losing updates.
class Store {
  public:
    struct User {
        QString id;
        qint64 organizationId = 0;
        QString email;
        QString firstName;
        bool isAdmin = false;
        bool isSuperAdmin = false;
        bool emailVerified = true;
        nlohmann::ordered_json features;
        nlohmann::ordered_json permissions;
    };

    struct Named {
        QString id;
        QString name;
    };

    enum class Outcome { Ok, NotFound, Conflict, Failed };

    struct LoadResult {
        Outcome outcome = Outcome::Failed;
        bool goalAchieved = false;
        qint64 balanceScore = 0;
        qint64 programGoal = 0;
    };

    struct VerifyResult {
        Outcome outcome = Outcome::Failed;
        bool valid = false;
        bool expired = false;
        qint64 entries = 0;
    };

    struct RegisterResult {
        Outcome outcome = Outcome::Failed;
        qint64 customerId = 0;
        QString cardNumber;
    };

    struct CustomerBalance {
        qint64 balance = 0;
        qint64 lifetimePoints = 0;
        qint64 goalsReached = 0;
    };

    struct NewCustomer {
        qint64 organizationId = 0;
        QString programId;
        QString name;
        QString phone;
        std::optional<QString> email;
        bool optInMarketing = false;
        qint64 currentScore = 0;
    };

    explicit Store(QString connectionName);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Opens (creating and seeding when new, or when reset is asked) the database at path.
    bool open(const QString& path, bool reset, const QByteArray& demoPassword,
              int passwordIterations, QString* error);

    QByteArray signingKey() const { return signingKey_; }

    struct Credentials {
        std::optional<User> user; // none for an unknown e-mail
        PasswordHash hash;        // for an unknown e-mail, a throwaway one of the same cost
    };
    // What checking a password needs; the slow check itself is the caller's, off this thread.
    Credentials credentials(const QString& email);

    // The password hashes of every account; none when the database cannot be read.
    std::optional<std::vector<PasswordHash>> passwordHashes();

    std::optional<std::vector<Named>> programs(qint64 organizationId);
    std::optional<std::vector<Named>> events(qint64 organizationId);

    // Exactly one of cardNumber and phoneNumber is set.
    LoadResult loadPoints(qint64 organizationId, const QString& programId,
                          const std::optional<QString>& cardNumber,
                          const std::optional<QString>& phoneNumber, qint64 points,
                          const QString& userId);

    VerifyResult verifyTicket(qint64 organizationId, const QString& eventId, const QString& code,
                              const QString& employee, const QString& userId, qint64 nowSecs);

    RegisterResult registerCustomer(const NewCustomer& customer, const QString& userId);

    // For checks and benchmarks: the stored balance of a program's customer by card.
    std::optional<CustomerBalance> balanceByCard(const QString& programId,
                                                 const QString& cardNumber);

  private:
    bool createSchema(QString* error);
    bool seed(const QByteArray& demoPassword, int passwordIterations, QString* error);
    std::optional<std::vector<Named>> listNamed(const char* table, qint64 organizationId);

    QString connectionName_;
    QByteArray signingKey_;
    PasswordHash dummyHash_;
};

} // namespace devbackend
