/*
 * Hands the command line to runTavrinApp and returns its result as the exit code.
 */
#include "app/terminal_start.h"

int main(int argc, char** argv) {
    return tavrin::runTavrinApp(argc, argv);
}
