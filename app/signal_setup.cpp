#include "signal_setup.h"

#include <unistd.h>

#include <csignal>

void signalHandler(int) {
    // _exit is safe inside a signal handler; exit is not.
    _exit(1);
}

void setupSignal() {
    signal(SIGSEGV, signalHandler);
    signal(SIGABRT, signalHandler);
    signal(SIGBUS, signalHandler);
    signal(SIGILL, signalHandler);
    signal(SIGFPE, signalHandler);
    signal(SIGPIPE, signalHandler);
}
