// How the answers to the card services requests are printed, on a real
// session against the test daemon.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "child_process.h"
#include "console_text.h"
#include "hostile_text.h"
#include "menu_console.h"
#include "test_daemon.h"

namespace {

using nlohmann::json;

// The daemon holds each answer back this long, so that it is printed after
// the handler's own lines and the next prompt rather than among them.
const int answerDelayMs = 250;

// Builds the daemon's scenario for one operation, keyed by its name, with the error, the delay and
// the response. For example, answer("imsi", 0, "001010123456789") gives {"imsi": {"error": 0,
// "delayMs": 250, "response": "001010123456789"}}, and the test passes its dump to the daemon.
json answer(const std::string& operation, int error, const json& response) {
    return {{operation, {{"error", error}, {"delayMs", answerDelayMs}, {"response", response}}}};
}

// An absent text becomes JSON null, not an empty string, so the daemon can send either one. The
// ImsiEmptyText and ImsiNullText cases show that the two print differently.
json jsonText(const std::optional<std::string>& text) {
    return text ? json(*text) : json(nullptr);
}

// One card application, held both as the daemon's JSON record and as the lines the console is
// expected to print for it. toJson and lines must agree field for field.
struct Application {
    int type, state, perso;
    std::optional<std::string> aid, label;
    int pin1Replaced, pin1, pin2;

    json toJson() const {
        return {{"app_type", type},
                {"app_state", state},
                {"perso_substate", perso},
                {"aid_ptr", jsonText(aid)},
                {"app_label_ptr", jsonText(label)},
                {"pin1_replaced", pin1Replaced},
                {"pin1", pin1},
                {"pin2", pin2}};
    }

