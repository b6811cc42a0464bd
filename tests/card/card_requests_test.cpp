// What the card services requests hand the daemon, and the typed lines that
// must send nothing at all.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "console_text.h"
#include "menu_console.h"
#include "test_daemon.h"

namespace {

using std::chrono::milliseconds;

// Each accepted SIM I/O line must print exactly this, prompt included; with every answer held back
// for 60 seconds, nothing else appears before the next prompt.
const std::string simIoSent = "Received Sucess response for SimIo request\ncard> ";

// Answers are held back far beyond the test's life, so that the output holds
// nothing but what the handlers print.
const std::string unansweredScenario = R"({"simStatus": {"delayMs": 60000},
    "imsi": {"delayMs": 60000}, "simIo": {"delayMs": 60000}})";

// Members are initialized in declaration order, so dir exists before socketPath is built from it,
// and the daemon listens there before any test starts a console.
class CardRequestsTest : public testing::Test {
  protected:
    testsupport::TempDir dir;
    std::string socketPath = dir.path() + "/rild0";
    riltest::TestDaemon daemon{socketPath, unansweredScenario};
};

// One SIM I/O line: the nine words typed after the command word, and the record the daemon must
// receive for them.
struct SimIoCase {
    std::string arguments;
    riltest::ReceivedSimIo expected;
};

// Builds the expected record with its fields in the same order as the typed words, so each case
// reads left to right like its line.
riltest::ReceivedSimIo simIo(int32_t command, int32_t fileid, const char* path, int32_t p1,
                             int32_t p2, int32_t p3, const char* data, const char* pin2,
                             const char* aidPtr) {
    riltest::ReceivedSimIo io;
    io.command = command;
    io.fileid = fileid;
    io.path = path;
    io.p1 = p1;
    io.p2 = p2;
    io.p3 = p3;
    io.data = data;
    io.pin2 = pin2;
    io.aidPtr = aidPtr;
    return io;
}

TEST_F(CardRequestsTest, SimIoRecordAsTheDaemonReceivesIt) {
    // Command and fileid are read as hexadecimal with an optional 0x and sign, the rest as
    // decimal, and parsing stops at the first foreign character: B0zz gives 176, 3x gives 3, +007
    // gives 7, and 0x10 as p3 gives 0 because decimal reading ends at the x. 7FFFFFFF and
    // -80000000 are the int32 limits and still pass.
    const SimIoCase cases[] = {
        {"B0 6F07 3F00 0 0 9 00 1234 A0000000871002",
         simIo(176, 0x6F07, "3F00", 0, 0, 9, "00", "1234", "A0000000871002")},
        {"b0 6f07 3F00 0 0 9 - - -", simIo(176, 0x6F07, "3F00", 0, 0, 9, "-", "-", "-")},
        {"0xB0 0X6F07 3F00 0 0 9 - - -", simIo(176, 0x6F07, "3F00", 0, 0, 9, "-", "-", "-")},
        {"7FFFFFFF 7fffffff p 0 0 0 d q a",
         simIo(2147483647, 2147483647, "p", 0, 0, 0, "d", "q", "a")},
        {"-80000000 +c0 p 0 0 0 d q a", simIo(INT32_MIN, 0xC0, "p", 0, 0, 0, "d", "q", "a")},
        {"B0zz 6F07;x p -5 3x +007 d q a", simIo(176, 0x6F07, "p", -5, 3, 7, "d", "q", "a")},
        {"A4 0 p 2147483647 -2147483648 0x10 d q a",
         simIo(0xA4, 0, "p", 2147483647, INT32_MIN, 0, "d", "q", "a")},
        // Texts go out exactly as typed, whatever they hold.
        {"C0 2FE2 3F00/7F10 1 2 3 0xZZ%s \"pin\" a\xc3\xa9"
         "b",
         simIo(0xC0, 0x2FE2, "3F00/7F10", 1, 2, 3, "0xZZ%s", "\"pin\"",
               "a\xc3\xa9"
               "b")},
    };
    testsupport::MenuConsole console(CARD_MENU_DRIVER, {"card", socketPath});
    ASSERT_TRUE(console.expect(consoletext::cardMenu + "card> ")) << console.mismatch();
    // Each line must print its full success text before the next is typed, so the requests go out
    // one at a time in case order.
    for (const auto& c : cases) {
        ASSERT_TRUE(console.type("Sim_Io_req " + c.arguments, simIoSent))
            << c.arguments << console.mismatch();
    }
    // The printed text does not prove that the daemon has recorded the request, so the test first
    // waits up to ten seconds for the count.
    ASSERT_TRUE(daemon.waitForRequestCount(std::size(cases), milliseconds(10000)));
    const std::vector<riltest::ReceivedSimIo> received = daemon.simIoRequests();
    ASSERT_EQ(received.size(), std::size(cases));
    // Requests are compared by index, which relies on the daemon keeping them in arrival order.
    for (size_t i = 0; i < received.size(); ++i) {
        const auto& want = cases[i].expected;
        const auto& got = received[i];
        SCOPED_TRACE(cases[i].arguments);
        EXPECT_EQ(got.command, want.command);
        EXPECT_EQ(got.fileid, want.fileid);
        EXPECT_EQ(got.path, want.path);
        EXPECT_EQ(got.p1, want.p1);
        EXPECT_EQ(got.p2, want.p2);
        EXPECT_EQ(got.p3, want.p3);
        EXPECT_EQ(got.data, want.data);
        EXPECT_EQ(got.pin2, want.pin2);
        EXPECT_EQ(got.aidPtr, want.aidPtr);
    }
    ASSERT_TRUE(console.type("q", "")) << console.mismatch();
    EXPECT_EQ(console.finish(), 0);
    EXPECT_EQ(console.output(), console.transcript());
}

