// However the console is started, its commands come from its standard input
// and its output goes to its standard output, never to or from the daemon's
// socket; and output that could not be written is not reported as success.
#include "standard_descriptors.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "child_process.h"
#include "console_text.h"
#include "readme_script.h"
#include "ril_wire_codec.h"
#include "ril_wire_messages.h"
#include "tarvod_socket_dir.h"
#include "test_daemon.h"

namespace {

// A daemon that answers the session's hello once released, then writes bytes
// that are no frame, such as a line the console could take for a typed
// command, and holds the connection open until it is destroyed. Until then
// the console waits in its start-up with the session's socket open.
class RawBytesDaemon {
  public:
    RawBytesDaemon(const std::string& path, std::string bytes) : after(std::move(bytes)) {
        listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        ::unlink(path.c_str());
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener, 4) != 0) {
            throw std::runtime_error("cannot listen at " + path);
        }
        socketPath = path;
        server = std::thread([this] { serve(); });
    }
    ~RawBytesDaemon() {
        stop = true;
        server.join();
        if (client >= 0) ::close(client);
        ::close(listener);
        ::unlink(socketPath.c_str());
    }

    void release() { released = true; }
    bool rawBytesSent() const { return sent; }

  private:
    // Waits for fd to be readable, looking at stop every 20 ms.
    bool readable(int fd) {
        while (!stop) {
            pollfd ready{fd, POLLIN, 0};
            if (::poll(&ready, 1, 20) > 0) return true;
        }
        return false;
    }

    void serve() {
        if (!readable(listener)) return;
        client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) return;
        rilwire::FrameParser parser;
        bool hello = false;
        while (!hello && readable(client)) {
            uint8_t buffer[256];
            ssize_t n = ::read(client, buffer, sizeof buffer);
            if (n <= 0) return;
            size_t done = 0;
            while (!hello && done < static_cast<size_t>(n)) {
                size_t used = 0;
                auto result = parser.feed(buffer + done, static_cast<size_t>(n) - done, used);
                done += used;
                if (result == rilwire::FrameParser::Result::Error) return;
                hello = result == rilwire::FrameParser::Result::FrameReady &&
                        parser.frame().type == rilwire::kHello;
            }
        }
        if (!hello) return;
        while (!released && !stop) {
            ::poll(nullptr, 0, 5);
        }
        std::vector<uint8_t> reply = rilwire::makeFrame(
            rilwire::kHelloReply, 0, rilwire::encodeVersion(rilwire::kProtocolVersion));
        reply.insert(reply.end(), after.begin(), after.end());
        sent = ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(reply.size());
    }

    std::string after;
    std::string socketPath;
    int listener = -1;
    int client = -1;
    std::atomic<bool> stop{false};
    std::atomic<bool> released{false};
    std::atomic<bool> sent{false};
    std::thread server;
};

using StandardDescriptorsTest = TarvodTest;

// What the child's descriptor fd stands for, as /proc shows it: "socket:[…]"
// for a socket; empty when it is closed.
std::string descriptorTarget(pid_t pid, int fd) {
    const std::string link = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd);
    char target[256];
    ssize_t n = ::readlink(link.c_str(), target, sizeof target);
    return n > 0 ? std::string(target, static_cast<size_t>(n)) : std::string();
}

bool isSocket(const std::string& target) {
    return target.rfind("socket:", 0) == 0;
}

// Waits until the child holds a socket, which is the session's.
bool holdsASocket(pid_t pid) {
    const std::string dir = "/proc/" + std::to_string(pid) + "/fd";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
            if (isSocket(descriptorTarget(pid, std::stoi(entry.path().filename().string())))) {
                return true;
            }
        }
        ::poll(nullptr, 0, 2);
    }
    return false;
}

const std::string started = "Connecting to RIL instance 0.\n" + consoletext::topMenu + "ril> ";

struct ClosedDescriptorCase {
    const char* name;
    testsupport::ChildOptions options;
    bool rawDaemon;      // else the test daemon with the README's delayed answer
    std::string script;  // typed, then the input is closed (when it is open)
    std::string output;  // everything on standard output (empty when it is closed)
    size_t requests;     // that the test daemon received
    // Whether the console is seen with its session's socket open before its
    // input ends: with standard input closed and the test daemon it ends at once.
    bool seenRunning;
};

