/*
 * Maps each feature to two texts: the short key that indexes a profile's features and permissions,
 * and a readable name.
 */
#include "helpers/auth/permissions_utils.h"

namespace tavrin {

QString featureKey(FeaturePermissions feature) {
    switch (feature) {
    case FeaturePermissions::LoyaltyLoader:
        return QStringLiteral("lll");
    case FeaturePermissions::EventAccessLoader:
        return QStringLiteral("eal");
    }
    // With no default label, compilers that check switches can flag an enumerator added without a
    // key.
    return {};
}

QString toString(FeaturePermissions feature) {
    switch (feature) {
    case FeaturePermissions::LoyaltyLoader:
        return QStringLiteral("FeaturePermissions.LoyaltyLoader");
    case FeaturePermissions::EventAccessLoader:
        return QStringLiteral("FeaturePermissions.EventAccessLoader");
    }
    return {};
}

} // namespace tavrin
