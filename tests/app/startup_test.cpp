/*
 * Runs the console as a child process where no daemon serves, and checks its exact standard output
 * and exit status: the -i option's parsing and range check, menus that still work when the session
 * could not start, end of input inside nested menus, and fatal signals. Each test starts a fresh
 * console and either closes its input at once or types lines and waits for the matching output.
 * The fixture's socket directory must be usable first, which also means no daemon answered on
 * instance 0 or 1 when the fixture was built.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>

#include "child_process.h"
#include "console_text.h"
#include "menu_console.h"
#include "tarvod_socket_dir.h"

namespace {

using consoletext::topMenu;

// Expected text for a rejected -i value, quoted exactly as given, e.g. "=1" for the argument
// "-i=1"; the cases pair it with exit status 1.
std::string invalidInstance(const std::string& text) {
    return "RIL instance ID provided (" + text +
           ") is invalid. RIL instance ID must be greater than or equal to 0 and less than or "
           "equal to 1.\n";
}

// Expected output of a console whose session could not start: it still prints the top menu and
// stops at the first prompt.
std::string startedWithoutDaemon(int instance) {
    return "Connecting to RIL instance " + std::to_string(instance) +
           ".\nFailed to initialize API session." + topMenu + "ril> ";
}

class StartupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!sockets.usable()) {
            GTEST_SKIP() << "needs root to create /dev/socket/tarvod, and no daemon serving there";
        }
    }
    TarvodSocketDir sockets;
};

struct OptionCase {
    std::vector<std::string> args;
    std::string expected;
    int status;
};

TEST_F(StartupTest, CommandLineOptions) {
    const OptionCase cases[] = {
        {{}, startedWithoutDaemon(0), 0},
        {{"-i1"}, startedWithoutDaemon(1), 0},
        {{"-i", "1"}, startedWithoutDaemon(1), 0},
        {{"-i", "1", "-i", "0"}, startedWithoutDaemon(0), 0},
        {{"-i", "1", "-i"}, startedWithoutDaemon(1), 0},
        {{"-i"}, startedWithoutDaemon(0), 0},
        {{"-i", "abc", "-i", "1"}, startedWithoutDaemon(1), 0},
        {{"-x", "word", "-i1", "more"}, startedWithoutDaemon(1), 0},
        {{"-i", "-0"}, startedWithoutDaemon(0), 0},
        {{"-i", "+1"}, startedWithoutDaemon(1), 0},
        {{"-i", "1abc"}, startedWithoutDaemon(1), 0},
        {{"-i", " 1"}, startedWithoutDaemon(1), 0},
        {{"-i", "2"}, invalidInstance("2"), 1},
        {{"-i", "7"}, invalidInstance("7"), 1},
        {{"-i", "-1"}, invalidInstance("-1"), 1},
        {{"-i", "18446744073709551616"}, invalidInstance("18446744073709551616"), 1},
        {{"-i", "abc"}, invalidInstance("abc"), 1},
        {{"-i=1"}, invalidInstance("=1"), 1},
        {{"-instance"}, invalidInstance("nstance"), 1},
        {{"-i", ""}, invalidInstance(""), 1},
        {{"-i", "-i"}, invalidInstance("-i"), 1},
        {{"-i", "1", "-i", "2"}, invalidInstance("2"), 1},
    };
    // Input is closed at once, so the console reads end of input at the top prompt and, for an
    // accepted value, exits with status 0. As the cases show, only the last -i value counts, a
    // trailing -i with no value is ignored, leading digits are taken ("1abc" gives 1), and
    // anything after -i in the same word is its value.
    for (const auto& c : cases) {
        std::string shown;
        // Brackets make empty and space-led arguments visible in a failure message.
        for (const auto& a : c.args) shown += "[" + a + "]";
        testsupport::ChildProcess console(RIL_CONSOLE, c.args);
        console.closeInput();
        EXPECT_EQ(console.wait(), c.status) << shown;
        EXPECT_EQ(console.output(), c.expected) << shown;
    }
}

// Every visit of the phone menu shows the elapsed time and the same six commands.
TEST_F(StartupTest, WithoutDaemonTheMenusStillWork) {
    const std::string phoneMenu = consoletext::phoneMenu + "phone> ";
    // Without a session the request is named and then reported as failed, and the phone prompt
    // returns.
    const std::string sendFailed =
        "getVoiceRegistration:1\nFailed to send getVoiceRegistration\nphone> ";
    const std::string invalidSimcard = consoletext::invalidCommand("Simcard") + "ril> ";
    const struct {
        std::string line;
        std::string output;
    } steps[] = {
        {"1", phoneMenu}, {"1", sendFailed},        {"back", topMenu + "ril> "},
        {"1", phoneMenu}, {"q", topMenu + "ril> "}, {"Simcard now", invalidSimcard},
        {"exit", ""},
    };
    testsupport::MenuConsole console(RIL_CONSOLE, {});
    ASSERT_TRUE(console.expect(startedWithoutDaemon(0))) << console.mismatch();
    for (const auto& step : steps) {
        ASSERT_TRUE(console.type(step.line, step.output)) << step.line << console.mismatch();
    }
    EXPECT_EQ(console.finish(), 0);
    EXPECT_EQ(console.output(), startedWithoutDaemon(0) + phoneMenu + sendFailed + topMenu +
                                    "ril> " + phoneMenu + topMenu + "ril> " + invalidSimcard);
}

TEST_F(StartupTest, EndOfInputInsideSubMenusEndsWithStatusZero) {
    testsupport::ChildProcess console(RIL_CONSOLE, {});
    // Enters the Simcard menu and then the card menu; end of input then unwinds one prompt per
    // level back to the top prompt.
    console.write("2\n1\n");
    console.closeInput();
    EXPECT_EQ(console.wait(), 0);
    EXPECT_EQ(console.output(), startedWithoutDaemon(0) + consoletext::simCardMenu +
                                    "card_services> " + consoletext::cardMenu +
                                    "card> card_services> " + topMenu + "ril> ");
}

// These test the console's own handlers, so a sanitizer build must not keep
// its handlers in their place (a sanitizer would report them with status 66).
// The signal comes once the console waits for input: the thread sanitizer's
// _exit flushes stdio, and would print the prompt again if the signal caught
// the console still flushing it.
TEST_F(StartupTest, FatalSignalsEndWithStatusOneAndNoMessage) {
    for (int fatal : {SIGSEGV, SIGABRT, SIGBUS, SIGILL, SIGFPE}) {
        testsupport::ChildProcess console(RIL_CONSOLE, {},
                                          testsupport::FatalSignals::programHandled);
        ASSERT_TRUE(console.waitFor("ril> ")) << strsignal(fatal);
        ASSERT_TRUE(console.waitUntilReadingInput()) << strsignal(fatal);
        console.kill(fatal);
        EXPECT_EQ(console.wait(), 1) << strsignal(fatal);
        // Only the start-up text appears, so the handler prints nothing before exiting.
        EXPECT_EQ(console.output(), startedWithoutDaemon(0)) << strsignal(fatal);
    }
    {
        // Standard output closed under a running console: its next write raises SIGPIPE.
        testsupport::ChildProcess console(RIL_CONSOLE, {});
        ASSERT_TRUE(console.waitFor("ril> "));
        console.closeOutput();
        console.write("?\n");
        EXPECT_EQ(console.wait(), 1);
    }
}

}  // namespace
