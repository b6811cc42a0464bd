// The console's two writers, the console thread and the session's reader
// thread, share standard output. Under a flood of indications and answers,
// every answer and indication must still come out as one unbroken stretch that
// starts a line of its own (or follows a prompt that waits for input), every
// menu as one unbroken stretch too, and the console thread's own text must read
// as if the callbacks were not there.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "child_process.h"
#include "console_text.h"
#include "sample_session.h"
#include "tarvod_socket_dir.h"
#include "test_daemon.h"

namespace {

using nlohmann::json;

struct Plmn {
    int type;
    const char* member;
    const char* identity;
    const char* mcc;
    const char* mnc;
};

// Every technology; CDMA has no PLMN codes to summarise.
const Plmn technologies[] = {
    {1, "gsm", "cellIdentityGsm", "001", "01"},
    {2, "cdma", "cellIdentityCdma", "", ""},
    {3, "lte", "cellIdentityLte", "310", "260"},
    {4, "wcdma", "cellIdentityWcdma", "234", "15"},
    {5, "tdscdma", "cellIdentityTdscdma", "460", "00"},
    {6, "nr", "cellIdentityNr", "3101", "410"},
};

struct Indication {
    json scenario;
    std::string text;
};

// An indication of count records, technologies taken in turn from first.
Indication cellInfoIndication(size_t count, size_t first) {
    Indication indication{{{"type", "cellInfo"}, {"records", json::array()}},
                          "Received cell info indication\n" + std::to_string(count) +
                              " elements in the cell info array.\n"};
    for (size_t i = 0; i < count; ++i) {
        const Plmn& t = technologies[(first + i) % std::size(technologies)];
        const int registered = static_cast<int>(i % 2);
        json identity = json::object();
        if (t.type != 2) identity = {{"mcc", t.mcc}, {"mnc", t.mnc}};
        indication.scenario["records"].push_back({{"cellInfoType", t.type},
                                                  {"registered", registered},
                                                  {t.member, {{t.identity, identity}}}});
        indication.text += "cellInfoType: " + std::to_string(t.type) +
                           " registered: " + std::to_string(registered) + " mcc: " + t.mcc +
                           " mnc: " + t.mnc + "\n";
    }
    return indication;
}

// The sample session's answers, given at once.
json answersAtOnce() {
    json scenario = json::parse(sample::sessionScenario);
    for (auto& operation : scenario.items()) {
        if (operation.value().is_object()) operation.value().erase("delayMs");
    }
    return scenario;
}

const std::vector<std::string> prompts = {"ril> ", "phone> ", "card_services> ", "card> "};

// True when a block found at `at` starts where the console thread's text
// allows it: at the start of a line (which is also right after the block
// before it, since every block here ends its last line), or right after a
// prompt, while the console waits for input.
bool startsCleanly(const std::string& output, size_t at) {
    if (at == 0 || output[at - 1] == '\n') return true;
    return std::any_of(prompts.begin(), prompts.end(), [&](const std::string& prompt) {
        return at >= prompt.size() &&
               output.compare(at - prompt.size(), prompt.size(), prompt) == 0;
    });
}

// Takes each expected block out of output as often as it is expected, longest
// first, so that no block is found inside a longer one. Returns false, with
// what went wrong, when a block is not there as one stretch often enough, or
// stands inside a line of the console thread.
bool takeOut(std::string& output, const std::vector<std::string>& blocks, std::string& fault) {
    std::map<std::string, size_t> expected;
    for (const auto& block : blocks) ++expected[block];
    std::vector<std::pair<std::string, size_t>> longestFirst(expected.begin(), expected.end());
    std::stable_sort(longestFirst.begin(), longestFirst.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    for (const auto& [block, count] : longestFirst) {
        std::string rest;
        rest.reserve(output.size());
        size_t from = 0;
        for (size_t taken = 0; taken < count; ++taken) {
            size_t at = output.find(block, from);
            if (at == std::string::npos) {
                fault = "found whole " + std::to_string(taken) + " of " + std::to_string(count) +
                        " times:\n" + block;
                return false;
            }
            if (!startsCleanly(output, at)) {
                size_t lineStart = output.rfind('\n', at - 1);
                lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
                fault = "inside a line that begins \"" + output.substr(lineStart, at - lineStart) +
                        "\":\n" + block;
                return false;
            }
            rest.append(output, from, at - from);
            from = at + block.size();
        }
        rest.append(output, from, std::string::npos);
        output.swap(rest);
    }
    return true;
}

size_t occurrences(const std::string& text, const std::string& of) {
    size_t n = 0;
    for (size_t at = text.find(of); at != std::string::npos; at = text.find(of, at + of.size())) {
        ++n;
    }
    return n;
}

// Every menu listing as displayMenu prints it, banner to closing rule. A menu
// split by a block between two of its lines is no longer one stretch of the
// raw output, though taking the block out would join it up again.
std::vector<std::string> wholeMenus() {
    const std::string& phone = consoletext::phoneMenu;
    return {consoletext::topMenu, phone.substr(phone.find(consoletext::rule)),
            consoletext::simCardMenu, consoletext::cardMenu};
}

// One flood: what the daemon answers, what the operator types, what the
// console thread prints of its own, and the blocks that the session's thread
// prints meanwhile.
struct Flood {
    json scenario;
    std::string script;
    std::string transcript;
    std::vector<std::string> blocks;
    // Texts that open the last blocks to arrive, with how often each comes:
    // once all have, the console may leave without cutting anything off.
    std::vector<std::pair<std::string, size_t>> arrivals;
    std::string leave;
    std::string transcriptOfLeaving;
};

// The phone menus redrawn and requests sent again and again, while the
// indications of every registration pour in: 36 cell-information indications
// of 1 to 40 records, every technology, sent at once each time, then a dozen
// voice network state indications.
Flood phoneFlood() {
    Flood flood;
    const size_t rounds = 100;
    const size_t counts[] = {1, 2, 3, 5, 8, 13, 21, 40, 4, 1, 17, 6};
    flood.scenario = answersAtOnce();
    flood.scenario["indications"] = json::array();
    std::vector<std::string> indicationTexts;
    for (size_t i = 0; i < 36; ++i) {
        Indication indication = cellInfoIndication(counts[i % std::size(counts)], i);
        flood.scenario["indications"].push_back(indication.scenario);
        indicationTexts.push_back(indication.text);
    }
    // Then a trickle, a little apart, that goes on while the menus are redrawn.
    const size_t trickle = 12;
    const std::string voiceIndication = "Received VoiceNetworkStateIndication\n";
    for (size_t i = 0; i < trickle; ++i) {
        flood.scenario["indications"].push_back({{"type", "voiceNetworkState"}, {"delayMs", 1}});
        indicationTexts.push_back(voiceIndication);
    }

    const std::string listing =
        consoletext::phoneMenu.substr(consoletext::phoneMenu.find(consoletext::rule));
    flood.script = "1\n";
    flood.transcript = "Connecting to RIL instance 0.\n" + consoletext::topMenu + "ril> " +
                       consoletext::phoneMenu + "phone> ";
    for (size_t round = 0; round < rounds; ++round) {
        flood.script += "5\nh\n1\n?\n2\nhelp\n3\nh\n4\n6\nh\n";
        flood.transcript += "phone> " + listing + "phone> " + "getVoiceRegistration:1\nphone> " +
                            listing + "phone> " + "getDataRegistration:2\nphone> " + listing +
                            "phone> " + "requestVoiceRadioTech:3\nphone> " + listing + "phone> " +
                            "requestOperatorName:4\nphone> " + "phone> " + listing + "phone> ";
        flood.blocks.insert(flood.blocks.end(), indicationTexts.begin(), indicationTexts.end());
        flood.blocks.insert(flood.blocks.end(),
                            {sample::voiceAnswer, sample::dataAnswer, sample::radioTechAnswer,
                             sample::operatorAnswer, sample::cellInfoAnswer});
    }
    flood.arrivals = {{voiceIndication, rounds * trickle},
                      {"Successfully received", rounds},
                      {"Got response for Operator Name", rounds}};
    flood.leave = "q\nq\n";
    flood.transcriptOfLeaving = consoletext::topMenu + "ril> ";
    return flood;
}

// The card menus redrawn and their three requests sent again and again; the
// card status, with a full card of eight applications, is the longest answer.
// Indications registered in the phone menu beforehand keep coming, a little
// apart, while the card menus are in use.
Flood cardFlood() {
    Flood flood;
    const size_t rounds = 100;
    flood.scenario = answersAtOnce();
    flood.scenario["indications"] = json::array();
    const size_t indications = 100;
    const std::string indicationText = "Received VoiceNetworkStateIndication\n";
    for (size_t i = 0; i < indications; ++i) {
        flood.scenario["indications"].push_back({{"type", "voiceNetworkState"}, {"delayMs", 1}});
        flood.blocks.push_back(indicationText);
    }
    // The sample card's one application, eight times over.
    json& applications = flood.scenario["simStatus"]["response"]["applications"];
    applications =
        json::array({applications[0], applications[0], applications[0], applications[0],
                     applications[0], applications[0], applications[0], applications[0]});
    const std::string& sampleAnswer = sample::cardStatusAnswer;
    const std::string countLine = "cardStatusInfo.num_applications 1\n";
    const size_t countAt = sampleAnswer.find(countLine);
    const std::string application = sampleAnswer.substr(countAt + countLine.size());
    std::string answer = sampleAnswer.substr(0, countAt) + "cardStatusInfo.num_applications 8\n";
    for (int i = 0; i < 8; ++i) answer += application;

    const std::string card = consoletext::cardMenu + "card> ";
    flood.script = "1\n5\nq\n2\n1\n";
    flood.transcript = "Connecting to RIL instance 0.\n" + consoletext::topMenu + "ril> " +
                       consoletext::phoneMenu + "phone> phone> " + consoletext::topMenu + "ril> " +
                       consoletext::simCardMenu + "card_services> " + card;
    for (size_t round = 0; round < rounds; ++round) {
        flood.script +=
            "1\nh\n2 A0000000871002\n?\n3 B0 6F07 3F007FFF 0 0 9 00 0000 A0000000871002\nhelp\n";
        flood.transcript += "Received Sim status response succesfully\ngetCardState:1\ncard> " +
                            card + "Received Sucess response for imsi request\ncard> " + card +
                            "Received Sucess response for SimIo request\ncard> " + card;
        flood.blocks.insert(flood.blocks.end(), {answer, sample::imsiAnswer, sample::simIoAnswer});
    }
    flood.arrivals = {{indicationText, indications},
                      {"Got response for get card state", rounds},
                      {"Got response for get imsi request", rounds},
                      {"Got response for get simIO request", rounds}};
    flood.leave = "q\nq\nq\n";
    flood.transcriptOfLeaving = "card_services> " + consoletext::topMenu + "ril> ";
    return flood;
}

struct FloodRow {
    const char* name;
    Flood (*make)();
};

void PrintTo(const FloodRow& row, std::ostream* os) {
    *os << row.name;
}

class OutputFloodTest : public TarvodTest, public ::testing::WithParamInterface<FloodRow> {};

TEST_P(OutputFloodTest, EveryAnswerAndIndicationStaysWholeOnLinesOfItsOwn) {
    const Flood flood = GetParam().make();
    riltest::TestDaemon daemon(TarvodSocketDir::socketPath(0), flood.scenario.dump());
    testsupport::ChildProcess console(RIL_CONSOLE, {});
    console.write(flood.script);

    // Leave only once every block has arrived, so that nothing still on its
    // way is cut off.
    ASSERT_TRUE(console.waitUntil(
        [&](const std::string& output) {
            return std::all_of(flood.arrivals.begin(), flood.arrivals.end(),
                               [&](const auto& arrival) {
                                   return occurrences(output, arrival.first) == arrival.second;
                               });
        },
        std::chrono::seconds(60)))
        << console.output();
    console.write(flood.leave);
    ASSERT_EQ(console.wait(std::chrono::seconds(20)), 0);

    const std::string expected = flood.transcript + flood.transcriptOfLeaving;
    std::string output = consoletext::withElapsedTimeMasked(console.output());
    for (const std::string& menu : wholeMenus()) {
        EXPECT_EQ(occurrences(output, menu), occurrences(expected, menu))
            << "times whole in the output and in the transcript:\n"
            << menu;
    }
    std::string fault;
    ASSERT_TRUE(takeOut(output, flood.blocks, fault)) << fault;
    EXPECT_EQ(output, expected);
}

INSTANTIATE_TEST_SUITE_P(Menus, OutputFloodTest,
                         ::testing::Values(FloodRow{"PhoneMenus", phoneFlood},
                                           FloodRow{"CardMenus", cardFlood}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
