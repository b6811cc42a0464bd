// The phone menu against the test daemon: each case is one scenario, one typed
// command and the whole output of the run, byte for byte.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "hostile_text.h"
#include "phone_test_support.h"
#include "test_daemon.h"

namespace {

using nlohmann::json;
using namespace nlohmann::literals;
using phonetest::kPhonePrompt;
using testsupport::MenuConsole;
using testsupport::RacingPrompt;

// The prompt races the answers from the session's thread, but a command's
// echo line is written before its request goes out and so stays first.
RacingPrompt racingPrompt(const std::string& line, const std::string& output) {
    // Example: line "1" with output "getVoiceRegistration:1\n..." gives firstLineEnd 23; ":1\n"
    // matches at offset 20, so the offset returned is 23. Output with no newline makes find return
    // npos, and npos + 1 wraps to 0, which fails the size test. The result is then 0, as it is
    // when the first line is not the echo.
    const std::string echoEnd = ":" + line + "\n";
    const size_t firstLineEnd = output.find('\n') + 1;
    const bool echoed = firstLineEnd >= echoEnd.size() &&
                        output.compare(firstLineEnd - echoEnd.size(), echoEnd.size(), echoEnd) == 0;
    return RacingPrompt{kPhonePrompt, echoed ? firstLineEnd : 0};
}

// A GSM identity has a summary line for each of its shown fields; an NR
// identity has no summary beyond its header.
const json kGsmIdentity =
    R"({"cellInfoType": 1, "cellIdentityGsm": {"mcc": "234", "mnc": "15", "lac": -7, "cid": 99,
        "arfcn": 5, "bsic": 63,
        "operatorNames": {"alphaShort": "Voda", "alphaLong": "Vodafone UK"}}})"_json;
// The identity also sets cid, arfcn and bsic, but none of them gets a summary line.
const std::string kGsmSummary =
    "Cell Identity for GSM\nMCC: 234\nMNC: 15\nLAC: -7\nOperator Short: Voda\n"
    "Operator Long: Vodafone UK\n";
const json kNrIdentity =
    R"({"cellInfoType": 6, "cellIdentityNr": {"mcc": "310", "mnc": "260", "nci": 5, "pci": 1,
        "operatorNames": {"alphaShort": "N", "alphaLong": "NR"}}})"_json;
// Type 6 is printed as NONE, and the NR identity's codes and names are not shown.
const std::string kNrSummary = "Cell Identity for NONE\n";

// A WCDMA record and the text of the full record printer for it, followed by
// the response's own line end.
const json kWcdmaRecord =
    R"({"cellInfoType": 4, "registered": 1, "timeStampType": 2, "timeStamp": 123,
        "connectionStatus": 1, "wcdma": {"cellIdentityWcdma": {"mcc": "234", "mnc": "15",
        "lac": 7, "cid": 99, "psc": 300, "uarfcn": 10700,
        "operatorNames": {"alphaShort": "Voda", "alphaLong": "Vodafone UK"}}}})"_json;
// The registered and primary PLMN fields, absent from the record, print with nothing after the
// colon. Time stamp type 2 prints as Modem and connection status 1 as Primary.
const std::string kWcdmaRecordText =
    "==== Cell Info ====\nRegistered: 1\nTime Stamp Type: Modem\nTime Stamp: 123\n"
    "Cell Connection Status: Primary\n=== WCDMA Cell Info ===\n== WCDMA Cell Identity ==\n"
    "MCC: 234\nMNC: 15\nRegistered PLMN MCC: \nRegistered PLMN MNC: \nPrimary PLMN MCC: \n"
    "Primary PLMN MNC: \nLAC: 7\nCell ID: 99\nPSC: 300\nU-ARFCN: 10700\n"
    "Operator Short Name: Voda\nOperator Long Name: Vodafone UK\n\n\n";

