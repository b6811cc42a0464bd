// ril_test_daemon [--ready] <socketPath> [scenario.json]
// Serves the test daemon at one socket path until SIGINT, SIGTERM or SIGHUP.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>

#include "test_daemon.h"

namespace {

// Far more than any real scenario; a bound keeps a wrong path from eating all
// memory.
constexpr size_t kMaxScenarioBytes = 16 * 1024 * 1024;

int usage() {
    std::cerr << "usage: ril_test_daemon [--ready] <socketPath> [scenario.json]" << std::endl;
    return 1;
}

std::runtime_error cannotRead(const std::string& path, const std::string& reason) {
    return std::runtime_error("cannot read " + path + ": " + reason);
}

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd; }

  private:
    int fd;
};

// The whole file; throws std::runtime_error naming it, with the reason, when
// it cannot be opened, is not a regular file or holds more than
// kMaxScenarioBytes. Only a regular file is read, so that a FIFO or a device
// can neither hold the daemon up nor feed it without end.
std::string readScenario(const std::string& path) {
    // O_NONBLOCK: the open of a FIFO with no writer returns at once instead of
    // waiting for one. O_NOCTTY: a terminal named by mistake does not become
    // the daemon's controlling terminal.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) throw cannotRead(path, std::strerror(errno));
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) throw cannotRead(path, std::strerror(errno));
    if (S_ISDIR(st.st_mode)) throw cannotRead(path, std::strerror(EISDIR));
    if (!S_ISREG(st.st_mode)) throw cannotRead(path, "not a regular file");
    if (st.st_size > static_cast<off_t>(kMaxScenarioBytes))
        throw cannotRead(path, "larger than 16 MiB (" + std::to_string(st.st_size) + " bytes)");
    // Reads of a regular file do not heed it, but a file system may.
    int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        throw cannotRead(path, std::strerror(errno));

    std::string text;
    char buffer[64 * 1024];
    for (;;) {
        // The file may have grown since fstat. One byte past the bound tells a
        // file of exactly the bound from a larger one.
        size_t want = std::min(sizeof buffer, kMaxScenarioBytes + 1 - text.size());
        ssize_t n = ::read(fd.get(), buffer, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw cannotRead(path, std::strerror(errno));
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
        if (text.size() > kMaxScenarioBytes)
            throw cannotRead(path, "larger than 16 MiB (found while reading it)");
    }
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
        std::string scenario = left == 2 ? readScenario(argv[first + 1]) : "{}";

        // The signals are taken by sigwait below, never by a handler. SIGHUP
        // too: a daemon whose terminal closes must still remove its socket file.
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        sigaddset(&stopSignals, SIGINT);
        sigaddset(&stopSignals, SIGTERM);
        sigaddset(&stopSignals, SIGHUP);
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
