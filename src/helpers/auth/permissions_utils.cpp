#include "helpers/auth/permissions_utils.h"

namespace tavrin {

QString featureKey(FeaturePermissions feature) {
    switch (feature) {
    case FeaturePermissions::LoyaltyLoader:
        return QStringLiteral("lll");
    case FeaturePermissions::EventAccessLoader:
        return QStringLiteral("eal");
    }
    return {};
}

} // namespace tavrin
