#include "helpers/auth/auth_utils.h"

namespace tavrin {

bool hasFeatureMenuPermissions(const UserProfile& profile, FeaturePermissions feature) {
    if (profile.isSuperAdmin) return true;
    const QString key = featureKey(feature);
    const auto listed = profile.features.find(key);
    if (listed == profile.features.end()) return false;
    if (listed->second > 0 && profile.isAdmin) return true;
    if (listed->second <= 0) return false;
    const auto granted = profile.permissions.find(key);
    const qint64 mask = granted == profile.permissions.end() ? 0 : granted->second;
    // 16 is a whole value here, not a bit: 17 or 24 do not pass, while any mask with the
    // 2-bit does.
    return mask == 16 || (mask & 2) != 0;
}

bool hasFeatureMenuPermissions(const UserProfilePtr& profile, FeaturePermissions feature) {
    return profile && hasFeatureMenuPermissions(*profile, feature);
}

} // namespace tavrin
