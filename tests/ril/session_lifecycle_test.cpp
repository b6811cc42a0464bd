// The session's life: start-up, indications, requests while callbacks run,
// the daemon going away or misbehaving, and the destructor.
#include <algorithm>
#include <atomic>
#include <csignal>
#include <fstream>

#include "session_test_util.h"
#include "stale_socket.h"

namespace riltest {
namespace {

using Clock = std::chrono::steady_clock;

// Adds one helper to the shared fixture: a radio-technology request, which most tests below use to
// check whether the session still sends requests or now refuses them.
class SessionLifecycleTest : public SessionTest {
  protected:
    // A request whose answer the tests wait for (or make sure never comes).
    Status askRadioTech(Inbox<int>& answers) {
        // The callback holds answers by reference, so the inbox must outlive every answer that can
        // still arrive; the tests pass inboxes obtained from keep for that reason.
        return session->VoiceRadioTech([&answers](RIL_Errno, int tech) { answers.push(tech); });
    }
};

TEST_F(SessionLifecycleTest, RequestsBeforeInitializeAreRefused) {
    Inbox<int> answers;
    // The session is built but initialize is never called, so each call below must be refused; the
    // callback that refers to the local inbox is therefore never held.
    RilApiSession s(socketPath());
    EXPECT_NE(s.VoiceRadioTech([&](RIL_Errno, int t) { answers.push(t); }), SUCCESS);
    EXPECT_NE(s.simGetImsiReq("A0", [](RIL_Errno, const char*) {}), SUCCESS);
    EXPECT_NE(s.registerCellInfoIndicationHandler([](const RIL_CellInfo_v12*, unsigned long) {}),
              SUCCESS);
}

TEST_F(SessionLifecycleTest, InitializeFailsWhenTheDaemonCannotBeReached) {
    // A plain file at the path: the connection cannot be made to it even though the file exists.
    std::string regularFile = dir.path() + "/plain";
    std::ofstream(regularFile) << "not a socket";
    // A socket file that nobody listens at any more: the connection is refused.
    std::string staleSocket = dir.path() + "/stale";
    ASSERT_TRUE(testsupport::makeStaleSocket(staleSocket));
    const std::string paths[] = {
        dir.path() + "/missing",
        regularFile,
        staleSocket,
        dir.path() + "/" + std::string(200, 'x'),  // longer than a socket address holds
        "",
    };
    // Each path gets a fresh session, and initialize must fail for every one of them: a missing
    // file, a plain file, a stale socket, an overlong path and the empty path.
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        RilApiSession s(path);
        EXPECT_NE(s.initialize([](Status) {}), SUCCESS);
    }
}

TEST_F(SessionLifecycleTest, InitializeRefusesAnotherProtocolVersion) {
    // Replaces the fixture's daemon with one whose hello reports protocol version 2 instead of the
    // one the session expects.
    daemon = std::make_unique<TestDaemon>(socketPath(), R"({"faults": {"helloVersion": 2}})");
    Inbox<int> answers;
    RilApiSession s(socketPath());
    // The refusal comes back only through initialize's return value; the error callback must not
    // run, which the check on errors below confirms.
    EXPECT_NE(s.initialize([this](Status st) { errors.push(st); }), SUCCESS);
    // A session whose initialize failed still refuses requests.
    EXPECT_NE(s.VoiceRadioTech([&](RIL_Errno, int t) { answers.push(t); }), SUCCESS);
    EXPECT_EQ(errors.size(), 0u);
}

TEST_F(SessionLifecycleTest, InitializeGivesUpWhenTheDaemonNeverAnswersTheHello) {
    // With zero requests allowed before the daemon stops reading, the hello is never answered.
    daemon = std::make_unique<TestDaemon>(socketPath(),
                                          R"({"faults": {"stopReadingAfterRequests": 0}})");
    RilApiSession s(socketPath());
    auto begin = Clock::now();
    EXPECT_NE(s.initialize([](Status) {}), SUCCESS);
    // Initialize has to give up on its own rather than wait indefinitely; 5 s is only the test's
    // outer bound.
    EXPECT_LT(Clock::now() - begin, 5s);
}

TEST_F(SessionLifecycleTest, CallbacksArriveAfterTheCallersDataIsGone) {
    start(R"({"simIo": {"delayMs": 100}, "imsi": {"delayMs": 100}})");
    auto& answers = keep<Inbox<std::string>>();
    {
        // Everything the caller hands over dies before the answers come.
        auto words = std::make_unique<std::vector<std::string>>(
            std::vector<std::string>{"3F00", "00FF", "1234", "A000000087"});
        // The request is zeroed first so every field not set below is empty, and its text fields
        // point into words, which is destroyed before the answers come.
        auto request = std::make_unique<RIL_SIM_IO_v6>(zeroed<RIL_SIM_IO_v6>());
        request->command = 0xB0;
        request->path = (*words)[0].c_str();
        request->data = (*words)[1].c_str();
        request->pin2 = (*words)[2].c_str();
        request->aidPtr = (*words)[3].c_str();
        // The lambda copies this shared pointer, so the tag stays alive in the callback after the
        // local reset below.
        auto tag = std::make_shared<std::string>("io");
        ASSERT_EQ(session->simIOReq(*request,
                                    std::function<void(RIL_Errno, const RIL_SIM_IO_Response*)>(
                                        [&answers, tag](RIL_Errno, const RIL_SIM_IO_Response* r) {
                                            answers.push(*tag + " " + r->simResponse);
                                        })),
                  SUCCESS);
        ASSERT_EQ(session->simGetImsiReq((*words)[3].c_str(),
                                         [&answers](RIL_Errno, const char* imsi) {
                                             answers.push(std::string("imsi ") + imsi);
                                         }),
                  SUCCESS);
        // The first word is overwritten before it is freed; since the daemon must still see 3F00
        // as the path, the session has to have taken the text by the time simIOReq returned.
        std::fill((*words)[0].begin(), (*words)[0].end(), '?');
        words.reset();
        request.reset();
        tag.reset();
    }
    ASSERT_TRUE(answers.waitFor(2));
    auto got = answers.all();
    // Both answers are delayed by the same 100 ms, so they may arrive in either order; sorting
    // makes the comparison independent of that order.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(
        got, (std::vector<std::string>{"imsi 310260000000001",
                                       "io 62198205422100260283026F07A5038001718A01058B036F0603"}));
    auto io = daemon->simIoRequests();
    ASSERT_EQ(io.size(), 1u);
    EXPECT_EQ(io[0].path, "3F00");
    EXPECT_EQ(io[0].data, "00FF");
    EXPECT_EQ(io[0].pin2, "1234");
    EXPECT_EQ(io[0].aidPtr, "A000000087");
    EXPECT_EQ(daemon->imsiAids(), std::vector<std::optional<std::string>>{"A000000087"});
}

