#pragma once

#include <QString>

#include <map>
#include <memory>
#include <optional>

namespace tavrin {

// Feature name -> integer, as stored under "features" and "permissions".
using FeatureMap = std::map<QString, qint64>;

// The signed-in user, built from the stored token claims. Records are immutable and compare
// by instance: they travel as shared pointers to const, and two are "the same" only when
// they are the same object.
struct UserProfile {
    QString name;
    QString email;
    qint64 organizationId = 0;
    bool isAdmin = false;
    bool isSuperAdmin = false;
    FeatureMap permissions;
    FeatureMap features;
};

// A loyalty program (from the store or the backend's list).
struct Program {
    QString id;
    QString name;
};

// An event (from the store or the backend's list).
struct Event {
    QString id;
    QString name;
};

using UserProfilePtr = std::shared_ptr<const UserProfile>;
using ProgramPtr = std::shared_ptr<const Program>;
using EventPtr = std::shared_ptr<const Event>;

// What the stored session holds; at least one of the three is present.
struct UserProgramData {
    UserProfilePtr profile;
    ProgramPtr program;
    EventPtr event;
};

} // namespace tavrin
