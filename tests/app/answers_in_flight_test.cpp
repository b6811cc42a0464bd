// Leaving the console, by the exit word or at the end of a piped script, waits
// for the answers to requests already sent, within the session's deadline.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "child_process.h"
#include "console_text.h"
#include "readme_script.h"
#include "tarvod_socket_dir.h"
#include "test_daemon.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

using AnswersInFlightTest = TarvodTest;

TEST_F(AnswersInFlightTest, PipedScriptPrintsADelayedAnswerBeforeExiting) {
    riltest::TestDaemon daemon(TarvodSocketDir::socketPath(0), readme::delayedVoiceScenario);
    testsupport::ChildProcess console(RIL_CONSOLE, {});
    console.write(readme::script);
    console.closeInput();
    EXPECT_EQ(console.wait(), 0);
    // The script is through long before the answer comes, so it follows the
    // last prompt.
    EXPECT_EQ(consoletext::withElapsedTimeMasked(console.output()),
              readme::transcript + readme::delayedVoiceAnswer);
}

TEST_F(AnswersInFlightTest, DaemonThatNeverAnswersLetsTheConsoleEndAtTheDeadline) {
    riltest::TestDaemon daemon(TarvodSocketDir::socketPath(0),
                               R"({"voiceRegStatus": {"delayMs": 60000}})");
    testsupport::ChildProcess console(RIL_CONSOLE, {});
    console.write(readme::script);
    ASSERT_TRUE(console.waitFor("getVoiceRegistration:1\nphone> "));
    ASSERT_TRUE(console.waitFor(consoletext::topMenu + "ril> "));
    auto begin = Clock::now();
    console.closeInput();
    EXPECT_EQ(console.wait(10s), 0);
    EXPECT_LT(Clock::now() - begin, 4s);
    EXPECT_EQ(consoletext::withElapsedTimeMasked(console.output()), readme::transcript);
}

}  // namespace