TEST_F(SessionLifecycleTest, AnswersAreMatchedToTheirRequestsWhateverTheirOrder) {
    start(R"({"voiceRegStatus": {"delayMs": 300, "response": {"regState": 5}},
              "voiceRadioTech": {"response": 16}})");
    auto& answers = keep<Inbox<std::string>>();
    // This answer is delayed by 300 ms while the next request's answer comes at once, so the
    // answers return in the opposite order to their requests.
    ASSERT_EQ(session->getVoiceRegStatus([&](RIL_Errno, RIL_VoiceRegistrationStateResponse r) {
        answers.push("reg " + std::to_string(r.regState));
    }),
              SUCCESS);
    ASSERT_EQ(session->VoiceRadioTech(
                  [&](RIL_Errno, int t) { answers.push("tech " + std::to_string(t)); }),
              SUCCESS);
    ASSERT_TRUE(answers.waitFor(2));
    // The tech answer comes first although its request was sent second; each value still reaches
    // the callback of its own request.
    EXPECT_EQ(answers.all(), (std::vector<std::string>{"tech 16", "reg 5"}));
}

// Three indications: a voice state, a cell info with two records, and a cell info whose records
// are null but whose count is 5.
const char* const kIndications = R"({"indications": [
    {"type": "voiceNetworkState"},
    {"type": "cellInfo", "records": [
        {"cellInfoType": 3, "registered": 1, "lte": {"cellIdentityLte": {"mcc": "310", "mnc": "260"}}},
        {"cellInfoType": 1, "registered": 0, "gsm": {"cellIdentityGsm": {"mcc": "3101", "mnc": "26"}}}]},
    {"type": "cellInfo", "records": null, "count": 5}]})";

