#pragma once

#include "helpers/utils.h"
#include "platform/preferences.h"

#include <QString>

#include <optional>

namespace tavrin::test {

// A signed-in user as a login stores it.
struct StoredProfile {
    QString name = QStringLiteral("Ana");
    bool isAdmin = false;
    bool isSuperAdmin = false;
    QString features = QStringLiteral("{}");
    QString permissions = QStringLiteral("{}");
    qint64 organizationId = 7;
    // Derived from the name when empty.
    QString email;
    QString userId;
};

inline StoredProfile profileOf(QString name, bool isAdmin, bool isSuperAdmin,
                               QString features = QStringLiteral("{}"),
                               QString permissions = QStringLiteral("{}")) {
    StoredProfile p;
    p.name = std::move(name);
    p.isAdmin = isAdmin;
    p.isSuperAdmin = isSuperAdmin;
    p.features = std::move(features);
    p.permissions = std::move(permissions);
    return p;
}
inline StoredProfile superAdmin() {
    return profileOf(QStringLiteral("Amara"), false, true);
}
inline StoredProfile loyaltyOnly() {
    return profileOf(QStringLiteral("Lena"), true, false, QStringLiteral(R"({"lll":1,"eal":0})"));
}
inline StoredProfile ticketsOnly() {
    return profileOf(QStringLiteral("Tomas"), false, false, QStringLiteral(R"({"eal":1})"),
                     QStringLiteral(R"({"eal":16})"));
}

struct StoredChoice {
    QString id;
    QString name;
};

// What a test puts into the preference store before it starts: any of the profile, the
// chosen program and event, and the two counters. Missing parts are not written.
struct StoredSession {
    std::optional<StoredProfile> profile = StoredProfile{};
    // Initialised here so that a builder naming only some members leaves the others empty
    // without a missing-initializer warning each.
    std::optional<StoredChoice> program = std::nullopt;
    std::optional<StoredChoice> event = std::nullopt;
    std::optional<qint64> stampCounter = std::nullopt;
    std::optional<qint64> ticketCounter = std::nullopt;
    // The backend that issued the login; a stored login passes on at start only to it.
    QString origin = {};
};

// The programs and the event the tests choose.
inline StoredChoice coffee() {
    return {QStringLiteral("p-7"), QStringLiteral("Coffee")};
}
inline StoredChoice lunchClub() {
    return {QStringLiteral("p-7"), QStringLiteral("Lunch Club")};
}
inline StoredChoice coffeeCard() {
    return {QStringLiteral("p-1"), QStringLiteral("Coffee Card")};
}
inline StoredChoice jazz() {
    return {QStringLiteral("e-9"), QStringLiteral("Jazz")};
}
// `choice` when `chosen`, else nothing chosen.
inline std::optional<StoredChoice> when(bool chosen, StoredChoice choice) {
    return chosen ? std::optional(std::move(choice)) : std::nullopt;
}

// A staff member of organisation 42; an empty email or user id is derived from the name.
inline StoredProfile staffMember(QString name = QStringLiteral("Ana"), QString email = {},
                                 QString userId = {}) {
    StoredProfile p;
    p.name = std::move(name);
    p.email = std::move(email);
    p.userId = std::move(userId);
    p.organizationId = 42;
    return p;
}

// What differs between the sessions the tests start from.
struct Staff {
    StoredProfile profile = staffMember();
    bool signedIn = true; // else no profile is stored
    // Initialised here so that a builder naming only some members leaves the others empty
    // without a missing-initializer warning each.
    std::optional<StoredChoice> program = std::nullopt;
    std::optional<StoredChoice> event = std::nullopt;
    std::optional<qint64> stampCounter = std::nullopt;
    std::optional<qint64> ticketCounter = std::nullopt;
};

// The session of a staff member at this terminal:
//     staffSession({.profile = staffMember("Tomas"), .event = jazz(), .ticketCounter = 3})
inline StoredSession staffSession(Staff staff = {}) {
    StoredSession s;
    s.profile = staff.signedIn ? std::optional(std::move(staff.profile)) : std::nullopt;
    s.program = std::move(staff.program);
    s.event = std::move(staff.event);
    s.stampCounter = staff.stampCounter;
    s.ticketCounter = staff.ticketCounter;
    return s;
}

// Writes the session under the store's own key names, in one save.
inline void storeSession(const StoredSession& s, Preferences& prefs = Preferences::open()) {
    Preferences::Entries values;
    if (const auto& p = s.profile) {
        const QString email =
            p->email.isEmpty() ? p->name.toLower() + QStringLiteral("@example.com") : p->email;
        const QString userId =
            p->userId.isEmpty() ? QStringLiteral("user-") + p->name.toLower() : p->userId;
        values.push_back({PrefKeys::isLoggedIn, true});
        values.push_back({PrefKeys::userName, p->name});
        values.push_back({PrefKeys::userEmail, email});
        values.push_back({PrefKeys::userId, userId});
        values.push_back({PrefKeys::organizationId, p->organizationId});
        values.push_back({PrefKeys::isAdmin, p->isAdmin});
        values.push_back({PrefKeys::isSuperAdmin, p->isSuperAdmin});
        values.push_back({PrefKeys::features, p->features});
        values.push_back({PrefKeys::permissions, p->permissions});
        if (!s.origin.isEmpty()) values.push_back({PrefKeys::backendOrigin, s.origin});
    }
    if (const auto& program = s.program) {
        values.push_back({PrefKeys::programId, program->id});
        values.push_back({PrefKeys::programName, program->name});
    }
    if (const auto& event = s.event) {
        values.push_back({PrefKeys::eventId, event->id});
        values.push_back({PrefKeys::eventName, event->name});
    }
    if (s.stampCounter) values.push_back({PrefKeys::stampCounter, *s.stampCounter});
    if (s.ticketCounter) values.push_back({PrefKeys::ticketCounter, *s.ticketCounter});
    prefs.setAll(values);
}

// With `origin`, a login that the login screen passes on when the run talks to that backend.
inline void storeProfile(const StoredProfile& p, QString origin = {}) {
    StoredSession session;
    session.profile = p;
    session.origin = std::move(origin);
    storeSession(session);
}

} // namespace tavrin::test
