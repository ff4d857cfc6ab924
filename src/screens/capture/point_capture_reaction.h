#pragma once

#include "features/stamp_capture/bloc/stamp_capture_bloc.h"

#include <functional>

class QWidget;

namespace tavrin {

class Scope;

// What a loyalty capture screen does with a result of its holder, once per state: on a
// success the goal reached or goal progress dialog, one more stamp on the session's counter
// and `clearField`, in that order and at once; on an error the error dialog with the
// holder's message (the field keeps its content). Other states do nothing.
void reactToPointCapture(QWidget* screen, Scope& scope, const StampCaptureState& state,
                         const std::function<void()>& clearField);

} // namespace tavrin
