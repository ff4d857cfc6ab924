/*
 * Checks one reading of the stored session against a holder's requirement and stops at the first
 * gap.
 */
#include "helpers/session_requirements.h"

#include "helpers/utils.h"

namespace tavrin {

SessionCheck requireSession(const SessionRequirement& requirement) {
    const auto data = SharedPrefsUtils::getUserProfileAndProgramData();
    if (!data || !data->profile) return SessionCheck::failed(requirement.noProfile);
    if (requirement.noProgram && !data->program)
        return SessionCheck::failed(*requirement.noProgram);
    // Without its text a missing event passes, and the result's event is then null.
    if (requirement.noEvent && !data->event) return SessionCheck::failed(*requirement.noEvent);
    return SessionCheck::passed(*data);
}

} // namespace tavrin