// One line per indication as a handler saw it.
std::string summary(const char* who, const RIL_CellInfo_v12* cells, unsigned long n) {
    // A null record pointer is marked in the text, and the count is printed whatever the pointer
    // is.
    std::string s = std::string(who) + (cells == nullptr ? " null " : " ") + std::to_string(n);
    // The null check keeps the loop from reading records when only a count was sent, as with the
    // null records and count 5 in kIndications.
    for (unsigned long i = 0; cells != nullptr && i < n; ++i) {
        // Which union member holds the country code depends on the record type; only LTE records
        // are read through the lte member.
        const char* mcc = cells[i].cellInfoType == RIL_CELL_INFO_TYPE_LTE
                              ? cells[i].lte.cellIdentityLte.mcc
                              : cells[i].gsm.cellIdentityGsm.mcc;
        // At most four characters of the code are read, so the text stops there even when there is
        // no terminator within them; 3101 is four characters long and comes through whole.
        s += " " + std::to_string(cells[i].cellInfoType) + "/" +
             std::to_string(cells[i].registered) + "/" + std::string(mcc, strnlen(mcc, 4));
    }
    return s;
}

TEST_F(SessionLifecycleTest, IndicationsReachTheLatestHandlerOnly) {
    start(kIndications);
    auto& seen = keep<Inbox<std::string>>();
    ASSERT_EQ(session->registerVoiceNetworkStateIndicationHandler([&] { seen.push("voice"); }),
              SUCCESS);
    ASSERT_EQ(
        session->registerCellInfoIndicationHandler(
            [&](const RIL_CellInfo_v12* c, unsigned long n) { seen.push(summary("first", c, n)); }),
        SUCCESS);
    // Registering the cell handler makes the daemon send the three indications once.
    ASSERT_TRUE(seen.waitFor(3));
    // The daemon hears of the new handler and sends again; only it receives them.
    ASSERT_EQ(
        session->registerCellInfoIndicationHandler([&](const RIL_CellInfo_v12* c, unsigned long n) {
            seen.push(summary("second", c, n));
        }),
        SUCCESS);
    // The second round is three more indications; its voice indication still reaches the one voice
    // handler.
    ASSERT_TRUE(seen.waitFor(6));
    EXPECT_EQ(seen.all(),
              (std::vector<std::string>{"voice", "first 2 3/1/310 1/0/3101", "first null 5",
                                        "voice", "second 2 3/1/310 1/0/3101", "second null 5"}));
    // Three requests in all: the voice registration and two cell registrations.
    EXPECT_EQ(daemon->requestCount(), 3u);
}

TEST_F(SessionLifecycleTest, DelayedIndicationsKeepTheirOrder) {
    // The first indication waits 200 ms and the third 50 ms, with the second undelayed between
    // them.
    start(R"({"indications": [{"type": "cellInfo", "records": null, "count": 1, "delayMs": 200},
                              {"type": "voiceNetworkState"},
                              {"type": "cellInfo", "records": null, "count": 2, "delayMs": 50}]})");
    auto& seen = keep<Inbox<std::string>>();
    ASSERT_EQ(session->registerVoiceNetworkStateIndicationHandler([&] { seen.push("voice"); }),
              SUCCESS);
    auto begin = Clock::now();
    ASSERT_EQ(
        session->registerCellInfoIndicationHandler(
            [&](const RIL_CellInfo_v12* c, unsigned long n) { seen.push(summary("cells", c, n)); }),
        SUCCESS);
    ASSERT_TRUE(seen.waitFor(3));
    // 250 ms is the two delays added together; it would take less if the undelayed second
    // indication did not wait behind the first.
    EXPECT_GE(Clock::now() - begin, 250ms);
    // Indications are delivered in the order sent, not in the order their delays would end.
    EXPECT_EQ(seen.all(), (std::vector<std::string>{"cells null 1", "voice", "cells null 2"}));
}

