/*
 * Runs the card menu driver as a child process and checks its output step by step, alongside the
 * two menu texts it prints. Every text passed to expect, directly or through type, is first
 * appended to the transcript and then awaited for up to ten seconds, so the transcript follows the
 * order of calls. absentFor adds nothing to the transcript, and finish closes the input before
 * waiting for the exit status.
 */
#include "card_console.h"

#include <chrono>

namespace {

// Both menu texts open and close with this rule of 48 hyphens.
const std::string rule(48, '-');

}  // namespace

// The 22-character title gets (48 - 22) / 2 = 13 leading blanks so that it sits centred on the
// rule.
const std::string simCardServicesMenuText = rule + "\n" + std::string(13, ' ') +
                                            "SIM Card Services Menu\n" + rule +
                                            "\n\n"
                                            "   1 - Card_Services\n"
                                            "\n"
                                            "   ? / h - help\n"
                                            "   q / 0 - exit\n"
                                            "\n" +
                                            rule + "\n\n";

// The 18-character title gets (48 - 18) / 2 = 15 blanks, and the SIM I/O entry keeps a trailing
// blank after its last placeholder.
const std::string cardServicesMenuText =
    rule + "\n" + std::string(15, ' ') + "Card Services Menu\n" + rule +
    "\n\n"
    "   1 - Get_SIM_status\n"
    "   2 - Get_imsi_command <aid> \n"
    "   3 - Sim_Io_req <command(Hexvalue)>  <fileid(Hexvalue)>  <path>  <p1>  <p2>  <p3>  "
    "<data>  <pin2>  <aidPtr> \n"
    "\n"
    "   ? / h - help\n"
    "   q / 0 - exit\n"
    "\n" +
    rule + "\n\n";

CardConsole::CardConsole(const std::string& menu, const std::string& socketPath)
    : process(CARD_MENU_DRIVER, {menu, socketPath}) {}

testing::AssertionResult CardConsole::expect(const std::string& text) {
    // The text is appended before waiting, so a failed expectation still leaves it in the
    // transcript used by the final output comparison.
    expected += text;
    if (process.waitFor(text, std::chrono::milliseconds(10000))) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "waited in vain for:\n"
                                       << text << "\noutput so far:\n"
                                       << process.output();
}

testing::AssertionResult CardConsole::type(const std::string& line,
                                           const std::string& expectedOutput) {
    process.write(line + "\n");
    return expect(expectedOutput);
}

testing::AssertionResult CardConsole::absentFor(const std::string& text,
                                                std::chrono::milliseconds timeout) {
    if (!process.waitFor(text, timeout)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "printed too early: " << text << "\noutput:\n"
                                       << process.output();
}

int CardConsole::finish() {
    process.closeInput();
    return process.wait(std::chrono::milliseconds(10000));
}
