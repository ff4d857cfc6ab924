#pragma once

#include <QString>

namespace tavrin {

// The features that the menu permission rule knows, each listed under its key in the
// profile's features and permissions maps.
enum class FeaturePermissions {
    LoyaltyLoader,     // "lll": the loyalty working screen
    EventAccessLoader, // "eal": the ticket working screen
};

// The key under which the feature is listed ("lll", "eal").
QString featureKey(FeaturePermissions feature);

// "FeaturePermissions." followed by the member's name.
QString toString(FeaturePermissions feature);

} // namespace tavrin
