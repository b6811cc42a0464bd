// The test daemon itself: scenario errors name what is wrong, and the
// executable stays quiet on standard output and cleans up after itself.
#include <signal.h>
#include <sys/stat.h>

#include <fstream>

#include "session_test_util.h"

namespace riltest {
namespace {

std::string errorOf(const std::string& scenario) {
    try {
        testsupport::TempDir dir;
        TestDaemon daemon(dir.path() + "/rild0", scenario);
    } catch (const ScenarioError& e) {
        return e.what();
    }
    return "(accepted)";
}

TEST(TestDaemonScenario, BadScenariosAreRefusedNamingTheKeyOrValue) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"foo": 1})", R"(scenario: unknown key "foo")"},
        {R"({"voiceRegStatus": {"respons": {}}})",
         R"(scenario: unknown key "voiceRegStatus.respons")"},
        {R"({"voiceRegStatus": {"response": {"cellIdentity": {"cellInfoType": 3,
            "cellIdentityLte": {"mcc": "31012"}}}}})",
         R"(scenario: bad value for "voiceRegStatus.response.cellIdentity.cellIdentityLte.mcc": longer than its 4-byte array)"},
        {R"({"dataRegStatus": {"response": {"regState": 2147483648}}})",
         R"(scenario: bad value for "dataRegStatus.response.regState": must be an integer from -2147483648 to 2147483647)"},
        {R"({"dataRegStatus": {"response": {"lteVopsSupported": 256}}})",
         R"(scenario: bad value for "dataRegStatus.response.lteVopsSupported": must be an integer from 0 to 255)"},
        {R"({"voiceRadioTech": {"response": "14"}})",
         R"(scenario: bad value for "voiceRadioTech.response": must be an integer from -2147483648 to 2147483647)"},
        {R"({"voiceRadioTech": {"delayMs": -1}})",
         R"(scenario: bad value for "voiceRadioTech.delayMs": must be an integer from 0 to 60000)"},
        {R"({"operatorName": {"response": ["a", "b"]}})",
         R"(scenario: bad value for "operatorName.response": must be null or an array of three strings or nulls)"},
        {R"({"cellInfo": {"response": [{"cellInfoType": 1, "gsm": {}, "lte": {}}]}})",
         R"x(scenario: bad value for "cellInfo.response[0]": holds more than one member (gsm and lte))x"},
        {R"({"cellInfo": {"response": [], "count": 2}})",
         R"(scenario: bad value for "cellInfo.count": allowed only with a null response)"},
        {R"({"cellInfo": {"response": [{"nr": {"cellIdentityNr": {"pci": -1}}}]}})",
         R"(scenario: bad value for "cellInfo.response[0].nr.cellIdentityNr.pci": must be an integer from 0 to 4294967295)"},
        {R"({"simStatus": {"response": {"applications": [{},{},{},{},{},{},{},{},{}]}}})",
         R"(scenario: bad value for "simStatus.response.applications": more than 8 applications)"},
        {R"({"simStatus": {"response": {"applications": [{"aid": "A0"}]}}})",
         R"(scenario: unknown key "simStatus.response.applications[0].aid")"},
        {R"({"imsi": {"response": "0010\u00001"}})",
         R"(scenario: bad value for "imsi.response": a text cannot hold a NUL character)"},
        {R"({"simIo": {"response": {"simResponse": 5}}})",
         R"(scenario: bad value for "simIo.response.simResponse": must be a string or null)"},
        {R"({"indications": [{"type": "signal"}]})",
         R"(scenario: bad value for "indications[0].type": must be "voiceNetworkState" or "cellInfo")"},
        {R"({"indications": [{"type": "voiceNetworkState", "delayMs": 60001}]})",
         R"(scenario: bad value for "indications[0].delayMs": must be an integer from 0 to 60000)"},
        {R"({"faults": {"closeAfterRequests": 0}})",
         R"(scenario: bad value for "faults.closeAfterRequests": must be at least 1)"},
        {R"({"faults": {"sessionError": {"status": 0}}})",
         R"(scenario: bad value for "faults.sessionError.status": must not be 0)"},
        {R"({"faults": {"malformedFrame": {"kind": "garbage"}}})",
         R"(scenario: bad value for "faults.malformedFrame.kind": must be one of unknownType, wrongPayloadSize, countMismatch, tooManyRecords, badMember, textOverrun, nulInText, oversized, shortFrame, truncated, unknownRequestId, wrongAnswerType, badHello)"},
        {R"([1, 2])", R"x(scenario: bad value for "(scenario)": must be an object)x"},
    };
    for (const auto& [scenario, message] : cases) {
        SCOPED_TRACE(scenario);
        EXPECT_EQ(errorOf(scenario), message);
    }
    EXPECT_EQ(errorOf("{").rfind("scenario: not valid JSON: ", 0), 0u);
}

