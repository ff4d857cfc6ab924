#pragma once

#include "models/user_profile.h"
#include "platform/translation.h"

#include <QString>

#include <optional>

namespace tavrin {

// The texts every submitting holder shows when the stored session lacks what it needs.
namespace SessionTexts {
inline QString restartApp() {
    return Ui::tr("Error, please restart app.");
}
} // namespace SessionTexts

// What a holder needs from the stored session, and the text it shows for each gap. The
// profile is always needed; a program or an event only when its text is given. The checks
// run in this order: profile, program, event.
struct SessionRequirement {
    QString noProfile = SessionTexts::restartApp();
    std::optional<QString> noProgram;
    std::optional<QString> noEvent;
};

// Either the stored profile (with the program and event the requirement asked for, the
// others as stored) or the text to show.
class SessionCheck {
  public:
    static SessionCheck passed(UserProgramData data) { return SessionCheck(std::move(data), {}); }
    static SessionCheck failed(QString text) { return SessionCheck({}, std::move(text)); }

    bool ok() const { return failure_.isEmpty(); }
    explicit operator bool() const { return ok(); }
    const UserProgramData& operator*() const { return data_; }
    const UserProgramData* operator->() const { return &data_; }
    // The text to show; empty when the check passed.
    const QString& failure() const { return failure_; }

  private:
    SessionCheck(UserProgramData data, QString failure)
        : data_(std::move(data)), failure_(std::move(failure)) {}

    UserProgramData data_;
    QString failure_;
};

// Reads the stored session afresh (SharedPrefsUtils::getUserProfileAndProgramData) and
// checks it against `requirement`. A store that cannot be read throws, as the read does: the
// holder's own catch turns that into its failure text.
SessionCheck requireSession(const SessionRequirement& requirement);

} // namespace tavrin
