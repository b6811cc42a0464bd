// Input that the console cannot take as a script: a line too long to hold, a
// non-blocking input and one that cannot be read at all. It refuses the line
// and goes on, waits for input that has not come yet, and ends a failed read
// with a line on standard error and status 1, never as a success.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "child_process.h"
#include "console_text.h"
#include "tarvod_socket_dir.h"
#include "test_daemon.h"

namespace {

using namespace std::chrono_literals;

using ConsoleInputTest = TarvodTest;

const std::string started = "Connecting to RIL instance 0.\n" + consoletext::topMenu + "ril> ";
const std::string tooLong =
    "Line too long: more than 65536 bytes, ignored.\nPlease enter valid command and arguments.\n";

struct InputCase {
    const char* name;
    std::string input;      // typed, then the input is closed
    bool nonBlocking;       // input from a pipe left non-blocking, written late
    bool directory;         // a directory as standard input
    std::string output;     // all of standard output
    std::string errorText;  // all of standard error
    int status;
};

TEST_F(ConsoleInputTest, LinesTooLongNonBlockingAndUnreadableInput) {
    const std::string atBound(65536, 'x');
    const InputCase cases[] = {
        {"a line of exactly 65536 bytes", atBound + "\nq\n", false, false,
         started + consoletext::invalidCommand(atBound) + "ril> ", "", 0},
        {"a line of 65537 bytes", atBound + "x\nq\n", false, false, started + tooLong + "ril> ", "",
         0},
        // The CR of a CR LF line end is not part of the line; a lone CR is.
        {"a line of exactly 65536 bytes ended by CR LF", atBound + "\r\nq\r\n", false, false,
         started + consoletext::invalidCommand(atBound) + "ril> ", "", 0},
        {"a line of 65537 bytes ended by CR LF", atBound + "x\r\nq\r\n", false, false,
         started + tooLong + "ril> ", "", 0},
        {"a line of 65536 bytes and a lone CR, ended by CR LF", atBound + "\r\r\nq\r\n", false,
         false, started + tooLong + "ril> ", "", 0},
        {"a line of 20 MiB, then ? and q", std::string(20 << 20, 'x') + "\n?\nq\n", false, false,
         started + tooLong + "ril> " + consoletext::topMenu + "ril> ", "", 0},
        {"a last line too long, without a line end", atBound + "xx", false, false,
         started + tooLong + "ril> ", "", 0},
        {"a non-blocking pipe written late", "?\nq\n", true, false,
         started + consoletext::topMenu + "ril> ", "", 0},
        // The wait must leave nothing behind that makes the end of the script
        // look like a failed read.
        {"a non-blocking pipe written late, then closed without q", "?\n", true, false,
         started + consoletext::topMenu + "ril> ", "", 0},
        {"a directory as standard input", "", false, true, started,
         "Failed to read standard input: Is a directory.\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        riltest::TestDaemon daemon(TarvodSocketDir::socketPath(0));
        testsupport::TempDir dir;
        testsupport::ChildOptions options;
        options.inputNonBlocking = c.nonBlocking;
        if (c.directory) options.inputFile = dir.path();
        options.errorFile = dir.path() + "/error";
        testsupport::ChildProcess console(RIL_CONSOLE, {}, options);
        if (c.nonBlocking) {
            // Nothing has been written yet: the console must wait in its read
            // rather than take the empty pipe for the end of the script.
            if (!console.waitFor(started) || !console.waitUntilReadingInput()) {
                ADD_FAILURE() << "not waiting for input; output: " << console.output();
                continue;
            }
            std::this_thread::sleep_for(500ms);  // the writer is late
        }
        console.write(c.input);
        console.closeInput();
        EXPECT_EQ(console.wait(), c.status);
        EXPECT_EQ(console.output(), c.output);
        EXPECT_EQ(testsupport::fileText(options.errorFile), c.errorText);
    }
}

// The console's own peak resident memory in KiB, read from /proc while it
// runs: a child's rusage would also count the pages its parent had before exec.
long peakResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    const std::string key = "VmHWM:";
    for (std::string line; std::getline(status, line);) {
        if (line.compare(0, key.size(), key) == 0) {
            return std::stol(line.substr(key.size()));
        }
    }
    return -1;
}

// The console's peak memory once it has read first, then ? and shown the
// menu, so that every byte of first has been read when it is measured.
long peakAfterReading(const std::string& first) {
    riltest::TestDaemon daemon(TarvodSocketDir::socketPath(0));
    testsupport::ChildProcess console(RIL_CONSOLE, {});
    console.write(first + "?\n");
    const std::string shown =
        started + (first.empty() ? "" : tooLong + "ril> ") + consoletext::topMenu + "ril> ";
    if (!console.waitUntil([&shown](const std::string& output) { return output == shown; })) {
        ADD_FAILURE() << "the menu did not follow; output: " << console.output();
    }
    const long peak = peakResidentKiB(console.pid());
    console.write("q\n");
    console.closeInput();
    EXPECT_EQ(console.wait(), 0);
    return peak;
}

// A line far over the bound costs the console no more memory than a short
// one: it is dropped as it is read, never held.
TEST_F(ConsoleInputTest, ALineOverTheBoundIsNotHeldInMemory) {
    const long plain = peakAfterReading("");
    const long longLine = peakAfterReading(std::string(32 << 20, 'x') + "\n");
    ASSERT_GT(plain, 0);
    ASSERT_GT(longLine, 0);
    // Holding the line would cost at least its 32 MiB; a quarter of it is
    // room enough for what differs between two runs.
    EXPECT_LT(longLine - plain, 8 << 10)
        << "peak " << longLine << " KiB against " << plain << " KiB for ? alone";
}

}  // namespace