// A record of a type without a union member: the five common lines only. The
// union is filled all the same, so that reading it would show.
json bareRecord(int type, int registered) {
    // The time stamp is the largest 64-bit unsigned value, so a signed or narrowed read would
    // print something else. Type 9 prints as Unknown and connection status 2 as Secondary.
    json record = R"({"timeStampType": 9, "timeStamp": 18446744073709551615, "connectionStatus": 2,
                      "gsm": {"cellIdentityGsm": {"mcc": "999", "mnc": "99"}}})"_json;
    record["cellInfoType"] = type;
    record["registered"] = registered;
    return record;
}
std::string bareRecordText(int registered) {
    return "==== Cell Info ====\nRegistered: " + std::to_string(registered) +
           "\nTime Stamp Type: Unknown\nTime Stamp: 18446744073709551615\n"
           "Cell Connection Status: Secondary\n\n";
}

// One scenario for the test daemon, the line typed at the phone prompt and the exact text expected
// for it.
struct AnswerCase {
    std::string name;
    json scenario;
    std::string line;
    std::string output;  // everything after the typed line, up to the next prompt
};

// Each case gets a fresh temporary directory, daemon and driver process, so no state passes
// between cases. The final output must be the opened menu, the case's text and one prompt, with
// the prompt counted once wherever it raced into the answer.
void runCase(const AnswerCase& c) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    riltest::TestDaemon daemon(dir.path() + "/rild0", c.scenario.dump());
    MenuConsole console(PHONE_MENU_DRIVER, {daemon.socketPath()});
    ASSERT_TRUE(console.expect(phonetest::openedMenu())) << console.mismatch();
    EXPECT_TRUE(console.type(c.line, c.output, racingPrompt(c.line, c.output)))
        << console.mismatch();
    // quit returns the driver's exit status, which must be 0.
    EXPECT_EQ(console.quit(), 0);
    EXPECT_EQ(console.output(), phonetest::openedMenu() + c.output + kPhonePrompt);
}

json voiceReg(int error, const json& response) {
    return {{"voiceRegStatus", {{"error", error}, {"response", response}}}};
}

// Codes 0, 2 and -1 each print the same response text: the code is shown but does not choose what
// follows. State 6 is not a listed state and prints as NONE; rat 16 prints as GSM and 14 as LTE.
TEST(PhoneMenuAnswersTest, VoiceRegistrationShowsTheCodeAndNeverTestsIt) {
    const json homeOnGsm = {
        {"regState", 1}, {"rat", 16}, {"roamingIndicator", 0}, {"cellIdentity", kGsmIdentity}};
    const std::string homeOnGsmText =
        "VOICE REGISTRATION:\nRegistration State: RIL_REG_HOME\n"
        "Radio Access Technology: RADIO_TECH_GSM\nRoaming Indicator: 0\n" +
        kGsmSummary;
    const AnswerCase cases[] = {
        {"code 0", voiceReg(0, homeOnGsm), "1",
         "getVoiceRegistration:1\nGot response for Voice Reg request: 0\n" + homeOnGsmText},
        {"code 2", voiceReg(2, homeOnGsm), "get_voice_registration_state",
         "getVoiceRegistration:get_voice_registration_state\n"
         "Got response for Voice Reg request: 2\n" +
             homeOnGsmText},
        {"code -1, unlisted state, LTE, NR identity",
         voiceReg(-1, {{"regState", 6},
                       {"rat", 14},
                       {"roamingIndicator", -3},
                       {"cellIdentity", kNrIdentity}}),
         "1",
         "getVoiceRegistration:1\nGot response for Voice Reg request: -1\n"
         "VOICE REGISTRATION:\nRegistration State: NONE\n"
         "Radio Access Technology: RADIO_TECH_LTE\nRoaming Indicator: -3\n" +
             kNrSummary},
    };
    for (const auto& c : cases) runCase(c);
}

// flags: the response's one-byte fields.
json dataReg(int error, json flags, const json& identity) {
    // update overwrites these four keys, so a caller's flags cannot change state, technology, call
    // count or identity. State 5 prints as RIL_REG_ROAMING.
    flags.update({{"regState", 5}, {"rat", 14}, {"maxDataCalls", 4}, {"cellIdentity", identity}});
    return {{"dataRegStatus", {{"error", error}, {"response", flags}}}};
}