struct RejectedCase {
    std::string arguments;
    std::string message;
};

// A numeric word that std::stoi refuses is named with its argument and sends
// nothing; only the first bad word counts. The closing request shows that
// none of the lines before it reached the daemon.
TEST_F(CardRequestsTest, RejectedNumbersSendNothing) {
    // Each line is rejected at its first bad word. A word can be bad through having no digits (zz,
    // -, +, --), through a prefix that is not 0x (x1, x5), or through a value outside int32:
    // 80000000 as hex is 2147483648, and FFFFFFFF and 100000000 are larger still. Later bad words,
    // such as yy or worse, are never named.
    const RejectedCase cases[] = {
        {"zz 6F07 p 0 0 0 d q a", "command(Hexvalue): zz"},
        {"- 6F07 p 0 0 0 d q a", "command(Hexvalue): -"},
        {"x1 6F07 p 0 0 0 d q a", "command(Hexvalue): x1"},
        {"80000000 6F07 p 0 0 0 d q a", "command(Hexvalue): 80000000"},
        {"-80000001 6F07 p 0 0 0 d q a", "command(Hexvalue): -80000001"},
        {"FFFFFFFF 6F07 p 0 0 0 d q a", "command(Hexvalue): FFFFFFFF"},
        {"B0 G1 p 0 0 0 d q a", "fileid(Hexvalue): G1"},
        {"B0 100000000 p 0 0 0 d q a", "fileid(Hexvalue): 100000000"},
        {"B0 6F07 p + 0 0 d q a", "p1: +"},
        {"B0 6F07 p x5 0 0 d q a", "p1: x5"},
        {"B0 6F07 p 2147483648 0 0 d q a", "p1: 2147483648"},
        {"B0 6F07 p 0 -2147483649 0 d q a", "p2: -2147483649"},
        {"B0 6F07 p 0 0 99999999999 d q a", "p3: 99999999999"},
        {"B0 6F07 p 0 0 -- d q a", "p3: --"},
        {"zz yy p q r s d q a", "command(Hexvalue): zz"},
        {"B0 6F07 p 1 bad worse d q a", "p2: bad"},
    };
    testsupport::MenuConsole console(CARD_MENU_DRIVER, {"card", socketPath});
    ASSERT_TRUE(console.expect(consoletext::cardMenu + "card> ")) << console.mismatch();
    for (const auto& c : cases) {
        // The refusal reads "Invalid value for " plus the field label, a colon and the word as
        // typed.
        ASSERT_TRUE(console.type("3 " + c.arguments, "Invalid value for " + c.message + "\ncard> "))
            << c.arguments << console.mismatch();
    }
    // A valid line closes the run; if it is the only request received, with p1 equal to 1, none of
    // the sixteen rejected lines sent anything.
    ASSERT_TRUE(console.type("3 B0 6F07 p 1 2 3 d q a", simIoSent)) << console.mismatch();
    ASSERT_TRUE(daemon.waitForRequestCount(1, milliseconds(10000)));
    const auto received = daemon.simIoRequests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].p1, 1);
    // The daemon's total count stays at 1 as well.
    EXPECT_EQ(daemon.requestCount(), 1u);
    ASSERT_TRUE(console.type("q", "")) << console.mismatch();
    EXPECT_EQ(console.finish(), 0);
    EXPECT_EQ(console.output(), console.transcript());
}

// Only lines with exactly the right number of words reach a handler; the IMSI
// request hands its one word over unchanged as the AID.
TEST_F(CardRequestsTest, ArgumentCountsAndImsiAid) {
    // Get_imsi_command needs exactly one word after it and Sim_Io_req exactly nine; Get_SIM_status
    // takes none, so 1 x is refused too. Each refusal names only the first word.
    const std::vector<std::string> refused = {
        "2",
        "Get_imsi_command",
        "2 A000 B000",
        "3 B0 6F07 p 0 0 0 d q",
        "Sim_Io_req B0 6F07 p 0 0 0 d q",
        "3 B0 6F07 p 0 0 0 d q a extra",
        "sim_io_req B0 6F07 p 0 0 0 d q a extra",
        "1 x",
    };
    testsupport::MenuConsole console(CARD_MENU_DRIVER, {"card", socketPath});
    ASSERT_TRUE(console.expect(consoletext::cardMenu + "card> ")) << console.mismatch();
    for (const auto& line : refused) {
        ASSERT_TRUE(console.type(
            line, consoletext::invalidCommand(line.substr(0, line.find(' '))) + "card> "))
            << line << console.mismatch();
    }
    const std::string imsiSent = "Received Sucess response for imsi request\ncard> ";
    ASSERT_TRUE(console.type("2 A0000000871002", imsiSent)) << console.mismatch();
    ASSERT_TRUE(console.type("GET_IMSI_COMMAND -", imsiSent)) << console.mismatch();
    ASSERT_TRUE(daemon.waitForRequestCount(2, milliseconds(10000)));
    // The dash arrives as a present text, not as an absent AID.
    const std::vector<std::optional<std::string>> aids = {"A0000000871002", "-"};
    EXPECT_EQ(daemon.imsiAids(), aids);
    // Two requests in total confirm that none of the refused lines reached the daemon.
    EXPECT_EQ(daemon.requestCount(), 2u);
    ASSERT_TRUE(console.type("q", "")) << console.mismatch();
    EXPECT_EQ(console.finish(), 0);
    EXPECT_EQ(console.output(), console.transcript());
}

}  // namespace
