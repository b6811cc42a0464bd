// Input that the console cannot take as a script: a line too long to hold, a
// non-blocking input and one that cannot be read at all. It refuses the line
// and goes on, waits for input that has not come yet, and ends a failed read
// with a line on standard error and status 1, never as a success.
#include <gtest/gtest.h>

#include <chrono>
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
        {"a line of 20 MiB, then ? and q", std::string(20 << 20, 'x') + "\n?\nq\n", false, false,
         started + tooLong + "ril> " + consoletext::topMenu + "ril> ", "", 0},
        {"a last line too long, without a line end", atBound + "xx", false, false,
         started + tooLong + "ril> ", "", 0},
        {"a non-blocking pipe written late", "?\nq\n", true, false,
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

}  // namespace
