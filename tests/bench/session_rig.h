#pragma once

// What the session benchmarks share (session_bench.cpp, session_ratio_bench.cpp):
// Unix socket helpers, a bare ping-pong of a request's bytes, and a test daemon
// with a session connected to it.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "ril_api_session.h"
#include "ril_wire_messages.h"
#include "test_daemon.h"

namespace benchrig {

// How long a benchmark waits for answers before it gives up on the run.
inline constexpr std::chrono::seconds kWaitLimit{10};

inline sockaddr_un addressOf(const std::string& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.data(), path.size());
    return addr;
}

inline int listenAt(const std::string& path) {
    ::unlink(path.c_str());
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr = addressOf(path);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(fd, 4) != 0)
        throw std::runtime_error("listen at " + path);
    return fd;
}

inline int connectTo(const std::string& path) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr = addressOf(path);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        throw std::runtime_error("connect to " + path);
    return fd;
}

inline bool readExactly(int fd, uint8_t* out, size_t n) {
    while (n > 0) {
        ssize_t got = ::recv(fd, out, n, 0);
        if (got <= 0) return false;
        out += got;
        n -= static_cast<size_t>(got);
    }
    return true;
}

inline bool writeAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// The voice radio technology request and its answer, as the session sends
// and the daemon answers them.
inline const std::vector<uint8_t> kRequest = rilwire::makeFrame(rilwire::kVoiceRadioTech, 1, {});
inline const std::vector<uint8_t> kAnswer =
    rilwire::makeFrame(rilwire::kVoiceRadioTech | rilwire::kAnswerFlag, 1,
                       rilwire::encodeVoiceRadioTechAnswer(RIL_E_SUCCESS, 14));

// A bare client and server over the same kind of socket: the client writes
// the request's bytes and reads the answer's, nothing more.
class BarePingPong {
  public:
    explicit BarePingPong(const std::string& path) : listener(listenAt(path)) {
        server = std::thread([this] {
            int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            std::vector<uint8_t> request(kRequest.size());
            while (readExactly(fd, request.data(), request.size()) && writeAll(fd, kAnswer)) {
            }
            ::close(fd);
        });
        client = connectTo(path);
    }
    ~BarePingPong() {
        ::close(client);
        server.join();
        ::close(listener);
    }
    BarePingPong(const BarePingPong&) = delete;
    BarePingPong& operator=(const BarePingPong&) = delete;

    bool run(uint64_t roundTrips) {
        for (uint64_t i = 0; i < roundTrips; ++i) {
            if (!writeAll(client, kRequest) || !readExactly(client, answer.data(), answer.size()))
                return false;
        }
        return true;
    }

  private:
    int listener;
    int client = -1;
    std::thread server;
    std::vector<uint8_t> answer = std::vector<uint8_t>(kAnswer.size());
};

// A test daemon and a session connected to it, in a directory of their own.
// Declared after the state its callbacks use, so that the session (and with
// it the reader thread) goes first.
struct SessionRig {
    testsupport::TempDir dir;
    riltest::TestDaemon daemon{dir.path() + "/rild0"};
    RilApiSession session{dir.path() + "/rild0"};
    bool ready = session.initialize([](Status) {}) == SUCCESS;
};

// Request to callback through the session: each callback sends the next
// request, as the bare client sends its next request on reading the answer.
class SessionPingPong {
  public:
    SessionPingPong() {
        callback = [this](RIL_Errno, int) {
            std::lock_guard<std::mutex> lock(mutex);
            if (--left > 0 && rig.session.VoiceRadioTech(callback) == SUCCESS) return;
            refused = left > 0;
            done.notify_one();
        };
    }
    bool ready() const { return rig.ready; }

    // Null on success, else what went wrong.
    const char* run(uint64_t roundTrips) {
        std::unique_lock<std::mutex> lock(mutex);
        left = roundTrips;
        refused = false;
        if (rig.session.VoiceRadioTech(callback) != SUCCESS) return "request refused";
        if (!done.wait_for(lock, kWaitLimit, [&] { return left == 0 || refused; }))
            return "no answer in time";
        return refused ? "request refused" : nullptr;
    }

  private:
    std::mutex mutex;
    std::condition_variable done;
    uint64_t left = 0;
    bool refused = false;
    std::function<void(RIL_Errno, int)> callback;
    SessionRig rig;  // last, so that its reader thread goes first
};

}  // namespace benchrig
