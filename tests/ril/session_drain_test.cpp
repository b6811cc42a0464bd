// Destroying the session waits, within its deadline, for the answers to
// requests already sent, so that leaving the console drops none of them; once
// it returns, no callback runs any more.
#include <algorithm>
#include <string>
#include <utility>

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
    // How long after the destructor returns the test watches that no callback
    // runs: past the answer's delay, or a few of the indications' intervals.
    std::chrono::milliseconds watch;
};

void PrintTo(const DrainCase& c, std::ostream* os) {
    *os << c.name;
}

class SessionDrainTest : public SessionTest, public ::testing::WithParamInterface<DrainCase> {};

TEST_P(SessionDrainTest, DestructorWaitsForAnswersWithinItsDeadline) {
    const DrainCase& c = GetParam();
    start(c.scenario);
    // Every callback notes what it was and when it ran.
    using Call = std::pair<std::string, Clock::time_point>;
    auto& calls = keep<Inbox<Call>>();
    auto note = [&calls](const char* what) { calls.push({what, Clock::now()}); };
    // The indications start with the registration and keep coming throughout.
    ASSERT_EQ(session->registerVoiceNetworkStateIndicationHandler([note] { note("voice"); }),
              SUCCESS);
    ASSERT_EQ(session->registerCellInfoIndicationHandler(
                  [note](const RIL_CellInfo_v12*, unsigned long) { note("cells"); }),
              SUCCESS);
    if (c.sendRequest) {
        ASSERT_EQ(session->VoiceRadioTech([note](RIL_Errno, int) { note("answer"); }), SUCCESS);
    }
    // The daemon has the registrations and the request before the destructor starts.
    ASSERT_TRUE(daemon->waitForRequestCount(c.sendRequest ? 3 : 2, 5s));
    auto begin = Clock::now();
    session.reset();
    auto returned = Clock::now();
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(returned - begin);
    EXPECT_GE(took, c.atLeast) << took.count() << " ms";
    EXPECT_LT(took, c.below) << took.count() << " ms";

    size_t callsBefore = calls.size();
    EXPECT_FALSE(calls.waitFor(callsBefore + 1, c.watch)) << "a callback ran after the destructor";
    auto all = calls.all();
    for (const Call& call : all) {
        EXPECT_LE(call.second, returned)
            << call.first << " ran "
            << std::chrono::duration_cast<std::chrono::milliseconds>(call.second - returned).count()
            << " ms after the destructor";
    }
    auto answers = std::count_if(all.begin(), all.end(),
                                 [](const Call& call) { return call.first == "answer"; });
    EXPECT_EQ(answers, c.answered ? 1 : 0);
    EXPECT_EQ(errors.size(), 0u);
}

const DrainCase drainCases[] = {
    {"DelayedAnswerIsWaitedFor", R"({"voiceRadioTech": {"delayMs": 300}})", true, true, 250ms,
     2500ms, 300ms},
    {"IndicationsDoNotHoldItUp",
     R"({"voiceRadioTech": {"delayMs": 200}, )" + endlessIndications() + "}", true, true, 150ms,
     2500ms, 300ms},
    {"NothingPendingGoesAtOnce", "{" + endlessIndications() + "}", false, false, 0ms, 1000ms,
     300ms},
    // The answer comes 400 ms after the destructor has given up on it, among
    // indications that go on throughout.
    {"AnswerAfterTheDeadlineNeverRuns",
     R"({"voiceRadioTech": {"delayMs": 3400}, )" + endlessIndications() + "}", true, false, 2900ms,
     4000ms, 800ms},
};

INSTANTIATE_TEST_SUITE_P(Drain, SessionDrainTest, ::testing::ValuesIn(drainCases),
                         [](const ::testing::TestParamInfo<DrainCase>& info) {
                             return std::string(info.param.name);
                         });

// A daemon that goes away leaves nothing to wait for.
TEST_F(SessionDrainTest, LostDaemonLeavesNothingToWaitFor) {
    start(R"({"voiceRadioTech": {"delayMs": 60000}})");
    auto& answers = keep<Inbox<int>>();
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
