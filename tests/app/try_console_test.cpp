// scripts/try-console, run as a newcomer would: it builds the console, starts
// the test daemon and opens the console; however it ends, no daemon is left,
// the socket file is gone and so is the script's temporary folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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

// The names in a folder, one a line.
std::string entries(const std::string& folder) {
    std::string names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names += entry.path().filename().string() + "\n";
    }
    return names;
}

// The process group of a process, or -1 once it is gone.
long processGroupOf(const std::string& pid) {
    // pid (comm) state ppid pgrp ...
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return -1;
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(line.substr(close + 1));
    std::string state;
    long parent = 0;
    long processGroup = -1;
    rest >> state >> parent >> processGroup;
    return processGroup;
}

// True once a process of the group is blocked taking an flock on the file at
// path, as /proc/locks shows it: "N: -> FLOCK ADVISORY WRITE pid
// major:minor:inode ...". False at the deadline, or at once when given up.
bool groupWaitsOnLock(pid_t group, const std::string& path, const std::function<bool()>& givenUp,
                      std::chrono::milliseconds timeout) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return false;
    char file[64];
    std::snprintf(file, sizeof file, "%02x:%02x:%lu", major(st.st_dev), minor(st.st_dev),
                  static_cast<unsigned long>(st.st_ino));
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline && !givenUp()) {
        std::ifstream locks("/proc/locks");
        for (std::string line; std::getline(locks, line);) {
            std::istringstream fields(line);
            std::string number, arrow, kind, advisory, access, pid, id;
            fields >> number >> arrow >> kind >> advisory >> access >> pid >> id;
            if (arrow == "->" && kind == "FLOCK" && id == file && processGroupOf(pid) == group) {
                return true;
            }
        }
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

bool consoleStartedLast(const std::string& output) {
    return endsWith(output, consoleStarted);
}

// The console's output, without the build's lines before it.
std::string fromConsole(const std::string& output) {
    const size_t start = output.rfind("Connecting to RIL instance 0.\n");
    return start == std::string::npos ? output : output.substr(start);
}

class TryConsoleTest : public TarvodTest {
  protected:
    void SetUp() override {
        TarvodTest::SetUp();
        // A console ended by SIGQUIT would otherwise leave a core file.
        rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
    }

    // The script in a process group of its own, as a terminal's job is, with
    // its temporary folder made in tmp, so that a test can see it removed.
    // env execs the script, so pid() and killGroup still reach it.
    static testsupport::ChildProcess start(const std::string& script,
                                           const std::vector<std::string>& args,
                                           const testsupport::TempDir& tmp) {
        std::vector<std::string> envArgs = {"TMPDIR=" + tmp.path(), script};
        envArgs.insert(envArgs.end(), args.begin(), args.end());
        testsupport::ChildOptions options;
        options.ownProcessGroup = true;
        return testsupport::ChildProcess("/usr/bin/env", envArgs, options);
    }

    // Whatever a failed check left behind goes, also when an assertion ends
    // the test halfway, so that later tests find the socket free.
    class Leftovers {
      public:
        explicit Leftovers(testsupport::ChildProcess& job) : script(job) {}
        ~Leftovers() {
            script.killGroup(SIGTERM);
            groupGone(script.pid(), 10s);
            script.killGroup(SIGKILL);
        }
        Leftovers(const Leftovers&) = delete;
        Leftovers& operator=(const Leftovers&) = delete;

      private:
        testsupport::ChildProcess& script;
    };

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
        testsupport::TempDir tmp;
        testsupport::ChildProcess script = start(tryConsole, {scenario}, tmp);
        Leftovers leftovers(script);
        ASSERT_TRUE(script.waitUntil(consoleStartedLast, kBuildDeadline)) << script.output();
        script.killGroup(c.signal);
        EXPECT_EQ(script.wait(), c.status);
        EXPECT_TRUE(groupGone(script.pid(), 10s)) << "a process of the script was left";
        EXPECT_FALSE(exists(TarvodSocketDir::socketPath(0)));
        // The console and the daemon end by themselves; only the script's own
        // trap removes its folder.
        EXPECT_EQ(entries(tmp.path()), "");
    }
}

