#pragma once

#include "features/event_capture/bloc/event_capture_bloc.h"

class QWidget;

namespace tavrin {

class Overlay;
class Scope;

// What a ticket screen does with a result of its holder, once per state: an answer opens
// the verdict dialog and, for a valid ticket, adds one to the session's ticket counter at
// once (not when the dialog closes); a failure opens the error dialog with the holder's
// text. Returns the dialog it opened, nullptr for the states that open none.
Overlay* reactToTicketVerdict(QWidget* screen, Scope& scope, const EventCaptureState& state);

// Whether `state` is an answer that let the guest in.
bool isValidTicket(const EventCaptureState& state);

} // namespace tavrin