TEST_F(SessionLifecycleTest, ARequestCanBeMadeWhileAnIndicationIsBeingDelivered) {
    start(R"({"indications": [{"type": "voiceNetworkState"}]})");
    auto& mutex = keep<std::mutex>();
    auto& changed = keep<std::condition_variable>();
    auto& inHandler = keep<bool>(false);
    auto& requestSent = keep<bool>(false);
    // The handler runs on the thread that reads from the daemon and blocks it, for at most 5 s,
    // until the request below has gone out.
    ASSERT_EQ(session->registerVoiceNetworkStateIndicationHandler([&] {
        std::unique_lock<std::mutex> lock(mutex);
        inHandler = true;
        changed.notify_all();
        // Hold the reader until the console thread's request has gone out.
        changed.wait_for(lock, 5s, [&] { return requestSent; });
    }),
              SUCCESS);
    ASSERT_EQ(
        session->registerCellInfoIndicationHandler([](const RIL_CellInfo_v12*, unsigned long) {}),
        SUCCESS);
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, 5s, [&] { return inHandler; }));
    }
    auto& answers = keep<Inbox<int>>();
    // Sent while the reading thread is held in the handler, so sending a request must not need
    // that thread.
    EXPECT_EQ(askRadioTech(answers), SUCCESS);
    {
        std::lock_guard<std::mutex> lock(mutex);
        requestSent = true;
        changed.notify_all();
    }
    // The answer can only be read once the handler has returned and released the reading thread.
    ASSERT_TRUE(answers.waitFor(1));
    EXPECT_EQ(answers.all(), std::vector<int>{14});
}

// The ways a connection can end; each must give one session error, drop the
// answers still pending and refuse later requests.
TEST_F(SessionLifecycleTest, TheDaemonGoingAwayEndsTheSessionOnce) {
    enum class How { CloseConnections, DestroyDaemon, CloseAfterRequest };
    // closeConnections drops the link while the daemon stays up; destroying the daemon ends it
    // completely; closeAfterRequests makes the daemon close the link when its second request
    // arrives.
    const std::pair<How, const char*> cases[] = {
        {How::CloseConnections, "closeConnections"},
        {How::DestroyDaemon, "daemon destroyed"},
        {How::CloseAfterRequest, "closeAfterRequests"},
    };
    for (const auto& [how, name] : cases) {
        SCOPED_TRACE(name);
        // The IMSI answer is delayed by 60 s, so it is still pending when the connection ends and
        // must be dropped.
        ASSERT_NO_FATAL_FAILURE(
            start(how == How::CloseAfterRequest
                      ? R"({"faults": {"closeAfterRequests": 2}, "imsi": {"delayMs": 60000}})"
                      : R"({"imsi": {"delayMs": 60000}})"));

        auto& answers = keep<Inbox<std::string>>();
        ASSERT_EQ(
            session->simGetImsiReq("A0", [&](RIL_Errno, const char*) { answers.push("imsi"); }),
            SUCCESS);
        ASSERT_TRUE(daemon->waitForRequestCount(1, 5s));
        if (how == How::CloseConnections) daemon->closeConnections();
        if (how == How::DestroyDaemon) daemon.reset();
        if (how == How::CloseAfterRequest) {
            auto& unanswered = keep<Inbox<int>>();
            // This request is the daemon's second, which makes it close the connection.
            ASSERT_EQ(askRadioTech(unanswered), SUCCESS);
        }
        ASSERT_TRUE(errors.waitFor(1));
        EXPECT_EQ(errors.all()[0], FAILURE);

        auto& later = keep<Inbox<int>>();
        EXPECT_NE(askRadioTech(later), SUCCESS);
        EXPECT_NE(session->registerVoiceNetworkStateIndicationHandler([] {}), SUCCESS);
        // A second error within 100 ms would mean the connection's end was reported more than
        // once.
        EXPECT_FALSE(errors.waitFor(2, 100ms));
        EXPECT_EQ(answers.size(), 0u);
        // Each case ends its session before the next case starts another.
        session.reset();
    }
}

TEST_F(SessionLifecycleTest, ADeadDaemonNeverRaisesSigpipe) {
    // The default action of SIGPIPE would end this test program.
    auto previous = std::signal(SIGPIPE, SIG_DFL);
    start();
    daemon->closeConnections();
    auto& answers = keep<Inbox<int>>();
    // Sends until the session refuses, at most 1000 times; the writes into the dead connection are
    // where SIGPIPE would be raised.
    for (int i = 0; i < 1000 && askRadioTech(answers) == SUCCESS; ++i) {
    }
    EXPECT_NE(askRadioTech(answers), SUCCESS);
    ASSERT_TRUE(errors.waitFor(1));
    std::signal(SIGPIPE, previous);
}

