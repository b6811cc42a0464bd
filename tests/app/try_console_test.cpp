// scripts/try-console, run as a newcomer would: it builds the console, starts
// the test daemon and opens the console; however it ends, no daemon is left
// and the socket file is gone.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "child_process.h"
#include "console_text.h"
#include "tarvod_socket_dir.h"

namespace {

using namespace std::chrono_literals;

const std::string tryConsole = RIL_SOURCE_DIR "/scripts/try-console";
const std::string consoleStarted =
    "Connecting to RIL instance 0.\n" + consoletext::topMenu + "ril> ";

// The first run builds the console and the daemon, beside the other tests.
constexpr auto kBuildDeadline = std::chrono::milliseconds(15min);

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// True once no process is left in the group.
bool groupGone(pid_t group, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (::kill(-group, 0) != 0 && errno == ESRCH) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

class TryConsoleTest : public TarvodTest {
  protected:
    void SetUp() override {
        TarvodTest::SetUp();
        // A console ended by SIGQUIT would otherwise leave a core file.
        rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
    }

    // Whatever a failed check left behind goes, so that later tests find the
    // socket free.
    void stopLeftovers(testsupport::ChildProcess& script) {
        script.killGroup(SIGTERM);
        groupGone(script.pid(), 10s);
        script.killGroup(SIGKILL);
    }

    testsupport::TempDir dir;
};

// As a terminal does for a key such as Ctrl-\, each signal goes to the whole
// job: the script, the console and the daemon that the script started.
TEST_F(TryConsoleTest, EveryWayOfEndingStopsTheDaemon) {
    const std::string scenario = dir.path() + "/scenario.json";
    std::ofstream(scenario) << R"({"voiceRadioTech": {"response": 14}})";
    const struct {
        int signal;
        int status;
    } cases[] = {{SIGQUIT, 128 + SIGQUIT},
                 {SIGINT, 128 + SIGINT},
                 {SIGHUP, 128 + SIGHUP},
                 {SIGTERM, 128 + SIGTERM}};
    for (const auto& c : cases) {
        SCOPED_TRACE(strsignal(c.signal));
        testsupport::ChildOptions options;
        options.ownProcessGroup = true;
        testsupport::ChildProcess script(tryConsole, {scenario}, options);
        ASSERT_TRUE(script.waitUntil(
            [](const std::string& output) { return endsWith(output, consoleStarted); },
            kBuildDeadline))
            << script.output();
        script.killGroup(c.signal);
        EXPECT_EQ(script.wait(), c.status);
        EXPECT_TRUE(groupGone(script.pid(), 10s)) << "a process of the script was left";
        EXPECT_FALSE(exists(TarvodSocketDir::socketPath(0)));
        stopLeftovers(script);
    }
}

TEST_F(TryConsoleTest, RunsThroughASymbolicLink) {
    const std::string link = dir.path() + "/try-console";
    ASSERT_EQ(::symlink(tryConsole.c_str(), link.c_str()), 0);
    testsupport::ChildOptions options;
    options.ownProcessGroup = true;
    testsupport::ChildProcess script(link, {}, options);
    ASSERT_TRUE(script.waitUntil(
        [](const std::string& output) { return endsWith(output, consoleStarted); }, kBuildDeadline))
        << script.output();
    script.write("q\n");
    EXPECT_EQ(script.wait(), 0);
    EXPECT_TRUE(endsWith(script.output(), consoleStarted));
    EXPECT_TRUE(groupGone(script.pid(), 10s)) << "a process of the script was left";
    EXPECT_FALSE(exists(TarvodSocketDir::socketPath(0)));
    stopLeftovers(script);
}

}  // namespace