// The VoPS line and the NR block each show only when their valid flag is set,
// whatever the flags they guard hold; truth values are 1 or 0.
TEST(PhoneMenuAnswersTest, DataRegistrationShowsTheBlocksThatAreValid) {
    const std::string head =
        "DATA REGISTRATION:\nRegistration State: RIL_REG_ROAMING\n"
        "Radio Access Technology: RADIO_TECH_LTE\nMax Data Calls: 4\n";
    // Any nonzero flag prints as 1: lteVopsSupported 2 shows "Supported: 1", and valid flags of 7
    // and 255 count as set. The mixed-case command names pick the same command as "2".
    const AnswerCase cases[] = {
        {"neither",
         dataReg(0, R"({"lteVopsInfoValid": 0, "lteVopsSupported": 1, "emcBearerSupported": 1,
                       "nrIndicatorsValid": 0, "endcAvailable": 1,
                       "plmnInfoListR15Available": 1})"_json,
                 kGsmIdentity),
         "2", "getDataRegistration:2\nGot response for Data Reg request: 0\n" + head + kGsmSummary},
        {"VoPS only",
         dataReg(0, R"({"lteVopsInfoValid": 1, "lteVopsSupported": 2, "emcBearerSupported": 0,
                       "nrIndicatorsValid": 0, "endcAvailable": 1})"_json,
                 kGsmIdentity),
         "Get_Data_Registration_State",
         "getDataRegistration:Get_Data_Registration_State\n"
         "Got response for Data Reg request: 0\n" +
             head + "LTE VoPS: Supported: 1 and EMC Bearer Supported 0\n" + kGsmSummary},
        {"NR only",
         dataReg(2, R"({"lteVopsInfoValid": 0, "lteVopsSupported": 1, "nrIndicatorsValid": 7,
                       "endcAvailable": 0, "plmnInfoListR15Available": 255})"_json,
                 kGsmIdentity),
         "2",
         "getDataRegistration:2\nGot response for Data Reg request: 2\n" + head +
             "NR Indicators: \nEndc Available: 0\nPLMN Info List R15 Available: 1\n" + kGsmSummary},
        {"both, NR identity",
         dataReg(-1, R"({"lteVopsInfoValid": 255, "lteVopsSupported": 0, "emcBearerSupported": 9,
                        "nrIndicatorsValid": 1, "endcAvailable": 1,
                        "plmnInfoListR15Available": 0})"_json,
                 kNrIdentity),
         "2",
         "getDataRegistration:2\nGot response for Data Reg request: -1\n" + head +
             "LTE VoPS: Supported: 0 and EMC Bearer Supported 1\n"
             "NR Indicators: \nEndc Available: 1\nPLMN Info List R15 Available: 0\n" +
             kNrSummary},
    };
    for (const auto& c : cases) runCase(c);
}

TEST(PhoneMenuAnswersTest, RadioTechnologyAndOperatorName) {
    // The technology is printed as a plain number, unlike the registration answers. A scenario
    // without an error prints code 0. A null name leaves out its whole line, and three null names
    // leave only the status line.
    const AnswerCase cases[] = {
        {"radio technology as a number", R"({"voiceRadioTech": {"response": 14}})"_json, "3",
         "requestVoiceRadioTech:3\nGot response for voice radio tech request: 0\n"
         "Voice Radio Tech : 14\n"},
        {"all three names, the short one empty",
         R"({"operatorName": {"response": ["Test Network", "", "310260"]}})"_json, "4",
         "requestOperatorName:4\nGot response for Operator Name request: 0\n"
         "longName : Test Network\nshortName : \nnumeric : 310260\n"},
        {"null array", R"({"operatorName": {"error": 3, "response": null}})"_json, "4",
         "requestOperatorName:4\nGot response for Operator Name request: 3\n"
         "No Operator Name recieved\n"},
        {"null short name", R"({"operatorName": {"response": ["Long name", null, "00101"]}})"_json,
         "4",
         "requestOperatorName:4\nGot response for Operator Name request: 0\n"
         "longName : Long name\nnumeric : 00101\n"},
        {"three null names",
         R"({"operatorName": {"error": -2, "response": [null, null, null]}})"_json,
         "GET_OPERATOR_NAME",
         "requestOperatorName:GET_OPERATOR_NAME\nGot response for Operator Name request: -2\n"},
    };
    for (const auto& c : cases) runCase(c);
}

