// The console's two writers, the console thread and the session's reader
// thread, share standard output. Under a flood of indications and answers,
// every answer and indication must still come out as one unbroken stretch,
// and the console thread's own text must read as if the callbacks were not
// there.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>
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

// Takes one occurrence of each expected block out of output. Blocks are taken
// longest first, so that no block is found inside a longer one. Returns false,
// with what was missing, when a block is not there as one stretch.
bool takeOut(std::string& output, std::vector<std::string> blocks, std::string& missing) {
    std::stable_sort(blocks.begin(), blocks.end(), [](const std::string& a, const std::string& b) {
        return a.size() > b.size();
    });
    for (const auto& block : blocks) {
        size_t at = output.find(block);
        if (at == std::string::npos) {
            missing = block;
            return false;
        }
        output.erase(at, block.size());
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

using OutputFloodTest = TarvodTest;

TEST_F(OutputFloodTest, EveryAnswerAndIndicationStaysWhole) {
    // Indications of 1 to 40 records, every technology, sent at once each time
    // the console registers for them.
    const size_t counts[] = {1, 2, 3, 5, 8, 13, 21, 40, 4, 1, 17, 6};
    json scenario = answersAtOnce();
    scenario["indications"] = json::array();
    std::vector<std::string> indicationTexts;
    for (size_t i = 0; i < 36; ++i) {
        Indication indication = cellInfoIndication(counts[i % std::size(counts)], i);
        scenario["indications"].push_back(indication.scenario);
        indicationTexts.push_back(indication.text);
    }
    scenario["indications"].push_back({{"type", "voiceNetworkState"}});
    indicationTexts.push_back("Received VoiceNetworkStateIndication\n");

    riltest::TestDaemon daemon(TarvodSocketDir::socketPath(0), scenario.dump());
    testsupport::ChildProcess console(RIL_CONSOLE, {});

    // Menus redrawn and requests sent again and again while the indications
    // of every registration pour in.
    const size_t rounds = 25;
    const std::string phoneListing =
        consoletext::phoneMenu.substr(consoletext::phoneMenu.find(consoletext::rule));
    std::string script = "1\n";
    std::string transcript = "Connecting to RIL instance 0.\n" + consoletext::topMenu + "ril> " +
                             consoletext::phoneMenu + "phone> ";
    std::vector<std::string> blocks;
    for (size_t round = 0; round < rounds; ++round) {
        script += "5\nh\n1\n?\n2\nhelp\n3\nh\n4\n6\nh\n";
        transcript += "phone> " + phoneListing + "phone> " + "getVoiceRegistration:1\nphone> " +
                      phoneListing + "phone> " + "getDataRegistration:2\nphone> " + phoneListing +
                      "phone> " + "requestVoiceRadioTech:3\nphone> " + phoneListing + "phone> " +
                      "requestOperatorName:4\nphone> " + "phone> " + phoneListing + "phone> ";
        blocks.insert(blocks.end(), indicationTexts.begin(), indicationTexts.end());
        blocks.insert(blocks.end(),
                      {sample::voiceAnswer, sample::dataAnswer, sample::radioTechAnswer,
                       sample::operatorAnswer, sample::cellInfoAnswer});
    }
    console.write(script);

    // Every block has arrived when the last indication of the last
    // registration and the last answer have; only then leave, so that nothing
    // still on its way is cut off.
    const std::string lastIndication = "Received VoiceNetworkStateIndication\n";
    ASSERT_TRUE(console.waitUntil(
        [&](const std::string& output) {
            return occurrences(output, lastIndication) == rounds &&
                   occurrences(output, "Successfully received") == rounds &&
                   occurrences(output, "Got response for Operator Name") == rounds;
        },
        std::chrono::seconds(60)))
        << console.output();
    console.write("q\nq\n");
    transcript += consoletext::topMenu + "ril> ";
    ASSERT_EQ(console.wait(std::chrono::seconds(20)), 0);

    std::string output = console.output();
    std::string missing;
    ASSERT_TRUE(takeOut(output, blocks, missing)) << "not found whole:\n" << missing;
    EXPECT_EQ(consoletext::withElapsedTimeMasked(output), transcript);
}

}  // namespace