    // Each field is printed under the same literal prefix. The aid and label lines appear only
    // when the text is present, so a null text gives no line at all rather than an empty value, as
    // CardStatusApplicationsWithoutTexts expects.
    std::string lines() const {
        const std::string label_ = "cardStatusInfo.applications[cnt].";
        std::string out = label_ + "app_type " + std::to_string(type) + "\n" + label_ +
                          "app_state " + std::to_string(state) + "\n" + label_ + "perso_substate " +
                          std::to_string(perso) + "\n";
        if (aid) out += label_ + "aid_ptr " + *aid + "\n";
        if (label) out += label_ + "app_label_ptr " + *label + "\n";
        return out + label_ + "pin1_replaced " + std::to_string(pin1Replaced) + "\n" + label_ +
               "pin1 " + std::to_string(pin1) + "\n" + label_ + "pin2 " + std::to_string(pin2) +
               "\n";
    }
};

// The two applications differ in every number, so a swapped, repeated or dropped entry shows up in
// the compared output.
const Application usim{2, 5, 0, "A0000000871002", "USIM", 0, 1, 2};
const Application isim{5, 1, 3, "A0000000871004", "ISIM", 1, 3, 4};

// A card status record with the given applications and count; the other
// fields are fixed and printed by cardStatusLines.
json cardStatusJson(const std::vector<Application>& applications,
                    std::optional<int> numApplications,
                    const std::optional<std::string>& atr = "3B9F96801F",
                    const std::optional<std::string>& iccid = "8901260000000000001") {
    // These fixed values must match the literal lines in cardStatusLines, so changing one means
    // changing the other.
    json status = {{"card_state", 1},
                   {"physical_slot_id", 2},
                   {"atr", jsonText(atr)},
                   {"iccid", jsonText(iccid)},
                   {"universal_pin_state", 3},
                   {"gsm_umts_subscription_app_index", 0},
                   {"cdma_subscription_app_index", -1},
                   {"ims_subscription_app_index", 7},
                   {"applications", json::array()}};
    // With no count given, the key is left out of the record. CardStatusWithErrorPrintsTheRecord
    // does this and still expects a count of 2 and both entries to be printed.
    if (numApplications) {
        status["num_applications"] = *numApplications;
    }
    for (const auto& application : applications) {
        status["applications"].push_back(application.toJson());
    }
    return status;
}

// The expected text for one card status answer. `printed` lists the entries expected on screen,
// which can differ from those sent: CardStatusCountBelowEntries sends two with a count of 1 and
// expects only usim.
std::string cardStatusLines(int error, bool withAtrAndIccid, int numApplications,
                            const std::vector<Application>& printed) {
    std::string out = "Got response for get card state " + std::to_string(error) +
                      "\n"
                      "cardStatusInfo.card_state 1\n"
                      "cardStatusInfo.physical_slot_id 2\n";
    // When either the atr or the iccid is missing, neither line is expected. The two cases that
    // leave one out also send other values ("3B9F96", "8901") that never appear in the expected
    // text.
    if (withAtrAndIccid) {
        out +=
            "cardStatusInfo.atr 3B9F96801F\n"
            "cardStatusInfo.iccid 8901260000000000001\n";
    }
    out +=
        "cardStatusInfo.universal_pin_state 3\n"
        "cardStatusInfo.gsm_umts_subscription_app_index 0\n"
        "cardStatusInfo.cdma_subscription_app_index -1\n"
        "cardStatusInfo.ims_subscription_app_index 7\n"
        "cardStatusInfo.num_applications " +
        std::to_string(numApplications) + "\n";
    for (const auto& application : printed) {
        out += application.lines();
    }
    return out;
}

// Eight applications told apart by their numbers: the record's full capacity.
std::vector<Application> fullCard() {
    // Builds entries whose every field comes from i. For i = 3 that is type 3, state 13, perso 23,
    // aid "A003", label "App3", pin1_replaced 1, pin1 3 and pin2 -3. The cases with counts -1, the
    // smallest int and 9 all expect exactly these eight entries printed.
    std::vector<Application> applications;
    for (int i = 1; i <= 8; ++i) {
        applications.push_back({i, 10 + i, 20 + i, "A00" + std::to_string(i),
                                "App" + std::to_string(i), i % 2, i, -i});
    }
    return applications;
}

// These are the lines the handler prints right after sending each request, followed by the next
// prompt. The delayed answers come after them. The spelling is what the console prints and must
// match byte for byte.
const std::string cardStatusSent =
    "Received Sim status response succesfully\ngetCardState:1\ncard> ";
const std::string imsiSent = "Received Sucess response for imsi request\ncard> ";
const std::string simIoSent = "Received Sucess response for SimIo request\ncard> ";
// The line typed at the card prompt for the SIM I/O request. The tests compare only the output
// that follows it.
const std::string simIoLine = "3 B0 6F07 3F00 0 0 9 - - -";

// Replaces only the first occurrence. If `from` is absent, find returns npos and replace throws
// std::out_of_range, so the expected text cannot silently stay unchanged.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

// Every text of the card answers from a daemon that sends control bytes,
// backslashes, bidirectional controls and ill-formed UTF-8: each is shown with
// those bytes as \xNN.
using testsupport::kControlText;
using testsupport::kControlTextShown;
// The {"hex": ...} form hands the daemon raw bytes. A JSON string cannot carry ill-formed UTF-8.
const json kIllFormed = {{"hex", testsupport::kIllFormedHex}};

// Starts from the ordinary one-application record and swaps hostile bytes into its four texts.
// Every number stays as it was, so the rest of the expected lines are the ordinary ones.
json hostileCardStatus() {
    json status = cardStatusJson({usim}, 1);
    status["atr"] = kControlText;
    status["iccid"] = kIllFormed;
    status["applications"][0]["aid_ptr"] = {{"hex", "4130FF1B5B324A"}};
    status["applications"][0]["app_label_ptr"] = kControlText;
    return status;
}

// Builds the ordinary expected text and then puts in each escaped form. The aid and label go
// through the copied Application. The atr and iccid go through replaced, which relies on each
// literal appearing once in the text.
std::string hostileCardStatusLines() {
    Application shown = usim;
    shown.aid = "A0\\xFF\\x1B[2J";
    shown.label = kControlTextShown;
    return replaced(replaced(cardStatusLines(0, true, 1, {shown}), "3B9F96801F", kControlTextShown),
                    "8901260000000000001", testsupport::kIllFormedShown);
}

// One answer test: the scenario given to the daemon, the line typed at the card prompt, and the
// exact output expected after it.
struct AnswerCase {
    std::string name;
    json scenario;
    std::string line;
    std::string output;  // after the line: the handler's lines, the prompt, the answer
};

// Makes gtest print only the case's name for a failing parameter, instead of the struct's raw
// bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

// Card status is asked for with "1". The WithError case types "Get_SIM_status" instead and expects
// that text echoed after getCardState. The expected output for the same command is the same in
// every case; only the daemon's answer changes.
const AnswerCase answerCases[] = {
    {"CardStatusNullRecord", answer("simStatus", 0, nullptr), "1",
     cardStatusSent + "Got response for get card state 0\n"},
    {"CardStatusNullRecordWithError", answer("simStatus", 5, nullptr), "Get_SIM_status",
     "Received Sim status response succesfully\ngetCardState:Get_SIM_status\ncard> "
     "Got response for get card state 5\n"},
    {"CardStatusAtrWithoutIccid", answer("simStatus", 0, cardStatusJson({}, 0, "3B9F96", {})), "1",
     cardStatusSent + cardStatusLines(0, false, 0, {})},
    {"CardStatusIccidWithoutAtr", answer("simStatus", 0, cardStatusJson({}, 0, {}, "8901")), "1",
     cardStatusSent + cardStatusLines(0, false, 0, {})},
    {"CardStatusNoApplications", answer("simStatus", 0, cardStatusJson({}, 0)), "1",
     cardStatusSent + cardStatusLines(0, true, 0, {})},
    {"CardStatusTwoApplications", answer("simStatus", 0, cardStatusJson({usim, isim}, 2)), "1",
     cardStatusSent + cardStatusLines(0, true, 2, {usim, isim})},
    {"CardStatusWithErrorPrintsTheRecord", answer("simStatus", 9, cardStatusJson({usim, isim}, {})),
     "1", cardStatusSent + cardStatusLines(9, true, 2, {usim, isim})},
    {"CardStatusApplicationsWithoutTexts",
     answer(
         "simStatus", 0,
         cardStatusJson({{2, 5, 0, {}, "USIM", 0, 1, 2}, usim, {5, 1, 3, "A004", {}, 1, 3, 4}}, 3)),
     "1",
     cardStatusSent +
         cardStatusLines(0, true, 3,
                         {{2, 5, 0, {}, "USIM", 0, 1, 2}, usim, {5, 1, 3, "A004", {}, 1, 3, 4}})},
    {"CardStatusCountBelowEntries", answer("simStatus", 0, cardStatusJson({usim, isim}, 1)), "1",
     cardStatusSent + cardStatusLines(0, true, 1, {usim})},
    {"CardStatusNegativeCountStopsAtCapacity",
     answer("simStatus", 0, cardStatusJson(fullCard(), -1)), "1",
     cardStatusSent + cardStatusLines(0, true, -1, fullCard())},
    {"CardStatusSmallestCountStopsAtCapacity",
     answer("simStatus", 0, cardStatusJson(fullCard(), -2147483647 - 1)), "1",
     cardStatusSent + cardStatusLines(0, true, -2147483647 - 1, fullCard())},
    {"CardStatusCountAboveCapacityStopsAtCapacity",
     answer("simStatus", 0, cardStatusJson(fullCard(), 9)), "1",
     cardStatusSent + cardStatusLines(0, true, 9, fullCard())},
    {"Imsi", answer("imsi", 0, "001010123456789"), "2 A0000000871002",
     imsiSent + "Got response for get imsi request : 0\nIMSI value 001010123456789\n"},
    {"ImsiEmptyText", answer("imsi", 0, ""), "2 -",
     imsiSent + "Got response for get imsi request : 0\nIMSI value \n"},
    {"ImsiNullText", answer("imsi", 0, nullptr), "2 A000",
     imsiSent + "Got response for get imsi request : 0\n"},
    {"ImsiNullTextWithError", answer("imsi", 3, nullptr), "2 A000",
     imsiSent + "Got response for get imsi request : 3\n"},
    {"SimIo", answer("simIo", 0, {{"sw1", 144}, {"sw2", 0}, {"simResponse", "abc"}}), simIoLine,
     simIoSent +
         "Got response for get simIO request : \nStatusWord1144Statusword20simresponseabc\n"},
    {"SimIoErrorIsNotShown", answer("simIo", 6, {{"sw1", 144}, {"sw2", 0}, {"simResponse", "abc"}}),
     simIoLine,
     simIoSent +
         "Got response for get simIO request : \nStatusWord1144Statusword20simresponseabc\n"},
    {"SimIoEmptyText", answer("simIo", 0, {{"sw1", -1}, {"sw2", 2147483647}, {"simResponse", ""}}),
     simIoLine,
     simIoSent +
         "Got response for get simIO request : \nStatusWord1-1Statusword22147483647simresponse\n"},
    {"SimIoNullRecord", answer("simIo", 0, nullptr), simIoLine,
     simIoSent + "Got response for get simIO request : \n"},
    {"CardStatusTextsAreTerminalSafe", answer("simStatus", 0, hostileCardStatus()), "1",
     cardStatusSent + hostileCardStatusLines()},
    {"ImsiIsTerminalSafe", answer("imsi", 0, {{"hex", "3030311B5B324A0D0A464F52474544FFE4B8"}}),
     "2 A000",
     imsiSent + "Got response for get imsi request : 0\n"
                "IMSI value 001\\x1B[2J\\x0D\\x0AFORGED\\xFF\\xE4\\xB8\n"},
    {"SimIoResponseIsTerminalSafe",
     answer("simIo", 0, {{"sw1", 144}, {"sw2", 0}, {"simResponse", kControlText}}), simIoLine,
     simIoSent + "Got response for get simIO request : \nStatusWord1144Statusword20simresponse" +
         kControlTextShown + "\n"},
};

// Each test gets its own temporary directory, so the socket named rild0 in it never collides with
// another test's.
class CardAnswersTest : public testing::TestWithParam<AnswerCase> {
  protected:
    testsupport::TempDir dir;
    std::string socketPath = dir.path() + "/rild0";
};

// The daemon is constructed first so that the console's session finds its socket. After quitting,
// the driver must exit with 0, and the full output must equal the transcript of what was expected,
// so any stray byte fails the test.
TEST_P(CardAnswersTest, PrintsTheAnswer) {
    riltest::TestDaemon daemon(socketPath, GetParam().scenario.dump());
    testsupport::MenuConsole console(CARD_MENU_DRIVER, {"card", socketPath});
    ASSERT_TRUE(console.expect(consoletext::cardMenu + "card> ")) << console.mismatch();
    ASSERT_TRUE(console.type(GetParam().line, GetParam().output)) << console.mismatch();
    ASSERT_TRUE(console.type("q", "")) << console.mismatch();
    EXPECT_EQ(console.finish(), 0);
    EXPECT_EQ(console.output(), console.transcript());
}

// Each case's name becomes the test's name, so names must be unique and valid as gtest test names.
INSTANTIATE_TEST_SUITE_P(Answers, CardAnswersTest, testing::ValuesIn(answerCases),
                         [](const testing::TestParamInfo<AnswerCase>& info) {
                             return info.param.name;
                         });

// Without a response text the status words stay on an open line that the next
// output continues: here the answer to an IMSI request sent after it and
// answered later on the same session. The open line is flushed all the same,
// so the status words show before that answer comes.
TEST_F(CardAnswersTest, SimIoWithoutTextLeavesTheLineOpen) {
    // The SIM I/O answer (250 ms) comes before the IMSI answer (750 ms). The null response text
    // leaves its status words on an unfinished line.
    riltest::TestDaemon daemon(socketPath,
                               R"({"simIo": {"delayMs": 250, "response":
                                     {"sw1": 106, "sw2": 130, "simResponse": null}},
                                   "imsi": {"delayMs": 750, "response": "001010123456789"}})");
    testsupport::MenuConsole console(CARD_MENU_DRIVER, {"card", socketPath});
    ASSERT_TRUE(console.expect(consoletext::cardMenu + "card> ")) << console.mismatch();
    ASSERT_TRUE(console.type(simIoLine, simIoSent)) << console.mismatch();
    // The expected text ends at the status words, with no newline. The match can succeed only if
    // that partial line reaches the console before the IMSI answer arrives.
    ASSERT_TRUE(console.type("2 A000", imsiSent + "Got response for get simIO request : \n"
                                                  "StatusWord1106Statusword2130"))
        << console.mismatch();
    // The IMSI answer continues the open line directly, with no newline in between.
    ASSERT_TRUE(
        console.expect("Got response for get imsi request : 0\nIMSI value 001010123456789\n"))
        << console.mismatch();
    ASSERT_TRUE(console.type("q", "")) << console.mismatch();
    EXPECT_EQ(console.finish(), 0);
    EXPECT_EQ(console.output(), console.transcript());
}