// Wraps records into a cellInfo scenario whose response is the record array.
json cellInfo(int error, const std::vector<json>& records) {
    return {{"cellInfo", {{"error", error}, {"response", records}}}};
}

// The code only picks the status line; the records are printed whatever it is.
TEST(PhoneMenuAnswersTest, CellInformation) {
    const std::string success =
        "\nSuccessfully received information about serving/neighboring cells.\n";
    const std::string failure =
        "\nFailed to receive information about serving/neighboring cells.\n";
    // A null array with a count of 5 prints only the success line, the same as an empty array.
    // Types 7, -1 and 0 print only the common lines, though the GSM union member is filled.
    const AnswerCase cases[] = {
        {"no records", R"({"cellInfo": {"response": []}})"_json, "6", success},
        {"three records and a failure code",
         cellInfo(1, {kWcdmaRecord, bareRecord(7, 5), bareRecord(-1, 0)}), "6",
         failure + kWcdmaRecordText + bareRecordText(5) + bareRecordText(0)},
        {"negative code, one record", cellInfo(-1, {bareRecord(0, 1)}), "6",
         failure + bareRecordText(1)},
        {"null array", R"({"cellInfo": {"response": null, "count": 5}})"_json, "6", success},
    };
    for (const auto& c : cases) runCase(c);
}

json indications(const std::vector<json>& list) {
    return {{"indications", list}};
}

json cellInfoIndication(const std::vector<json>& records) {
    return {{"type", "cellInfo"}, {"records", records}};
}

// Builds a record holding only type, registered state and the named union member's identity with
// the given PLMN codes.
json withPlmn(int type, const std::string& member, const std::string& identity, int registered,
              const json& plmn) {
    return {{"cellInfoType", type}, {"registered", registered}, {member, {{identity, plmn}}}};
}

