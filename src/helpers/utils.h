#pragma once

#include "helpers/stored_session.h"
#include "models/user_profile.h"

#include <optional>

namespace tavrin {

class Preferences;

class SharedPrefsUtils {
  public:
    // Profile, program and event of the stored session (StoredSession::read's one rule); nothing
    // when none of the three is stored. Throws when the store is unavailable.
    static std::optional<UserProgramData> getUserProfileAndProgramData();
    static std::optional<UserProgramData> getUserProfileAndProgramData(const Preferences& prefs);
};

} // namespace tavrin
