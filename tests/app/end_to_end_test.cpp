/*
 * Runs the console as a child process against a test daemon and checks what it prints. One test
 * walks every menu with the sample session. One checks that -i1 reaches instance 1's socket. One
 * closes the daemon's connections and checks the error notice and a request that then fails to
 * send.
 */
#include <gtest/gtest.h>

#include "child_process.h"
#include "console_text.h"
#include "menu_console.h"
#include "sample_session.h"
#include "tarvod_socket_dir.h"
#include "test_daemon.h"

namespace {

using consoletext::topMenu;
using namespace sample;

using EndToEndTest = TarvodTest;

TEST_F(EndToEndTest, WholeSessionThroughEveryMenu) {
    // With sessionScenario, each answer is delayed 200 ms and the voice network indication 300 ms,
    // which lets each step expect its prompt before its answer.
    riltest::TestDaemon daemon(TarvodSocketDir::socketPath(0), sessionScenario);
    testsupport::MenuConsole console(RIL_CONSOLE, {});
    ASSERT_TRUE(console.expect("Connecting to RIL instance 0.\n" + topMenu + "ril> "))
        << console.mismatch();

    // The answers are held back, so each step's prompt comes before its answer.
    const struct {
        // The line typed at the current prompt, and the exact text the console must print for it,
        // prompt included.
        std::string line;
        std::string output;
    } steps[] = {
        {"1", consoletext::phoneMenu + "phone> "},
        {"1", "getVoiceRegistration:1\nphone> " + voiceAnswer},
        {"get_data_registration_state",
         "getDataRegistration:get_data_registration_state\nphone> " + dataAnswer},
        {"3", "requestVoiceRadioTech:3\nphone> " + radioTechAnswer},
        {"Get_Operator_Name", "requestOperatorName:Get_Operator_Name\nphone> " + operatorAnswer},
        {"6", "phone> " + cellInfoAnswer},
        // Leave at once: the indications arrive at the top-level prompt.
        {"5\nq", "phone> " + topMenu + "ril> " + indications},
        {"Simcard", consoletext::simCardMenu + "card_services> "},
        {"card_services", consoletext::cardMenu + "card> "},
        {"1",
         "Received Sim status response succesfully\ngetCardState:1\ncard> " + cardStatusAnswer},
        {"Get_imsi_command A0000000871002",
         "Received Sucess response for imsi request\ncard> " + imsiAnswer},
        {"3 b0 6F07 3F007FFF 0 0 9 00 0000 A0000000871002",
         "Received Sucess response for SimIo request\ncard> " + simIoAnswer},
        {"q", "card_services> "},
        {"back", topMenu + "ril> "},
    };
    // ASSERT stops at the first mismatch, since every later step relies on the menu that the
    // earlier ones left open.
    for (const auto& step : steps) {
        ASSERT_TRUE(console.type(step.line, step.output)) << step.line << console.mismatch();
    }
    EXPECT_EQ(console.quit(), 0);

    // The whole output must be exactly the steps' texts joined in order after the greeting, so
    // nothing may appear between or after them.
    EXPECT_EQ(console.output(),
              "Connecting to RIL instance 0.\n" + topMenu + "ril> " + consoletext::phoneMenu +
                  "phone> getVoiceRegistration:1\nphone> " + voiceAnswer +
                  "getDataRegistration:get_data_registration_state\nphone> " + dataAnswer +
                  "requestVoiceRadioTech:3\nphone> " + radioTechAnswer +
                  "requestOperatorName:Get_Operator_Name\nphone> " + operatorAnswer + "phone> " +
                  cellInfoAnswer + "phone> " + topMenu + "ril> " + indications +
                  consoletext::simCardMenu + "card_services> " + consoletext::cardMenu +
                  "card> Received Sim status response succesfully\ngetCardState:1\ncard> " +
                  cardStatusAnswer + "Received Sucess response for imsi request\ncard> " +
                  imsiAnswer + "Received Sucess response for SimIo request\ncard> " + simIoAnswer +
                  "card_services> " + topMenu + "ril> ");
}

// The daemon listens only on instance 1's socket path, so -i1 must make the console connect there
// and name instance 1 in its greeting.
TEST_F(EndToEndTest, InstanceOneUsesItsOwnSocket) {
    riltest::TestDaemon daemon(TarvodSocketDir::socketPath(1));
    testsupport::ChildProcess console(RIL_CONSOLE, {"-i1"});
    // Waiting for the prompt lets the greeting and menu come out before input closes; the closed
    // input then ends the script with status 0.
    ASSERT_TRUE(console.waitFor("ril> "));
    console.closeInput();
    EXPECT_EQ(console.wait(), 0);
    EXPECT_EQ(console.output(), "Connecting to RIL instance 1.\n" + topMenu + "ril> ");
}

TEST_F(EndToEndTest, DaemonClosingIsReportedAsSessionError) {
    riltest::TestDaemon daemon(TarvodSocketDir::socketPath(0));
    testsupport::MenuConsole console(RIL_CONSOLE, {});
    ASSERT_TRUE(console.expect("Connecting to RIL instance 0.\n" + topMenu + "ril> "))
        << console.mismatch();
    // Closing from the daemon's side, while the console waits at the top-level prompt, must bring
    // out the error notice without any input.
    daemon.closeConnections();
    // The notice has no line end, but it is flushed: it shows without any
    // further input, and the next output continues its line.
    ASSERT_TRUE(console.expect("Error detected in session. Error: 1")) << console.mismatch();
    // The menus keep working after the error: the phone menu opens as usual.
    ASSERT_TRUE(console.type("1", consoletext::phoneMenu + "phone> ")) << console.mismatch();
    // The request line is still printed, then the send fails and the prompt returns.
    ASSERT_TRUE(
        console.type("1", "getVoiceRegistration:1\nFailed to send getVoiceRegistration\nphone> "))
        << console.mismatch();
    ASSERT_TRUE(console.type("q", topMenu + "ril> ")) << console.mismatch();
    EXPECT_EQ(console.finish(), 0);
    // Beyond each step's own match, the full output is checked against the transcript as one
    // string.
    EXPECT_EQ(console.output(), console.transcript());
}

}  // namespace