// The indications arrive once the cell information handler is registered.
TEST(PhoneMenuAnswersTest, IndicationsAfterRegistering) {
    const std::string received = "Received cell info indication\n";
    const json plmn = R"({"mcc": "310", "mnc": "26"})"_json;
    // "5" and "register_for_unsols" both register the handlers. The "777" in the field after a
    // full four-character code is the text that a read past the array would show.
    const AnswerCase cases[] = {
        {"voice network state", R"({"indications": [{"type": "voiceNetworkState"}]})"_json, "5",
         "Received VoiceNetworkStateIndication\n"},
        {"null array with a count",
         R"({"indications": [{"type": "cellInfo", "records": null, "count": 5}]})"_json, "5",
         received + "No cell info received.\n"},
        {"empty array", R"({"indications": [{"type": "cellInfo", "records": []}]})"_json, "5",
         received + "No cell info received.\n"},
        {"two records",
         indications({cellInfoIndication(
             {withPlmn(1, "gsm", "cellIdentityGsm", 1, plmn),
              withPlmn(3, "lte", "cellIdentityLte", 0, R"({"mcc": "001", "mnc": "01"})"_json)})}),
         "register_for_unsols",
         received + "2 elements in the cell info array.\n" +
             "cellInfoType: 1 registered: 1 mcc: 310 mnc: 26\n"
             "cellInfoType: 3 registered: 0 mcc: 001 mnc: 01\n"},
        {"every technology with PLMN codes",
         indications({cellInfoIndication({withPlmn(4, "wcdma", "cellIdentityWcdma", 5, plmn),
                                          withPlmn(5, "tdscdma", "cellIdentityTdscdma", -1,
                                                   R"({"mcc": "460", "mnc": "00"})"_json),
                                          withPlmn(6, "nr", "cellIdentityNr", 0, plmn)})}),
         "5",
         received + "3 elements in the cell info array.\n" +
             "cellInfoType: 4 registered: 5 mcc: 310 mnc: 26\n"
             "cellInfoType: 5 registered: -1 mcc: 460 mnc: 00\n"
             "cellInfoType: 6 registered: 0 mcc: 310 mnc: 26\n"},
        // The union holds PLMN codes in each record; none of these types may show them.
        {"CDMA, type 0, type 7 and a negative type",
         indications({cellInfoIndication({withPlmn(2, "gsm", "cellIdentityGsm", 1, plmn),
                                          withPlmn(0, "lte", "cellIdentityLte", 0, plmn),
                                          withPlmn(7, "nr", "cellIdentityNr", 1, plmn),
                                          withPlmn(-4, "gsm", "cellIdentityGsm", 0, plmn)})}),
         "5",
         received + "4 elements in the cell info array.\n" +
             "cellInfoType: 2 registered: 1 mcc:  mnc: \n"
             "cellInfoType: 0 registered: 0 mcc:  mnc: \n"
             "cellInfoType: 7 registered: 1 mcc:  mnc: \n"
             "cellInfoType: -4 registered: 0 mcc:  mnc: \n"},
        // Fields that fill their array have no NUL; the next field must not show.
        {"4-character codes",
         indications({cellInfoIndication(
             {withPlmn(3, "lte", "cellIdentityLte", 1,
                       R"({"mcc": "3101", "mnc": "2602", "registeredPlmnMcc": "777"})"_json),
              withPlmn(6, "nr", "cellIdentityNr", 0,
                       R"({"mcc": "0010", "mnc": "0011", "registeredPlmnMcc": "777"})"_json)})}),
         "5",
         received + "2 elements in the cell info array.\n" +
             "cellInfoType: 3 registered: 1 mcc: 3101 mnc: 2602\n"
             "cellInfoType: 6 registered: 0 mcc: 0010 mnc: 0011\n"},
        {"several indications in order",
         R"({"indications": [{"type": "voiceNetworkState"},
                             {"type": "cellInfo", "records": null},
                             {"type": "voiceNetworkState"}]})"_json,
         "5",
         "Received VoiceNetworkStateIndication\n" + received +
             "No cell info received.\nReceived VoiceNetworkStateIndication\n"},
    };
    for (const auto& c : cases) runCase(c);
}

// Texts from the daemon reach the terminal with their control bytes, DEL, C1
// controls, backslashes, bidirectional controls, line separators and
// ill-formed UTF-8 as \xNN, whatever the network calls itself.
TEST(PhoneMenuAnswersTest, DaemonTextCannotDriveTheTerminal) {
    using testsupport::kControlText;
    using testsupport::kControlTextShown;
    // The hex objects carry bytes that a JSON string cannot hold, such as ill-formed UTF-8.
    const json illFormed = {{"hex", testsupport::kIllFormedHex}};
    const std::string received = "Received cell info indication\n";
    // Printable non-ASCII, such as the emoji and the CJK character, passes through unchanged. A
    // backslash is shown as \x5C, so daemon text cannot forge an escape.
    const AnswerCase cases[] = {
        {"operator names",
         {{"operatorName", {{"response", {kControlText, illFormed, "\x1B[2J310260"}}}}},
         "4",
         "requestOperatorName:4\nGot response for Operator Name request: 0\n"
         "longName : " +
             kControlTextShown + "\nshortName : " + testsupport::kIllFormedShown +
             "\nnumeric : \\x1B[2J310260\n"},
        {"indication summary codes",
         indications({cellInfoIndication(
             {withPlmn(1, "gsm", "cellIdentityGsm", 1,
                       {{"mcc", {{"hex", "1B5B324A"}}}, {"mnc", "\r\n\t\x7F"}}),
              withPlmn(3, "lte", "cellIdentityLte", 0,
                       {{"mcc", {{"hex", "C285FF31"}}}, {"mnc", {{"hex", "3132E4B8"}}}}),
              withPlmn(4, "wcdma", "cellIdentityWcdma", 1, {{"mcc", "😀"}, {"mnc", "中\x07"}}),
              withPlmn(6, "nr", "cellIdentityNr", 0, {{"mcc", "é1\\"}, {"mnc", "\x1B]0;"}})})}),
         "5",
         received + "4 elements in the cell info array.\n" +
             "cellInfoType: 1 registered: 1 mcc: \\x1B[2J mnc: \\x0D\\x0A\\x09\\x7F\n"
             "cellInfoType: 3 registered: 0 mcc: \\xC2\\x85\\xFF1 mnc: 12\\xE4\\xB8\n"
             "cellInfoType: 4 registered: 1 mcc: 😀 mnc: 中\\x07\n"
             "cellInfoType: 6 registered: 0 mcc: é1\\x5C mnc: \\x1B]0;\n"},
    };
    for (const auto& c : cases) runCase(c);
}

