/*
 * Passes the arguments to runWindow and exits with its result.
 */
#include "ui/window_startup.hpp"

int main(int argc, char** argv) {
    return tallyforge::runWindow(argc, argv);
}