// With standard input closed the console reads end of input at once: the top
// menu closes as for an empty script. With output or error closed, a script's
// request goes out and is answered while the daemon receives nothing but frames.
TEST_F(StandardDescriptorsTest, EachStandardDescriptorClosed) {
    testsupport::ChildOptions inputClosed;
    inputClosed.inputClosed = true;
    testsupport::ChildOptions outputClosed;
    outputClosed.outputClosed = true;
    testsupport::ChildOptions errorClosed;
    errorClosed.errorClosed = true;
    const ClosedDescriptorCase cases[] = {
        {"standard input closed", inputClosed, false, "", started, 0, false},
        {"standard input closed, a daemon writing a command line", inputClosed, true, "", started,
         0, true},
        {"standard output closed", outputClosed, false, readme::script, "", 1, true},
        {"standard error closed", errorClosed, false, readme::script,
         readme::transcript + readme::delayedVoiceAnswer, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<riltest::TestDaemon> daemon;
        std::unique_ptr<RawBytesDaemon> rawDaemon;
        if (c.rawDaemon) {
            // Too short for a frame header, so the session waits for the rest
            // rather than report an error; only a console that read its
            // commands from the socket would act on them.
            rawDaemon = std::make_unique<RawBytesDaemon>(TarvodSocketDir::socketPath(0), "1\n");
        } else {
            daemon = std::make_unique<riltest::TestDaemon>(TarvodSocketDir::socketPath(0),
                                                           readme::delayedVoiceScenario);
        }
        testsupport::ChildProcess console(RIL_CONSOLE, {}, c.options);
        if (c.seenRunning) {
            // Whichever descriptor was closed, /dev/null took its place before
            // the session's socket was opened.
            ASSERT_TRUE(holdsASocket(console.pid()));
            for (int fd = 0; fd <= 2; ++fd) {
                const std::string target = descriptorTarget(console.pid(), fd);
                EXPECT_FALSE(target.empty() || isSocket(target)) << fd << ": " << target;
            }
        }
        if (rawDaemon) {
            rawDaemon->release();
        }
        console.write(c.script);
        console.closeInput();
        EXPECT_EQ(console.wait(), 0);
        EXPECT_EQ(consoletext::withElapsedTimeMasked(console.output()), c.output);
        if (rawDaemon) {
            EXPECT_TRUE(rawDaemon->rawBytesSent());
        }
        if (daemon) {
            // Bytes that are no frame would have made it close the connection
            // before the request, or after it with a session error shown.
            EXPECT_EQ(daemon->requestCount(), c.requests);
        }
    }
}

TEST_F(StandardDescriptorsTest, OutputThatCannotBeWrittenEndsWithStatusOne) {
    riltest::TestDaemon daemon(TarvodSocketDir::socketPath(0), readme::delayedVoiceScenario);
    testsupport::TempDir dir;
    testsupport::ChildOptions options;
    options.outputFile = "/dev/full";
    options.errorFile = dir.path() + "/error";
    testsupport::ChildProcess console(RIL_CONSOLE, {}, options);
    console.write(readme::script);
    console.closeInput();
    EXPECT_EQ(console.wait(), 1);
    EXPECT_EQ(testsupport::fileText(options.errorFile),
              "Failed to write to standard output: some of the console's output was lost.\n");
    EXPECT_EQ(daemon.requestCount(), 1u);
}

// Where /dev/null cannot be opened (a container without /dev), the console
// refuses to start, and says why on standard error unless that is the
// descriptor closed.
TEST(StandardDescriptorsWithoutNullDevice, RefusalIsSaidOnStandardErrorWhenOpen) {
    const std::string missing = "/nonexistent/null";
    const struct {
        int closed;
        std::string errorText;
    } cases[] = {
        {0, "Cannot open " + missing +
                " in place of the closed standard input: No such file or directory.\n"},
        {1, "Cannot open " + missing +
                " in place of the closed standard output: No such file or directory.\n"},
        {2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closed);
        int error[2];
        ASSERT_EQ(::pipe(error), 0);
        pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            ::dup2(error[1], 2);
            ::close(error[0]);
            ::close(error[1]);
            ::close(c.closed);
            ::_exit(openClosedStandardDescriptors(missing.c_str()) ? 0 : 1);
        }
        ::close(error[1]);
        std::string text;
        char buffer[256];
        ssize_t n;
        while ((n = ::read(error[0], buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<size_t>(n));
        }
        ::close(error[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        EXPECT_EQ(text, c.errorText);
    }
}

}  // namespace
