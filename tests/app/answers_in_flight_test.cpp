// Leaving the console, by the exit word or at the end of a piped script, waits
// for the answers to requests already sent, within the session's deadline.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "child_process.h"
#include "console_text.h"
#include "tarvod_socket_dir.h"
#include "test_daemon.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

using AnswersInFlightTest = TarvodTest;

// The README's piped example: open the phone menu, ask for the voice
// registration, leave both menus.
const std::string readmeScript = "1\n1\nq\nq\n";
const std::string readmeTranscript =
    "Connecting to RIL instance 0.\n" + consoletext::topMenu + "ril> " + consoletext::phoneMenu +
    "phone> getVoiceRegistration:1\nphone> " + consoletext::topMenu + "ril> ";

TEST_F(AnswersInFlightTest, PipedScriptPrintsADelayedAnswerBeforeExiting) {
    riltest::TestDaemon daemon(TarvodSocketDir::socketPath(0), R"({"voiceRegStatus":
        {"delayMs": 300, "response": {"regState": 1, "rat": 14, "roamingIndicator": 0,
         "cellIdentity": {"cellInfoType": 0}}}})");
    testsupport::ChildProcess console(RIL_CONSOLE, {});
    console.write(readmeScript);
    console.closeInput();
    EXPECT_EQ(console.wait(), 0);
    // The script is through long before the answer comes, so it follows the
    // last prompt.
    EXPECT_EQ(consoletext::withElapsedTimeMasked(console.output()),
              readmeTranscript +
                  "Got response for Voice Reg request: 0\n"
                  "VOICE REGISTRATION:\n"
                  "Registration State: RIL_REG_HOME\n"
                  "Radio Access Technology: RADIO_TECH_LTE\n"
                  "Roaming Indicator: 0\n"
                  "Cell Identity for NONE\n");
}

TEST_F(AnswersInFlightTest, DaemonThatNeverAnswersLetsTheConsoleEndAtTheDeadline) {
    riltest::TestDaemon daemon(TarvodSocketDir::socketPath(0),
                               R"({"voiceRegStatus": {"delayMs": 60000}})");
    testsupport::ChildProcess console(RIL_CONSOLE, {});
    console.write(readmeScript);
    ASSERT_TRUE(console.waitFor("getVoiceRegistration:1\nphone> "));
    ASSERT_TRUE(console.waitFor(consoletext::topMenu + "ril> "));
    auto begin = Clock::now();
    console.closeInput();
    EXPECT_EQ(console.wait(10s), 0);
    EXPECT_LT(Clock::now() - begin, 4s);
    EXPECT_EQ(consoletext::withElapsedTimeMasked(console.output()), readmeTranscript);
}

}  // namespace
