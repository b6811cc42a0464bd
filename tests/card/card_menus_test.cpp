// The two card menus as the operator sees them, and the send failures of the
// three requests when no daemon listens at the session's path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_process.h"
#include "console_text.h"
#include "menu_console.h"

namespace {

using consoletext::invalidCommand;

class CardMenusTest : public testing::Test {
  protected:
    // Nothing listens here, so the session never comes up and every request
    // fails to go out.
    std::string unreachablePath() const { return dir.path() + "/rild0"; }

    testsupport::TempDir dir;
};

// The whole-menu comparisons below check the printed menu against
// consoletext::cardMenu; this pins the one line of it whose trailing blank an
// edit of both is likely to lose: the SIM I/O entry as printed is 103
// characters after its number, the last of them a blank.
TEST_F(CardMenusTest, SimIoEntryWidth) {
    testsupport::ChildProcess menu(CARD_MENU_DRIVER, {"card", unreachablePath()});
    ASSERT_TRUE(menu.waitFor("card> "));
    menu.closeInput();
    EXPECT_EQ(menu.wait(), 0);
    const std::string printed = menu.output();
    const size_t entry = printed.find("Sim_Io_req");
    ASSERT_NE(entry, std::string::npos) << printed;
    const size_t end = printed.find('\n', entry);
    ASSERT_NE(end, std::string::npos) << printed;
    EXPECT_EQ(end - entry, 103u);
    EXPECT_EQ(printed[end - 1], ' ');
}

TEST_F(CardMenusTest, SimCardMenuOpensAndLeaves) {
    testsupport::MenuConsole console(CARD_MENU_DRIVER, {"simcard", unreachablePath()});
    ASSERT_TRUE(console.expect(consoletext::simCardMenu + "card_services> ")) << console.mismatch();
    ASSERT_TRUE(console.type("q", "")) << console.mismatch();
    EXPECT_EQ(console.finish(), 0);
    EXPECT_EQ(console.output(), console.transcript());
}

// Each word opens the card services menu; leaving it prints nothing but the
// SIM card services prompt, and every visit lists the same three entries.
TEST_F(CardMenusTest, CardServicesOpensByNameInAnyCaseAndByNumber) {
    testsupport::MenuConsole console(CARD_MENU_DRIVER, {"simcard", unreachablePath()});
    ASSERT_TRUE(console.expect(consoletext::simCardMenu + "card_services> ")) << console.mismatch();
    for (const std::string word : {"Card_Services", "card_services", "CARD_SERVICES", "1", "1"}) {
        ASSERT_TRUE(console.type(word, consoletext::cardMenu + "card> "))
            << word << console.mismatch();
        ASSERT_TRUE(console.type("q", "card_services> ")) << word << console.mismatch();
    }
    ASSERT_TRUE(console.type("help", consoletext::simCardMenu + "card_services> "))
        << console.mismatch();
    ASSERT_TRUE(console.type("0", "")) << console.mismatch();
    EXPECT_EQ(console.finish(), 0);
    EXPECT_EQ(console.output(), console.transcript());
}

TEST_F(CardMenusTest, CardServicesWithAnArgumentOpensNothing) {
    testsupport::MenuConsole console(CARD_MENU_DRIVER, {"simcard", unreachablePath()});
    ASSERT_TRUE(console.expect(consoletext::simCardMenu + "card_services> ")) << console.mismatch();
    for (const std::string line : {"1 x", "Card_Services x", "2", "Card"}) {
        const std::string word = line.substr(0, line.find(' '));
        ASSERT_TRUE(console.type(line, invalidCommand(word) + "card_services> "))
            << line << console.mismatch();
    }
    ASSERT_TRUE(console.type("q", "")) << console.mismatch();
    EXPECT_EQ(console.finish(), 0);
    EXPECT_EQ(console.output(), console.transcript());
}

// Every exit word of the card services menu goes back to the SIM card services
// prompt; the card services menu's own commands are unknown there.
TEST_F(CardMenusTest, ExitWordsReturnToTheSimCardMenu) {
    testsupport::MenuConsole console(CARD_MENU_DRIVER, {"simcard", unreachablePath()});
    ASSERT_TRUE(console.expect(consoletext::simCardMenu + "card_services> ")) << console.mismatch();
    for (const std::string word : {"0", "exit", "q", "quit", "back"}) {
        ASSERT_TRUE(console.type("1", consoletext::cardMenu + "card> "))
            << word << console.mismatch();
        ASSERT_TRUE(console.type(word, "card_services> ")) << word << console.mismatch();
    }
    ASSERT_TRUE(
        console.type("Get_SIM_status", invalidCommand("Get_SIM_status") + "card_services> "))
        << console.mismatch();
    ASSERT_TRUE(console.type("quit", "")) << console.mismatch();
    EXPECT_EQ(console.finish(), 0);
    EXPECT_EQ(console.output(), console.transcript());
}

struct SendFailureCase {
    std::string line;
    std::string output;
};

// Without a daemon every request fails to go out: each handler reports it,
// and the card status handler still echoes its command word as typed.
TEST_F(CardMenusTest, SendFailures) {
    const SendFailureCase cases[] = {
        {"1", "Sim status response received with error\ngetCardState:1\n"},
        {"Get_SIM_status",
         "Sim status response received with error\ngetCardState:Get_SIM_status\n"},
        {"GET_SIM_STATUS",
         "Sim status response received with error\ngetCardState:GET_SIM_STATUS\n"},
        {"get_sim_status",
         "Sim status response received with error\ngetCardState:get_sim_status\n"},
        {"2 A0000000871002", "Received Failure response for imsi request\n"},
        {"get_IMSI_command x", "Received Failure response for imsi request\n"},
        {"3 B0 6F07 3F00 0 0 9 - - -", "Received Failure response for SimIo request\n"},
        {"SIM_IO_REQ c0 2fe2 3F00 0 0 15 00 1234 A000",
         "Received Failure response for SimIo request\n"},
    };
    testsupport::MenuConsole console(CARD_MENU_DRIVER, {"card", unreachablePath()});
    ASSERT_TRUE(console.expect(consoletext::cardMenu + "card> ")) << console.mismatch();
    for (const auto& c : cases) {
        ASSERT_TRUE(console.type(c.line, c.output + "card> ")) << c.line << console.mismatch();
    }
    ASSERT_TRUE(console.type("q", "")) << console.mismatch();
    EXPECT_EQ(console.finish(), 0);
    EXPECT_EQ(console.output(), console.transcript());
}

TEST_F(CardMenusTest, WrongArgumentCountsAndUnknownCommands) {
    const std::vector<std::string> lines = {
        "1 x",
        "2",
        "Get_imsi_command",
        "2 a b",
        "3 B0 6F07 3F00 0 0 9 - -",
        "Sim_Io_req B0 6F07 3F00 0 0 9 - - - -",
        "4",
        "Q",
        "HELP",
    };
    testsupport::MenuConsole console(CARD_MENU_DRIVER, {"card", unreachablePath()});
    ASSERT_TRUE(console.expect(consoletext::cardMenu + "card> ")) << console.mismatch();
    for (const auto& line : lines) {
        const std::string word = line.substr(0, line.find(' '));
        ASSERT_TRUE(console.type(line, invalidCommand(word) + "card> "))
            << line << console.mismatch();
    }
    ASSERT_TRUE(console.type("h", consoletext::cardMenu + "card> ")) << console.mismatch();
    ASSERT_TRUE(console.type("back", "")) << console.mismatch();
    EXPECT_EQ(console.finish(), 0);
    EXPECT_EQ(console.output(), console.transcript());
}

}  // namespace
