#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

// The sanitizer the test programs, and so the children, were built with.
#if defined(__SANITIZE_ADDRESS__)
#define CHILD_SANITIZER_OPTIONS "ASAN_OPTIONS"
#elif defined(__SANITIZE_THREAD__)
#define CHILD_SANITIZER_OPTIONS "TSAN_OPTIONS"
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CHILD_SANITIZER_OPTIONS "ASAN_OPTIONS"
#elif __has_feature(thread_sanitizer)
#define CHILD_SANITIZER_OPTIONS "TSAN_OPTIONS"
#endif
#endif

namespace testsupport {

namespace {

// The test's environment, with the sanitizer options for the child appended
// to any already there: the later setting of a flag wins. The undefined
// behaviour sanitizer, built in with the address sanitizer, reads the same
// variable.
std::vector<std::string> childEnvironment([[maybe_unused]] FatalSignals fatalSignals) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        entries.emplace_back(*entry);
    }
#ifdef CHILD_SANITIZER_OPTIONS
    // handle_*=2 keeps the sanitizer's handler against the program's
    // signal(); 1 lets the program replace it, as without these options.
    const std::string options =
        fatalSignals == FatalSignals::reported
            ? "exitcode=66:handle_segv=2:handle_sigbus=2:handle_sigfpe=2:handle_sigill=2:"
              "handle_abort=2"
            : "exitcode=66:handle_segv=1:handle_sigbus=1:handle_sigfpe=1:handle_sigill=1:"
              "handle_abort=1:allow_user_segv_handler=1";
    const std::string prefix = CHILD_SANITIZER_OPTIONS "=";
    bool merged = false;
    for (auto& entry : entries) {
        if (entry.compare(0, prefix.size(), prefix) == 0) {
            entry += ":" + options;
            merged = true;
        }
    }
    if (!merged) {
        entries.push_back(prefix + options);
    }
#endif
    return entries;
}

// Sets up the child's descriptor fd: closed, read from or written to file,
// or else the test's end pipeEnd (or, with none, the test's own descriptor).
void placeDescriptor(posix_spawn_file_actions_t& actions, int fd, bool closed,
                     const std::string& file, int pipeEnd) {
    if (closed) {
        posix_spawn_file_actions_addclose(&actions, fd);
    } else if (!file.empty()) {
        const int flags = fd == 0 ? O_RDONLY : O_WRONLY | O_CREAT | O_TRUNC;
        posix_spawn_file_actions_addopen(&actions, fd, file.c_str(), flags, 0600);
    } else if (pipeEnd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, pipeEnd, fd);
    }
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           FatalSignals fatalSignals)
    : ChildProcess(program, args, [fatalSignals] {
          ChildOptions options;
          options.fatalSignals = fatalSignals;
          return options;
      }()) {}

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const ChildOptions& options) {
    // A child that dies while we type must not take the test runner with it.
    static const bool sigpipeIgnored = [] {
        signal(SIGPIPE, SIG_IGN);
        return true;
    }();
    (void)sigpipeIgnored;
    int toChild[2];
    int fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
        close(toChild[0]);
        close(toChild[1]);
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The pipes are made either way; one the child does not get reads as
    // ended (output) or refuses writes (input).
    // The flag belongs to the pipe's read end, which the child shares.
    if (options.inputNonBlocking) {
        fcntl(toChild[0], F_SETFL, fcntl(toChild[0], F_GETFL) | O_NONBLOCK);
    }
    placeDescriptor(actions, 0, options.inputClosed, options.inputFile, toChild[0]);
    placeDescriptor(actions, 1, options.outputClosed, options.outputFile, fromChild[1]);
    placeDescriptor(actions, 2, options.errorClosed, options.errorFile, -1);

    // The child gets the default disposition of every signal, whatever the test runner set.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t noneBlocked;
    sigemptyset(&noneBlocked);
    posix_spawnattr_setsigmask(&attributes, &noneBlocked);
    short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
    if (options.ownProcessGroup) {
        posix_spawnattr_setpgroup(&attributes, 0);
        flags |= POSIX_SPAWN_SETPGROUP;
    }
    posix_spawnattr_setflags(&attributes, flags);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    const std::vector<std::string> environment = childEnvironment(options.fatalSignals);
    std::vector<char*> envp;
    for (const auto& entry : environment) {
        envp.push_back(const_cast<char*>(entry.c_str()));
    }
    envp.push_back(nullptr);
    int rc =
        posix_spawn(&childPid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(toChild[0]);
    close(fromChild[1]);
    if (rc != 0) {
        close(toChild[1]);
        close(fromChild[0]);
        throw std::runtime_error("cannot start " + program);
    }
    inputFd = toChild[1];
    outputFd = fromChild[0];
    reader = std::thread([this] { readLoop(); });
}

ChildProcess::~ChildProcess() {
    if (!exited) {
        ::kill(childPid, SIGKILL);
        wait(std::chrono::milliseconds(5000));
    }
    closeInput();
    if (reader.joinable()) {
        reader.join();
    }
    std::lock_guard<std::mutex> lock(mutex);
    if (outputFd >= 0) {
        close(outputFd);
    }
}

void ChildProcess::readLoop() {
    char buffer[4096];
    while (true) {
        int fd;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stopReading) {
                outputClosed = true;
                changed.notify_all();
                return;
            }
            fd = outputFd;
        }
        // Poll with a short timeout so that closeOutput can stop the reader.
        pollfd ready{fd, POLLIN, 0};
        int polled = poll(&ready, 1, 20);
        if (polled == 0 || (polled < 0 && errno == EINTR)) {
            continue;
        }
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        std::lock_guard<std::mutex> lock(mutex);
        if (n <= 0) {
            outputClosed = true;
            changed.notify_all();
            return;
        }
        collected.append(buffer, static_cast<size_t>(n));
        changed.notify_all();
    }
}

