// Destroying the session waits, within its deadline, for the answers to
// requests already sent, so that leaving the console drops none of them; once
// it returns, no callback runs any more.
#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

// Slow callbacks with frames still queued behind them at the deadline: the
// destructor lets the callback running at the deadline end, starts no other
// and returns.
struct SlowCallbackCase {
    const char* name;
    std::string scenario;
    int requests;
};

void PrintTo(const SlowCallbackCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr auto kDeadline = 3000ms;
constexpr auto kCallbackTime = 300ms;
// Room for scheduling, never enough for another callback.
constexpr auto kTolerance = 50ms;

class SessionDrainBoundTest : public SessionTest,
                              public ::testing::WithParamInterface<SlowCallbackCase> {};

TEST_P(SessionDrainBoundTest, NoCallbackStartsAfterTheDeadline) {
    const SlowCallbackCase& c = GetParam();
    start(c.scenario);
    auto& starts = keep<Inbox<Clock::time_point>>();
    auto slow = [&starts] {
        starts.push(Clock::now());
        std::this_thread::sleep_for(kCallbackTime);
    };
    ASSERT_EQ(session->registerVoiceNetworkStateIndicationHandler(slow), SUCCESS);
    // Registering this handler makes the daemon send its indications.
    ASSERT_EQ(session->registerCellInfoIndicationHandler(
                  [slow](const RIL_CellInfo_v12*, unsigned long) { slow(); }),
              SUCCESS);
    for (int i = 0; i < c.requests; ++i) {
        ASSERT_EQ(session->VoiceRadioTech([slow](RIL_Errno, int) { slow(); }), SUCCESS);
    }
    ASSERT_TRUE(daemon->waitForRequestCount(2 + c.requests, 5s));
    auto begin = Clock::now();
    session.reset();
    auto returned = Clock::now();
    // Times in ms from the start of the destructor.
    auto ms = [begin](Clock::time_point t) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(t - begin).count();
    };
    using std::chrono::milliseconds;
    EXPECT_GE(ms(returned), milliseconds(kDeadline - 100ms).count());
    EXPECT_LT(ms(returned), milliseconds(kDeadline + kCallbackTime + 4 * kTolerance).count());
    size_t startsBefore = starts.size();
    EXPECT_FALSE(starts.waitFor(startsBefore + 1, 500ms)) << "a callback ran after the destructor";
    auto all = starts.all();
    // Before the deadline the queued frames still get through.
    EXPECT_GE(all.size(), 1u);
    std::vector<int64_t> lateStarts;
    for (Clock::time_point at : all) {
        if (at - begin > kDeadline + kTolerance) lateStarts.push_back(ms(at));
    }
    EXPECT_EQ(lateStarts, std::vector<int64_t>{}) << "callbacks started after the deadline";
    EXPECT_EQ(errors.size(), 0u);
}

// Voice network state indications, the first after delayMs, the others right
// behind it.
std::string indicationsAfter(int delayMs, int count) {
    std::string list =
        R"({"type": "voiceNetworkState", "delayMs": )" + std::to_string(delayMs) + "}";
    for (int i = 1; i < count; ++i) list += R"(, {"type": "voiceNetworkState"})";
    return R"("indications": [)" + list + "]";
}

// Everything arrives half a second before the deadline: two callbacks fit
// before it, eight are still queued.
const SlowCallbackCase slowCallbackCases[] = {
    {"QueuedAnswers", R"({"voiceRadioTech": {"delayMs": 2500}})", 10},
    // The unanswered request holds the destructor up until the deadline.
    {"QueuedIndications",
     R"({"voiceRadioTech": {"delayMs": 60000}, )" + indicationsAfter(2500, 10) + "}", 1},
};

INSTANTIATE_TEST_SUITE_P(Drain, SessionDrainBoundTest, ::testing::ValuesIn(slowCallbackCases),
                         [](const ::testing::TestParamInfo<SlowCallbackCase>& info) {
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

// Once the connection is shut down, the indications already received still
// get their callbacks, but a session error among them gets none: the session
// is ending anyway, and what came after the error is dropped with it.
TEST_F(SessionDrainTest, SessionErrorReceivedDuringShutdownIsDropped) {
    // Three indications each time the cell handler is registered; the session
    // error in place of the answer to the third registration, between them.
    start(R"({"indications": [{"type": "voiceNetworkState"}, {"type": "voiceNetworkState"},
              {"type": "voiceNetworkState"}],
              "faults": {"sessionError": {"status": 7, "afterRequests": 3}}})");
    auto& starts = keep<Inbox<Clock::time_point>>();
    // The session is destroyed while the second callback sleeps.
    auto slow = [&starts] {
        starts.push(Clock::now());
        if (starts.size() == 2) std::this_thread::sleep_for(600ms);
    };
    auto cells = [](const RIL_CellInfo_v12*, unsigned long) {};
    ASSERT_EQ(session->registerVoiceNetworkStateIndicationHandler(slow), SUCCESS);
    ASSERT_EQ(session->registerCellInfoIndicationHandler(cells), SUCCESS);
    ASSERT_EQ(session->registerVoiceNetworkStateIndicationHandler(slow), SUCCESS);
    ASSERT_TRUE(daemon->waitForRequestCount(3, 5s));
    // The second callback runs well after the session error was sent: it
    // waits behind it with the third indication.
    ASSERT_TRUE(starts.waitFor(2));
    // Three more indications behind the session error. The daemon takes the
    // next registration only once it has sent them.
    ASSERT_EQ(session->registerCellInfoIndicationHandler(cells), SUCCESS);
    ASSERT_EQ(session->registerVoiceNetworkStateIndicationHandler(slow), SUCCESS);
    ASSERT_TRUE(daemon->waitForRequestCount(5, 5s));
    ASSERT_EQ(starts.size(), 2u);
    session.reset();
    EXPECT_EQ(starts.size(), 3u);
    EXPECT_EQ(errors.size(), 0u);
}

}  // namespace
}  // namespace riltest
