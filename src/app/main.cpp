#include "app/tavrin_app.h"

int main(int argc, char** argv) {
    return tavrin::runTavrinApp(argc, argv);
}
