/*
 * Defines the path strings that name screens as inline constants, so every source file including
 * this header shares one QString object per route.
 */
#pragma once

#include <QString>

namespace tavrin::Routes {

// The named routes of the terminal; every move between screens goes through one of these.
inline const QString onboarding = QStringLiteral("/onboarding");
// The camel-case constant names are flattened to lower case in the paths, and QString comparison
// is case-sensitive, so "/programsCapture" would not equal programsCapture.
inline const QString login = QStringLiteral("/login");
inline const QString home = QStringLiteral("/home");
inline const QString programsCapture = QStringLiteral("/programscapture");
inline const QString eventsCapture = QStringLiteral("/eventscapture");
inline const QString settings = QStringLiteral("/settings");
inline const QString cardCapture = QStringLiteral("/cardcapture");
inline const QString codeCapture = QStringLiteral("/codecapture");
inline const QString phoneCapture = QStringLiteral("/phonecapture");
inline const QString scanCapture = QStringLiteral("/scancapture");
inline const QString entryScanCapture = QStringLiteral("/entryscancapture");
// Shares the start "/onboard" with onboarding, so the two differ only when compared whole.
inline const QString onboardCustomer = QStringLiteral("/onboardcustomer");
inline const QString about = QStringLiteral("/about");

} // namespace tavrin::Routes
