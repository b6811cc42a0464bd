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

const std::string voiceAnswer =
    "Got response for Voice Reg request: 0\n"
    "VOICE REGISTRATION:\n"
    "Registration State: RIL_REG_HOME\n"
    "Radio Access Technology: RADIO_TECH_GSM\n"
    "Roaming Indicator: 0\n"
    "Cell Identity for GSM\n"
    "MCC: 001\n"
    "MNC: 01\n"
    "LAC: 7\n"
    "Operator Short: Tst\n"
    "Operator Long: Test Net\n";
const std::string dataAnswer =
    "Got response for Data Reg request: 0\n"
    "DATA REGISTRATION:\n"
    "Registration State: RIL_REG_ROAMING\n"
    "Radio Access Technology: RADIO_TECH_LTE\n"
    "Max Data Calls: 3\n"
    "Cell Identity for LTE\n"
    "MCC: 310\n"
    "MNC: 260\n"
    "LAC: 3\n"
    "Bandwidth: 5\n"
    "Operator Short: S\n"
    "Operator Long: L\n";
const std::string radioTechAnswer =
    "Got response for voice radio tech request: 0\n"
    "Voice Radio Tech : 14\n";
const std::string operatorAnswer =
    "Got response for Operator Name request: 0\n"
    "longName : Test Network\n"
    "shortName : TestNet\n"
    "numeric : 00101\n";
const std::string cellInfoAnswer =
    "\n"
    "Successfully received information about serving/neighboring cells.\n"
    "==== Cell Info ====\n"
    "Registered: 1\n"
    "Time Stamp Type: Modem\n"
    "Time Stamp: 42\n"
    "Cell Connection Status: Primary\n"
    "=== TDSCDMA Cell Info ===\n"
    "== TDSCDMA Cell Identity ==\n"
    "MCC: 460\n"
    "MNC: 00\n"
    "Registered PLMN MCC: 460\n"
    "Registered PLMN MNC: 00\n"
    "Primary PLMN MCC: 460\n"
    "Primary PLMN MNC: 00\n"
    "LAC: 11\n"
    "Cell ID: 12\n"
    "CPID: 13\n"
    "Operator Short Name: CM\n"
    "Operator Long Name: China Mobile\n"
    "== TDSCDMA Signal Strength ==\n"
    "RSCP: 40\n"
    "\n";

json answers() {
    return json::parse(R"({
      "voiceRegStatus": {"response": {"regState": 1, "rat": 16, "roamingIndicator": 0,
        "cellIdentity": {"cellInfoType": 1, "cellIdentityGsm": {"mcc": "001", "mnc": "01",
          "lac": 7, "operatorNames": {"alphaShort": "Tst", "alphaLong": "Test Net"}}}}},
      "dataRegStatus": {"response": {"regState": 5, "rat": 14, "maxDataCalls": 3,
        "cellIdentity": {"cellInfoType": 3, "cellIdentityLte": {"mcc": "310", "mnc": "260",
          "tac": 3, "bandwidth": 5, "operatorNames": {"alphaShort": "S", "alphaLong": "L"}}}}},
      "voiceRadioTech": {"response": 14},
      "operatorName": {"response": ["Test Network", "TestNet", "00101"]},
      "cellInfo": {"response": [
        {"cellInfoType": 5, "registered": 1, "timeStampType": 2, "timeStamp": 42,
         "connectionStatus": 1,
         "tdscdma": {"cellIdentityTdscdma": {"mcc": "460", "mnc": "00",
           "registeredPlmnMcc": "460", "registeredPlmnMnc": "00", "primaryPlmnMcc": "460",
           "primaryPlmnMnc": "00", "lac": 11, "cid": 12, "cpid": 13,
           "operatorNames": {"alphaShort": "CM", "alphaLong": "China Mobile"}},
           "signalStrengthTdscdma": {"rscp": 40}}}]}
    })");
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

class OutputFloodTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!sockets.usable()) {
            GTEST_SKIP() << "needs root to create /dev/socket/tarvod, and no daemon serving there";
        }
    }

    TarvodSocketDir sockets;
};

TEST_F(OutputFloodTest, EveryAnswerAndIndicationStaysWhole) {
    // Indications of 1 to 40 records, every technology, sent at once each time
    // the console registers for them.
    const size_t counts[] = {1, 2, 3, 5, 8, 13, 21, 40, 4, 1, 17, 6};
    json scenario = answers();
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
                      {voiceAnswer, dataAnswer, radioTechAnswer, operatorAnswer, cellInfoAnswer});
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