void ChildProcess::closeOutput() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopReading = true;
    }
    if (reader.joinable()) {
        reader.join();
    }
    std::lock_guard<std::mutex> lock(mutex);
    if (outputFd >= 0) {
        close(outputFd);
        outputFd = -1;
    }
}

void ChildProcess::write(const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(inputFd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        done += static_cast<size_t>(n);
    }
}

void ChildProcess::closeInput() {
    if (inputFd >= 0) {
        close(inputFd);
        inputFd = -1;
    }
}

bool ChildProcess::waitUntil(const std::function<bool(const std::string& output)>& ready,
                             std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex);
    bool verdict = false;
    changed.wait_for(lock, timeout, [&] {
        verdict = ready(collected);
        return verdict || outputClosed;
    });
    return verdict;
}

bool ChildProcess::waitFor(const std::string& text, std::chrono::milliseconds timeout) {
    // Only the waiting thread touches searchFrom, so the copy needs no lock.
    const size_t from = searchFrom;
    size_t found = std::string::npos;
    bool seen = waitUntil(
        [&](const std::string& output) {
            found = output.find(text, from);
            return found != std::string::npos;
        },
        timeout);
    if (!seen) {
        return false;
    }
    searchFrom = found + text.size();
    return true;
}

std::string ChildProcess::output() const {
    std::lock_guard<std::mutex> lock(mutex);
    return collected;
}

bool ChildProcess::waitUntilReadingInput(std::chrono::milliseconds timeout) {
    const std::string path = "/proc/" + std::to_string(childPid) + "/syscall";
    // The syscall number, then its first argument, the descriptor, in hex.
    const std::string readingInput = std::to_string(SYS_read) + " 0x0 ";
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream file(path);
        std::string state;
        std::getline(file, state);
        if (state.compare(0, readingInput.size(), readingInput) == 0) {
            return true;
        }
        poll(nullptr, 0, 1);
    }
    return false;
}

int ChildProcess::wait(std::chrono::milliseconds timeout) {
    if (exited) {
        return exitStatus;
    }
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        int status = 0;
        pid_t done = waitpid(childPid, &status, WNOHANG);
        if (done == childPid) {
            exited = true;
            exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            // The child is gone; let the reader drain what it wrote.
            if (reader.joinable()) {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait_for(lock, std::chrono::seconds(5), [&] { return outputClosed; });
            }
            return exitStatus;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(childPid, SIGKILL);
            waitpid(childPid, &status, 0);
            exited = true;
            exitStatus = -1;
            return -1;
        }
        // Polling waitpid is the portable way to wait for a child with a deadline.
        poll(nullptr, 0, 5);
    }
}

void ChildProcess::kill(int signal) {
    ::kill(childPid, signal);
}

void ChildProcess::killGroup(int signal) {
    ::kill(-childPid, signal);
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "riltest-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    dirPath = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(dirPath, ignored);
}

std::string fileText(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace testsupport
