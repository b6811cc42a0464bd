#pragma once

// Helpers for the session tests: an inbox that callbacks fill from the
// session's reader thread while the test waits with a deadline, and a fixture
// with a private socket path.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "child_process.h"
#include "ril_api_session.h"
#include "test_daemon.h"

namespace riltest {

using namespace std::chrono_literals;

template <class T>
class Inbox {
  public:
    // Notifies under the lock: a waiter that wakes may destroy the inbox at once.
    void push(T item) {
        std::lock_guard<std::mutex> lock(mutex);
        items.push_back(std::move(item));
        changed.notify_all();
    }
    bool waitFor(size_t n, std::chrono::milliseconds timeout = 5000ms) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, timeout, [&] { return items.size() >= n; });
    }
    std::vector<T> all() {
        std::lock_guard<std::mutex> lock(mutex);
        return items;
    }
    size_t size() {
        std::lock_guard<std::mutex> lock(mutex);
        return items.size();
    }

  private:
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<T> items;
};

// Copies a text into a fixed array the way the daemon's records hold it:
// up to the array size, without a NUL when it fills the array.
template <size_t N>
void put(char (&array)[N], const std::string& text) {
    std::memset(array, 0, N);
    std::memcpy(array, text.data(), text.size() < N ? text.size() : N);
}

template <class T>
T zeroed() {
    T value;
    std::memset(&value, 0, sizeof value);
    return value;
}

template <class T>
bool sameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

class SessionTest : public ::testing::Test {
  protected:
    std::string socketPath() const { return dir.path() + "/rild0"; }

    // Starts a daemon with the scenario and a session connected to it.
    void start(const std::string& scenario = "{}") {
        session.reset();
        daemon.reset();
        daemon = std::make_unique<TestDaemon>(socketPath(), scenario);
        session = std::make_unique<RilApiSession>(socketPath());
        ASSERT_EQ(session->initialize([this](Status s) { errors.push(s); }), SUCCESS);
    }

    // Destroyed in reverse: the session first, so no callback outlives the inbox.
    testsupport::TempDir dir;
    Inbox<Status> errors;
    std::unique_ptr<TestDaemon> daemon;
    std::unique_ptr<RilApiSession> session;
};

}  // namespace riltest