TEST(TestDaemonScenario, TextsThatExactlyFillTheirArraysAreAccepted) {
    std::string name(512, 'n');
    EXPECT_EQ(errorOf(R"({"voiceRegStatus": {"response": {"cellIdentity": {"cellInfoType": 1,
        "cellIdentityGsm": {"mcc": "3101", "operatorNames": {"alphaLong": ")" +
                      name + R"("}}}}}})"),
              "(accepted)");
}

TEST(TestDaemonExecutable, QuietUntilAskedAndRemovesItsSocket) {
    testsupport::TempDir dir;
    std::string socket = dir.path() + "/rild0";
    testsupport::ChildProcess daemon(RIL_TEST_DAEMON, {"--ready", socket});
    ASSERT_TRUE(daemon.waitFor("ready\n"));
    struct stat st;
    ASSERT_EQ(::lstat(socket.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));

    RilApiSession session(socket);
    ASSERT_EQ(session.initialize([](Status) {}), SUCCESS);
    Inbox<int> answers;
    ASSERT_EQ(session.VoiceRadioTech([&](RIL_Errno, int t) { answers.push(t); }), SUCCESS);
    ASSERT_TRUE(answers.waitFor(1));

    daemon.kill(SIGTERM);
    EXPECT_EQ(daemon.wait(), 0);
    EXPECT_EQ(daemon.output(), "ready\n");
    EXPECT_NE(::lstat(socket.c_str(), &st), 0);
}

TEST(TestDaemonExecutable, ADaemonProcessThatDiesEndsTheSessionOnce) {
    testsupport::TempDir dir;
    std::string socket = dir.path() + "/rild0";
    testsupport::ChildProcess daemon(RIL_TEST_DAEMON, {"--ready", socket});
    ASSERT_TRUE(daemon.waitFor("ready\n"));
    Inbox<Status> errors;
    RilApiSession session(socket);
    ASSERT_EQ(session.initialize([&](Status s) { errors.push(s); }), SUCCESS);
    daemon.kill(SIGKILL);
    EXPECT_EQ(daemon.wait(), 128 + SIGKILL);
    ASSERT_TRUE(errors.waitFor(1));
    EXPECT_EQ(errors.all()[0], FAILURE);
    EXPECT_NE(session.VoiceRadioTech([](RIL_Errno, int) {}), SUCCESS);
    EXPECT_FALSE(errors.waitFor(2, 100ms));
}

TEST(TestDaemonExecutable, RefusesABadScenarioWithStatusOne) {
    testsupport::TempDir dir;
    std::string scenario = dir.path() + "/bad.json";
    std::ofstream(scenario) << R"({"imsi": {"reponse": "1"}})";
    const std::vector<std::string> argLists[] = {
        {dir.path() + "/rild0", scenario},
        {dir.path() + "/rild0", dir.path() + "/missing.json"},
        {},
        {"a", "b", "c"},
    };
    for (const auto& args : argLists) {
        testsupport::ChildProcess daemon(RIL_TEST_DAEMON, args);
        EXPECT_EQ(daemon.wait(), 1);
        EXPECT_EQ(daemon.output(), "");
    }
}

}  // namespace
}  // namespace riltest