TEST_F(SessionLifecycleTest, ASessionErrorFromTheDaemonCarriesItsStatus) {
    // A status of 0 would read as no error at all, so it is reported as 1.
    const std::pair<int, int> cases[] = {{7, 7}, {0, 1}};
    for (const auto& [sent, reported] : cases) {
        SCOPED_TRACE(sent);
        // afterRequests 2 puts the session error in place of the answer to the second request; the
        // first is answered normally.
        ASSERT_NO_FATAL_FAILURE(start(R"({"faults": {"sessionError": {"status": )" +
                                      std::to_string(sent) + R"(, "afterRequests": 2}}})"));
        auto& answers = keep<Inbox<int>>();
        ASSERT_EQ(askRadioTech(answers), SUCCESS);
        ASSERT_TRUE(answers.waitFor(1));
        ASSERT_EQ(askRadioTech(answers), SUCCESS);
        ASSERT_TRUE(errors.waitFor(1));
        EXPECT_EQ(errors.all(), std::vector<Status>{static_cast<Status>(reported)});
        EXPECT_NE(askRadioTech(answers), SUCCESS);
        // Only the first request was answered; the second, whose answer the error replaced, never
        // gets its callback.
        EXPECT_EQ(answers.size(), 1u);
        session.reset();
    }
}

