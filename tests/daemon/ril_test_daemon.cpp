// ril_test_daemon [--ready] <socketPath> [scenario.json]
// Serves the test daemon at one socket path until SIGINT or SIGTERM.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>

#include "test_daemon.h"

namespace {

// Far more than any real scenario; a bound keeps a wrong path such as
// /dev/zero from eating all memory.
constexpr size_t kMaxScenarioBytes = 16 * 1024 * 1024;

int usage() {
    std::cerr << "usage: ril_test_daemon [--ready] <socketPath> [scenario.json]" << std::endl;
    return 1;
}

// The whole file; throws std::runtime_error naming it when it cannot be read
// or holds more than kMaxScenarioBytes.
std::string readScenario(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot read " + path);
    std::string text;
    char buffer[64 * 1024];
    for (;;) {
        // One byte past the bound tells a file of exactly the bound from a larger one.
        size_t want = std::min(sizeof buffer, kMaxScenarioBytes + 1 - text.size());
        ssize_t n = ::read(fd, buffer, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            std::string reason = std::strerror(errno);
            ::close(fd);
            throw std::runtime_error("cannot read " + path + ": " + reason);
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
        if (text.size() > kMaxScenarioBytes) {
            ::close(fd);
            throw std::runtime_error("cannot read " + path + ": larger than 16 MiB");
        }
    }
    ::close(fd);
    return text;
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

    try {
        // Read before the stop signals are blocked, so that a read that waits
        // (a pipe with no writer yet) can still be interrupted.
        std::string scenario = left == 2 ? readScenario(argv[first + 1]) : "{}";

        // The signals are taken by sigwait below, never by a handler.
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        sigaddset(&stopSignals, SIGINT);
        sigaddset(&stopSignals, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
        signal(SIGPIPE, SIG_IGN);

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
