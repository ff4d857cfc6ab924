#pragma once

#include "widgets/button.h"

#include <limits>

namespace tavrin {

class Scope;

// The black "Home" button of the capture and registration screens: it replaces the screen by
// "/home". `minWidth` is unbounded (full width) except on the scan screens.
Button* makeHomeButton(Scope& scope, double minWidth = std::numeric_limits<double>::infinity());

} // namespace tavrin