TEST_F(TryConsoleTest, RunsThroughASymbolicLink) {
    const std::string link = dir.path() + "/try-console";
    ASSERT_EQ(::symlink(tryConsole.c_str(), link.c_str()), 0);
    testsupport::TempDir tmp;
    testsupport::ChildProcess script = start(link, {}, tmp);
    Leftovers leftovers(script);
    ASSERT_TRUE(script.waitUntil(consoleStartedLast, kBuildDeadline)) << script.output();
    script.write("q\n");
    EXPECT_EQ(script.wait(), 0);
    EXPECT_TRUE(endsWith(script.output(), consoleStarted));
    EXPECT_TRUE(groupGone(script.pid(), 10s)) << "a process of the script was left";
    EXPECT_FALSE(exists(TarvodSocketDir::socketPath(0)));
    EXPECT_EQ(entries(tmp.path()), "");
}

// A signal sent to the script's process alone, as kill <pid> sends it, waits
// for the console: the shell holds its traps while the console runs in the
// foreground. Once the console ends, the script ends as the signal asked.
TEST_F(TryConsoleTest, ASignalToTheScriptAloneWaitsForTheConsole) {
    const std::string scenario = dir.path() + "/scenario.json";
    // Held back, so that the prompt comes before the answer.
    std::ofstream(scenario) << R"({"voiceRadioTech": {"delayMs": 200, "response": 14}})";
    testsupport::TempDir tmp;
    testsupport::ChildProcess script = start(tryConsole, {scenario}, tmp);
    Leftovers leftovers(script);
    // The script now waits for the console in the foreground.
    ASSERT_TRUE(script.waitUntil(consoleStartedLast, kBuildDeadline)) << script.output();
    script.kill(SIGTERM);

    // The console still runs and the daemon still answers.
    const std::string answer = "Voice Radio Tech : 14\n";
    script.write("1\n3\n");
    ASSERT_TRUE(script.waitUntil([&](const std::string& output) {
        return endsWith(output, answer);
    })) << script.output();
    script.write("q\nq\n");
    EXPECT_EQ(script.wait(), 128 + SIGTERM);
    EXPECT_EQ(consoletext::withElapsedTimeMasked(fromConsole(script.output())),
              consoleStarted + consoletext::phoneMenu + "phone> requestVoiceRadioTech:3\nphone> " +
                  "Got response for voice radio tech request: 0\n" + answer + consoletext::topMenu +
                  "ril> ");
    EXPECT_TRUE(groupGone(script.pid(), 10s)) << "a process of the script was left";
    EXPECT_FALSE(exists(TarvodSocketDir::socketPath(0)));
    EXPECT_EQ(entries(tmp.path()), "");
}

// Two runs at once take turns at the build: one that finds the build lock
// taken waits for it, and none keeps it once its build is done, so that the
// daemon and the console it starts do not hold up the next run.
TEST_F(TryConsoleTest, RunsTakeTurnsAtTheBuild) {
    const std::string buildDir = RIL_SOURCE_DIR "/build";
    ::mkdir(buildDir.c_str(), 0755);
    const std::string lockPath = buildDir + "/try.lock";
    const int lock = ::open(lockPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);  // as a run still building holds it
    testsupport::TempDir tmp;
    testsupport::ChildProcess script = start(tryConsole, {}, tmp);
    Leftovers leftovers(script);
    const auto wentOn = [&script] {
        return script.output().find("Connecting") != std::string::npos;
    };
    EXPECT_TRUE(groupWaitsOnLock(script.pid(), lockPath, wentOn, 60s))
        << "the script did not wait for the lock";
    EXPECT_FALSE(wentOn());
    ASSERT_EQ(::flock(lock, LOCK_UN), 0);

    ASSERT_TRUE(script.waitUntil(consoleStartedLast, kBuildDeadline)) << script.output();
    EXPECT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0) << "the daemon or the console holds the lock";
    ::close(lock);
    script.write("q\n");
    EXPECT_EQ(script.wait(), 0);
    EXPECT_EQ(fromConsole(script.output()), consoleStarted);
    EXPECT_TRUE(groupGone(script.pid(), 10s)) << "a process of the script was left";
    EXPECT_EQ(entries(tmp.path()), "");
}

}  // namespace
