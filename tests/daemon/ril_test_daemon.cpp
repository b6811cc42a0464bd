// ril_test_daemon [--ready] <socketPath> [scenario.json]
// Serves the test daemon at one socket path until SIGINT or SIGTERM.
#include <signal.h>

#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "test_daemon.h"

namespace {

int usage() {
    std::cerr << "usage: ril_test_daemon [--ready] <socketPath> [scenario.json]" << std::endl;
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    bool announce = false;
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "--ready") == 0) {
        announce = true;
        first = 2;
    }
    int left = argc - first;
    if (left < 1 || left > 2) return usage();
    std::string socketPath = argv[first];
    std::string scenario = "{}";
    if (left == 2) {
        std::ifstream in(argv[first + 1], std::ios::binary);
        if (!in) {
            std::cerr << "ril_test_daemon: cannot read " << argv[first + 1] << std::endl;
            return 1;
        }
        std::ostringstream text;
        text << in.rdbuf();
        scenario = text.str();
    }

    // The signals are taken by sigwait below, never by a handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    try {
        riltest::TestDaemon daemon(socketPath, scenario);
        if (announce) std::cout << "ready" << std::endl;
        int signal = 0;
        sigwait(&stopSignals, &signal);
    } catch (const std::exception& e) {
        std::cerr << "ril_test_daemon: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
