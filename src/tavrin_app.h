#pragma once

namespace tavrin {

// Prepares the platform layers, builds the root scope and the window, opens the initial
// route and runs the event loop.
int runTavrinApp(int argc, char** argv);

} // namespace tavrin