// An answer that arrives after the card services menu was left is still
// printed, at whatever prompt is then shown.
TEST_F(CardAnswersTest, AnswerAfterLeavingTheMenu) {
    // Uses the default 250 ms delay, which leaves time to quit the card menu before the answer
    // arrives.
    riltest::TestDaemon daemon(socketPath, answer("imsi", 0, "001010123456789").dump());
    testsupport::MenuConsole console(CARD_MENU_DRIVER, {"simcard", socketPath});
    ASSERT_TRUE(console.expect(consoletext::simCardMenu + "card_services> ")) << console.mismatch();
    ASSERT_TRUE(console.type("1", consoletext::cardMenu + "card> ")) << console.mismatch();
    ASSERT_TRUE(console.type("2 A000", "Received Sucess response for imsi request\ncard> "))
        << console.mismatch();
    // The first "q" goes back to the card_services prompt, and the late answer is printed after
    // that prompt.
    ASSERT_TRUE(console.type("q",
                             "card_services> Got response for get imsi request : 0\n"
                             "IMSI value 001010123456789\n"))
        << console.mismatch();
    ASSERT_TRUE(console.type("q", "")) << console.mismatch();
    EXPECT_EQ(console.finish(), 0);
    EXPECT_EQ(console.output(), console.transcript());
}

}  // namespace
