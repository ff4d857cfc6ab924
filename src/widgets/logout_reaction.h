#pragma once

class QWidget;

namespace tavrin {

class Scope;

// From now on, while `screen` lives: each SessionLogout emitted by the session holder replaces
// the screen on display by "/login", provided `screen` is (or is inside) the screen on display.
// A screen already replaced, or a second subscriber of the same screen (a frame inside a
// wrapper), therefore never navigates a second time. Only logouts after the call count.
void leaveOnLogout(QWidget* screen, Scope& scope);

} // namespace tavrin