TEST_F(SessionLifecycleTest, MalformedFramesEndTheSessionCleanly) {
    struct Case {
        const char* kind;
        bool imsiRequest;  // the kinds that only make sense as an IMSI answer
    };
    // Each kind is a different malformed frame from the daemon; every one must end the session
    // with a single FAILURE and drop the pending answer.
    const Case cases[] = {
        {"unknownType", false},    {"wrongPayloadSize", false}, {"countMismatch", false},
        {"tooManyRecords", false}, {"badMember", false},        {"textOverrun", true},
        {"nulInText", true},       {"oversized", false},        {"shortFrame", false},
        {"truncated", false},      {"unknownRequestId", false}, {"wrongAnswerType", false},
        {"badHello", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_NO_FATAL_FAILURE(
            start(std::string(R"({"faults": {"malformedFrame": {"kind": ")") + c.kind + "\"}}}"));

        auto& answers = keep<Inbox<std::string>>();
        // textOverrun and nulInText concern answer text, so they are sent as the answer to an IMSI
        // request.
        if (c.imsiRequest) {
            ASSERT_EQ(
                session->simGetImsiReq("A0", [&](RIL_Errno, const char*) { answers.push("imsi"); }),
                SUCCESS);
        } else {
            ASSERT_EQ(session->VoiceRadioTech([&](RIL_Errno, int) { answers.push("tech"); }),
                      SUCCESS);
        }
        ASSERT_TRUE(errors.waitFor(1));
        EXPECT_EQ(errors.all()[0], FAILURE);
        auto& later = keep<Inbox<int>>();
        EXPECT_NE(askRadioTech(later), SUCCESS);
        // Checks over 50 ms that the malformed frame gave one session error, not more.
        EXPECT_FALSE(errors.waitFor(2, 50ms));
        EXPECT_EQ(answers.size(), 0u);
        session.reset();
    }
}

TEST_F(SessionLifecycleTest, RequestsNeverBlockLongWhenTheDaemonStopsReading) {
    // The daemon reads the first request and then stops reading, so it is never answered and later
    // requests fill the socket.
    start(R"({"faults": {"stopReadingAfterRequests": 1}})");
    auto& answers = keep<Inbox<int>>();
    ASSERT_EQ(askRadioTech(answers), SUCCESS);
    ASSERT_TRUE(daemon->waitForRequestCount(1, 5s));

    std::string data(64 * 1024, 'A');
    RIL_SIM_IO_v6 request = zeroed<RIL_SIM_IO_v6>();
    request.data = data.c_str();
    Status status = SUCCESS;
    int sent = 0;
    // Up to 200 requests of 64 KiB, about 12.5 MiB, are sent; each must return within 2 s whether
    // the socket takes it or not.
    for (; sent < 200 && status == SUCCESS; ++sent) {
        auto begin = Clock::now();
        status = session->simIOReq(request, [](RIL_Errno, const RIL_SIM_IO_Response*) {});
        EXPECT_LT(Clock::now() - begin, 2s) << "request " << sent;
    }
    // Sooner or later a full socket must make a request fail instead of blocking.
    EXPECT_NE(status, SUCCESS) << "the socket took " << sent << " requests of 64 KiB";
    EXPECT_EQ(answers.size(), 0u);
}

TEST_F(SessionLifecycleTest, ARequestTooLargeForOneFrameIsRefusedAndTheSessionGoesOn) {
    start();
    std::string data(1 << 20, 'A');
    RIL_SIM_IO_v6 request = zeroed<RIL_SIM_IO_v6>();
    request.data = data.c_str();
    auto& answers = keep<Inbox<int>>();
    // A 1 MiB request is too large for one frame and is refused without ending the session.
    EXPECT_NE(
        session->simIOReq(request, [&](RIL_Errno, const RIL_SIM_IO_Response*) { answers.push(0); }),
        SUCCESS);
    // The same request, shrunk to 1000 bytes, must then go through and be answered, with no
    // session error.
    data.resize(1000);
    request.data = data.c_str();
    EXPECT_EQ(
        session->simIOReq(request, [&](RIL_Errno, const RIL_SIM_IO_Response*) { answers.push(1); }),
        SUCCESS);
    ASSERT_TRUE(answers.waitFor(1));
    EXPECT_EQ(answers.all(), std::vector<int>{1});
    EXPECT_EQ(errors.size(), 0u);
}

// The destructor waits for the unanswered request, but only until its
// deadline of 3 s.
TEST_F(SessionLifecycleTest, TheDestructorGivesUpOnAStalledDaemonAtItsDeadline) {
    // The first request is answered; the daemon reads the second and then stops, leaving it
    // unanswered.
    start(R"({"faults": {"stopReadingAfterRequests": 2}})");
    auto& answers = keep<Inbox<int>>();
    ASSERT_EQ(askRadioTech(answers), SUCCESS);
    ASSERT_TRUE(answers.waitFor(1));
    ASSERT_EQ(askRadioTech(answers), SUCCESS);
    ASSERT_TRUE(daemon->waitForRequestCount(2, 5s));
    auto begin = Clock::now();
    session.reset();
    // The lower bound of 2.9 s shows the destructor waited for the pending answer and did not
    // return at once.
    EXPECT_GE(Clock::now() - begin, 2900ms);
    EXPECT_LT(Clock::now() - begin, 4s);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(errors.size(), 0u);  // closing our own session is no session error
}

TEST_F(SessionLifecycleTest, NoCallbackRunsAfterTheDestructorReturns) {
    start(R"({"indications": [{"type": "voiceNetworkState"}]})");
    auto& mutex = keep<std::mutex>();
    auto& changed = keep<std::condition_variable>();
    auto& inHandler = keep<bool>(false);
    auto& destroyed = keep<std::atomic<bool>>(false);
    auto& lateCalls = keep<std::atomic<int>>(0);
    ASSERT_EQ(session->registerVoiceNetworkStateIndicationHandler([&] {
        // Read before the lock, so a handler that runs after destruction is counted whatever
        // happens with the mutex.
        if (destroyed) ++lateCalls;
        std::lock_guard<std::mutex> lock(mutex);
        inHandler = true;
        changed.notify_all();
    }),
              SUCCESS);
    // Keep indications coming while the session is destroyed.
    for (int i = 0; i < 20; ++i) {
        // Each registration makes the daemon send the scenario's indication again, so indications
        // are still arriving when the session is destroyed.
        ASSERT_EQ(session->registerCellInfoIndicationHandler(
                      [](const RIL_CellInfo_v12*, unsigned long) {}),
                  SUCCESS);
    }
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Waits until at least one indication has been delivered before destroying the session.
        ASSERT_TRUE(changed.wait_for(lock, 5s, [&] { return inHandler; }));
    }
    session.reset();
    // Set only after the destructor has returned, so any call counted in lateCalls ran after it.
    destroyed = true;
    // Destroying the daemon stops any further indications before the count is checked.
    daemon.reset();
    EXPECT_EQ(lateCalls, 0);
}

}  // namespace
}  // namespace riltest
