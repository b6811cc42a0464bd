#pragma once

// Helpers for the session tests: an inbox that callbacks fill from the
// session's reader thread while the test waits with a deadline, and a fixture
// with a private socket path that keeps its callbacks' state until after its
// session.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "child_process.h"
#include "ril_api_session.h"
#include "set_fixed_text.h"
#include "test_daemon.h"

namespace riltest {

using namespace std::chrono_literals;
using testsupport::setFixedText;

template <class T>
class Inbox {
  public:
    // Notifies under the lock: a waiter that wakes may destroy the inbox at once.
    void push(T item) {
        std::lock_guard<std::mutex> lock(mutex);
        items.push_back(std::move(item));
        changed.notify_all();
    }
    // The deadline only matters when a test fails: long enough for a
    // sanitizer build on a machine busy with other work.
    bool waitFor(size_t n, std::chrono::milliseconds timeout = 60000ms) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, timeout, [&] { return items.size() >= n; });
    }
    // Forgets what came so far, so that a test can reuse the inbox.
    void clear() {
        std::lock_guard<std::mutex> lock(mutex);
        items.clear();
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
        errors.clear();  // the errors of an earlier session are not this one's
        daemon.reset();
        daemon = std::make_unique<TestDaemon>(socketPath(), scenario);
        session = std::make_unique<RilApiSession>(socketPath());
        ASSERT_EQ(session->initialize([this](Status s) { errors.push(s); }), SUCCESS);
    }

    // Makes state for the callbacks of a test and keeps it until after the
    // session, whose destructor may still run them. A local of the test body
    // would not do: it goes before the fixture, and so before the session.
    template <class T, class... Args>
    T& keep(Args&&... args) {
        auto state = std::make_shared<T>(std::forward<Args>(args)...);
        kept.push_back(state);
        return *state;
    }

    // Destroyed in reverse: the session first, so no callback outlives its state.
    testsupport::TempDir dir;
    Inbox<Status> errors;
    std::vector<std::shared_ptr<void>> kept;
    std::unique_ptr<TestDaemon> daemon;
    std::unique_ptr<RilApiSession> session;
};

}  // namespace riltest
