/*
 * Turns one read of the stored session into an optional record; the overload without arguments
 * only opens the store and hands it to the other one.
 */
#include "helpers/utils.h"

#include "platform/preferences.h"

namespace tavrin {

std::optional<UserProgramData> SharedPrefsUtils::getUserProfileAndProgramData() {
    return getUserProfileAndProgramData(Preferences::open());
}

std::optional<UserProgramData>
SharedPrefsUtils::getUserProfileAndProgramData(const Preferences& prefs) {
    const StoredSession session = StoredSession::read(prefs);
    if (!session.profile && !session.program && !session.event) return std::nullopt;
    return UserProgramData{session.profile, session.program, session.event};
}

} // namespace tavrin
