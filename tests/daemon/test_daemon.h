#pragma once

// A test RIL daemon that speaks the session's wire protocol (ril/WIRE_PROTOCOL.md)
// on a Unix socket. Tests run it in-process; tests/daemon/ril_test_daemon.cpp
// wraps it as an executable. The scenario format is in tests/daemon/SCENARIOS.md.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ril_wire_messages.h"

namespace riltest {

// A scenario that cannot be used; what() names the offending key or value.
class ScenarioError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One SIM I/O request as the daemon received it (null texts stay nullopt).
using ReceivedSimIo = rilwire::SimIoRequest;

class TestDaemon {
  public:
    // Parses the scenario (throws ScenarioError), removes a stale socket file at
    // socketPath, listens at once and serves every connection on threads of its
    // own. Throws std::runtime_error, leaving the file alone, when something at
    // socketPath is not a socket or still accepts connections. Every daemon in
    // the socket's directory takes its turn at these steps (an flock on the
    // directory, whatever the socket's name), so of two started at once at one
    // path exactly one listens.
    explicit TestDaemon(const std::string& socketPath, const std::string& scenarioJson = "{}");
    // Stops promptly, also with answers still delayed or a client that does not
    // read, and removes the socket file.
    ~TestDaemon();
    TestDaemon(const TestDaemon&) = delete;
    TestDaemon& operator=(const TestDaemon&) = delete;

    // Messages received after the hello, over all connections: the eight
    // requests and the two indication registrations.
    size_t requestCount() const;
    bool waitForRequestCount(size_t n, std::chrono::milliseconds timeout) const;

    // The SIM I/O requests and the AIDs of the IMSI requests, in arrival order.
    std::vector<ReceivedSimIo> simIoRequests() const;
    std::vector<std::optional<std::string>> imsiAids() const;

    // Drops every client connection now; the daemon keeps listening.
    void closeConnections();

    const std::string& socketPath() const;

  private:
    class Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace riltest
