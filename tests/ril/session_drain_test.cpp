// Destroying the session waits, within its deadline, for the answers to
// requests already sent, so that leaving the console drops none of them.
#include <string>

#include "session_test_util.h"

namespace riltest {
namespace {

using Clock = std::chrono::steady_clock;

// Fifty voice network state indications, one every 100 ms: they go on well
// past every bound below.
std::string endlessIndications() {
    std::string list;
    for (int i = 0; i < 50; ++i) {
        list += std::string(i == 0 ? "" : ",") + R"({"type": "voiceNetworkState", "delayMs": 100})";
    }
    return R"("indications": [)" + list + "]";
}

struct DrainCase {
    const char* name;
    std::string scenario;
    bool sendRequest;
    bool answered;  // the callback has run when the destructor returns
    std::chrono::milliseconds atLeast;
    std::chrono::milliseconds below;
};

void PrintTo(const DrainCase& c, std::ostream* os) {
    *os << c.name;
}

class SessionDrainTest : public SessionTest, public ::testing::WithParamInterface<DrainCase> {};

TEST_P(SessionDrainTest, DestructorWaitsForAnswersWithinItsDeadline) {
    const DrainCase& c = GetParam();
    start(c.scenario);
    // The indications start with the registration and keep coming throughout.
    ASSERT_EQ(session->registerVoiceNetworkStateIndicationHandler([] {}), SUCCESS);
    ASSERT_EQ(
        session->registerCellInfoIndicationHandler([](const RIL_CellInfo_v12*, unsigned long) {}),
        SUCCESS);
    Inbox<int> answers;
    if (c.sendRequest) {
        ASSERT_EQ(session->VoiceRadioTech([&answers](RIL_Errno, int tech) { answers.push(tech); }),
                  SUCCESS);
    }
    auto begin = Clock::now();
    session.reset();
    auto took = Clock::now() - begin;
    EXPECT_GE(took, c.atLeast);
    EXPECT_LT(took, c.below);
    EXPECT_EQ(answers.size(), c.answered ? 1u : 0u);
    EXPECT_EQ(errors.size(), 0u);
}

const DrainCase drainCases[] = {
    {"DelayedAnswerIsWaitedFor", R"({"voiceRadioTech": {"delayMs": 300}})", true, true, 250ms,
     2500ms},
    {"IndicationsDoNotHoldItUp",
     R"({"voiceRadioTech": {"delayMs": 200}, )" + endlessIndications() + "}", true, true, 150ms,
     2500ms},
    {"NothingPendingGoesAtOnce", "{" + endlessIndications() + "}", false, false, 0ms, 1000ms},
    {"NeverAnsweredGivesUpAtTheDeadline", R"({"voiceRadioTech": {"delayMs": 60000}})", true, false,
     2900ms, 4000ms},
};

INSTANTIATE_TEST_SUITE_P(Drain, SessionDrainTest, ::testing::ValuesIn(drainCases),
                         [](const ::testing::TestParamInfo<DrainCase>& info) {
                             return std::string(info.param.name);
                         });

// A daemon that goes away leaves nothing to wait for.
TEST_F(SessionDrainTest, LostDaemonLeavesNothingToWaitFor) {
    start(R"({"voiceRadioTech": {"delayMs": 60000}})");
    Inbox<int> answers;
    ASSERT_EQ(session->VoiceRadioTech([&answers](RIL_Errno, int tech) { answers.push(tech); }),
              SUCCESS);
    ASSERT_TRUE(daemon->waitForRequestCount(1, 5s));
    daemon->closeConnections();
    ASSERT_TRUE(errors.waitFor(1));
    auto begin = Clock::now();
    session.reset();
    EXPECT_LT(Clock::now() - begin, 1s);
    EXPECT_EQ(answers.size(), 0u);
}

}  // namespace
}  // namespace riltest