// Each registration replaces both handlers at the session, which makes the
// daemon send its indications again.
TEST(PhoneMenuAnswersTest, RegisteringAgainRegistersBothHandlersAgain) {
    const std::string printed =
        "Received VoiceNetworkStateIndication\nReceived cell info indication\n"
        "1 elements in the cell info array.\ncellInfoType: 1 registered: 1 mcc: 310 mnc: 26\n";
    testsupport::TempDir dir;
    const json plmn = R"({"mcc": "310", "mnc": "26"})"_json;
    // The daemon sends one voice network state and one single-record cell info indication after
    // every registration.
    riltest::TestDaemon daemon(
        dir.path() + "/rild0",
        indications({{{"type", "voiceNetworkState"}},
                     cellInfoIndication({withPlmn(1, "gsm", "cellIdentityGsm", 1, plmn)})})
            .dump());
    MenuConsole console(PHONE_MENU_DRIVER, {daemon.socketPath()});
    ASSERT_TRUE(console.expect(phonetest::openedMenu())) << console.mismatch();
    std::string expected = phonetest::openedMenu();
    // Three registrations, by number, by name and by number again, and each prints the same two
    // indications.
    for (const char* line : {"5", "register_for_unsols", "5"}) {
        EXPECT_TRUE(console.type(line, printed, racingPrompt(line, printed)))
            << line << console.mismatch();
        expected += printed + kPhonePrompt;
    }
    // Three registrations of two handlers each make 6 requests. Waiting first and then checking
    // the exact count catches requests beyond six.
    EXPECT_TRUE(daemon.waitForRequestCount(6, std::chrono::milliseconds(10000)));
    EXPECT_EQ(daemon.requestCount(), 6u);
    EXPECT_EQ(console.quit(), 0);
    EXPECT_EQ(console.output(), expected);
}

// Leaving the menu cancels nothing: an answer still in flight is printed at
// the prompt of the menu that is shown by then.
TEST(PhoneMenuAnswersTest, AnswerArrivingAfterTheMenuIsGone) {
    testsupport::TempDir dir;
    // The 500 ms delay keeps the cell info answer in flight until after the menu is left.
    riltest::TestDaemon daemon(
        dir.path() + "/rild0",
        json{{"cellInfo", {{"delayMs", 500}, {"response", json::array({kWcdmaRecord})}}}}.dump());
    MenuConsole console(PHONE_MENU_DRIVER, {daemon.socketPath(), "--outer"});
    ASSERT_TRUE(console.expect(phonetest::openedMenu())) << console.mismatch();
    // Typing "6" prints nothing before the prompt; "q" then leaves the phone menu for the top
    // menu.
    EXPECT_TRUE(console.type("6", "", RacingPrompt{kPhonePrompt})) << console.mismatch();
    EXPECT_TRUE(console.type("q", "", RacingPrompt{phonetest::kTopPrompt})) << console.mismatch();
    const std::string answer =
        "\nSuccessfully received information about serving/neighboring cells.\n" + kWcdmaRecordText;
    EXPECT_TRUE(console.expect(answer)) << console.mismatch();
    EXPECT_EQ(console.quit(), 0);
    // The answer appears after the top prompt, the only prompt still shown.
    EXPECT_EQ(console.output(),
              phonetest::openedMenu() + kPhonePrompt + phonetest::kTopPrompt + answer);
}

}  // namespace
