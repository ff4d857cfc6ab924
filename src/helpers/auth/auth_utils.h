#pragma once

#include "helpers/auth/permissions_utils.h"
#include "models/user_profile.h"

namespace tavrin {

// Whether the user may use `feature` (a menu entry or home tile is shown for it):
// super-administrators always; otherwise the feature must be listed with a value above 0,
// and then administrators may, and everyone else needs a permission mask of exactly 16 or
// one with the bit of value 2 set. Pure: reads nothing but its arguments.
bool hasFeatureMenuPermissions(const UserProfile& profile, FeaturePermissions feature);

// The same for a profile that may be absent: no profile, no permission.
bool hasFeatureMenuPermissions(const UserProfilePtr& profile, FeaturePermissions feature);

} // namespace tavrin
