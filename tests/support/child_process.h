#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// Who takes SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT in a child of a
// sanitizer build; in a plain build the program's own handlers always do.
enum class FatalSignals {
    // The sanitizer keeps its handlers even where the program installs its
    // own, so that a real crash is reported on standard error rather than
    // swallowed by a handler that just exits.
    reported,
    // The program's own handlers take them: for tests of those handlers.
    programHandled,
};

// How the child is started, beyond its program and arguments.
struct ChildOptions {
    FatalSignals fatalSignals = FatalSignals::reported;
    // Each standard descriptor may be left closed; input may come from a file
    // and output and error go to one instead (standard error is otherwise the
    // test's own). A closed or redirected output leaves output() empty.
    bool inputClosed = false;
    std::string inputFile;
    // Input from a pipe that its writer left non-blocking.
    bool inputNonBlocking = false;
    bool outputClosed = false;
    bool errorClosed = false;
    std::string outputFile;
    std::string errorFile;
    // In a process group of its own, as a terminal's job is, so that
    // killGroup reaches it and everything it starts, like a key such as
    // Ctrl-C or Ctrl-\ does.
    bool ownProcessGroup = false;
};

// Runs a program with its standard input and output on pipes, so that tests
// can type lines and compare everything it printed. Standard error passes
// through to the test's own. In a sanitizer build the child ends with status
// 66 after any sanitizer report, so that a report never passes for an exit
// status the test expects.
//
// The waits' deadlines only matter when a test fails, so they are long enough
// for a sanitizer build on a machine busy with other work.
class ChildProcess {
  public:
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 FatalSignals fatalSignals = FatalSignals::reported);
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const ChildOptions& options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void write(const std::string& text);
    void closeInput();
    // Stops reading and closes our end of the child's standard output, so that
    // the child's next write fails with EPIPE.
    void closeOutput();

    // Waits until ready holds for everything printed so far, or the output ends
    // or the deadline passes; returns ready's last verdict. ready runs under the
    // lock that the reader takes, so it must not call back into this object.
    bool waitUntil(const std::function<bool(const std::string& output)>& ready,
                   std::chrono::milliseconds timeout = std::chrono::milliseconds(60000));
    // Waits until the output after the previous match contains text.
    bool waitFor(const std::string& text,
                 std::chrono::milliseconds timeout = std::chrono::milliseconds(60000));
    std::string output() const;
    // Waits until the child's main thread sleeps in a read of its standard
    // input, so that a signal sent next finds it idle rather than halfway
    // through a write (Linux: /proc/<pid>/syscall).
    bool waitUntilReadingInput(
        std::chrono::milliseconds timeout = std::chrono::milliseconds(60000));

    // Exit status, 128 + signal number for a signal, -1 when the deadline passed (the
    // child is then killed).
    int wait(std::chrono::milliseconds timeout = std::chrono::milliseconds(60000));
    void kill(int signal);
    // Signals the child's process group (ownProcessGroup).
    void killGroup(int signal);
    pid_t pid() const { return childPid; }

  private:
    void readLoop();

    pid_t childPid = -1;
    int inputFd = -1;
    int outputFd = -1;
    int exitStatus = -1;
    bool exited = false;
    std::thread reader;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::string collected;
    size_t searchFrom = 0;
    bool outputClosed = false;
    bool stopReading = false;
};

// Everything in a file, such as a child's standard error sent there; empty
// when it cannot be read.
std::string fileText(const std::string& path);

// A private temporary directory, removed with everything in it at destruction.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return dirPath; }

  private:
    std::string dirPath;
};

}  // namespace testsupport
