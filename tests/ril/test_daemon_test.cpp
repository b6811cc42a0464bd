// The test daemon itself: scenario errors name what is wrong, and the
// executable stays quiet on standard output and cleans up after itself.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <thread>

#include "session_test_util.h"
#include "stale_socket.h"

namespace riltest {
namespace {

using Clock = std::chrono::steady_clock;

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
        {R"({"imsi": {"response": {"hex": "1B5"}}})",
         R"(scenario: bad value for "imsi.response": "hex" needs two digits for each byte)"},
        {R"({"simStatus": {"response": {"atr": {"hex": "3G"}}}})",
         R"(scenario: bad value for "simStatus.response.atr": "hex" takes only hexadecimal digits)"},
        {R"({"imsi": {"response": {"hex": "00"}}})",
         R"(scenario: bad value for "imsi.response": a text cannot hold a NUL character)"},
        {R"({"operatorName": {"response": [{"hex": 41}, null, null]}})",
         R"(scenario: bad value for "operatorName.response[0]": must be a string or null)"},
        {R"({"voiceRegStatus": {"response": {"cellIdentity": {"cellInfoType": 1,
            "cellIdentityGsm": {"mnc": {"hex": "3132333435"}}}}}})",
         R"(scenario: bad value for "voiceRegStatus.response.cellIdentity.cellIdentityGsm.mnc": longer than its 4-byte array)"},
        {R"({"voiceRegStatus": {"response": {"cellIdentity": {"cellInfoType": 1,
            "cellIdentityGsm": {"mcc": {"hex": "31", "x": 1}}}}}})",
         R"(scenario: bad value for "voiceRegStatus.response.cellIdentity.cellIdentityGsm.mcc": must be a string)"},
        {R"({"indications": [{"type": "signal"}]})",
         R"(scenario: bad value for "indications[0].type": must be "voiceNetworkState" or "cellInfo")"},
        {R"({"indications": [{"type": "voiceNetworkState", "delayMs": 60001}]})",
         R"(scenario: bad value for "indications[0].delayMs": must be an integer from 0 to 60000)"},
        {R"({"faults": {"closeAfterRequests": 0}})",
         R"(scenario: bad value for "faults.closeAfterRequests": must be at least 1)"},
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

// A message about a file that is not valid JSON: our prefix, then the JSON
// library's own wording, which is not ours to pin down (a library update
// rewords it) but must stay one short line of printable ASCII rather than a
// quote of the file, then our quote of the file.
::testing::AssertionResult notValidJsonQuoting(const std::string& message,
                                               const std::string& prefix,
                                               const std::string& quote) {
    constexpr size_t kWordingBytes = 256;
    if (message.size() < prefix.size() + quote.size() || message.rfind(prefix, 0) != 0 ||
        message.compare(message.size() - quote.size(), quote.size(), quote) != 0)
        return ::testing::AssertionFailure() << "\"" << message << "\" is not \"" << prefix
                                             << "\", a wording, \"" << quote << "\"";
    std::string wording =
        message.substr(prefix.size(), message.size() - prefix.size() - quote.size());
    bool visible =
        std::all_of(wording.begin(), wording.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
    if (!visible || wording.size() > kWordingBytes)
        return ::testing::AssertionFailure()
               << "the library's wording is not one short visible line: \"" << wording << "\"";
    return ::testing::AssertionSuccess();
}

// A huge or binary file must not flood the terminal: errors quote at most 48
// bytes of it, "..." marking a cut, with bytes outside printable ASCII as \xNN.
TEST(TestDaemonScenario, ErrorsQuoteOnlyAShortVisibleExcerptOfTheFile) {
    const std::string huge(100000, 'a');
    const std::string last48(48, 'a');
    std::string binary = "\x89PNG\r\n\x1a\n";
    for (int i = 0; i < 100000; ++i) binary += static_cast<char>(i % 256);
    const std::string notValid = "scenario: not valid JSON: ";
    // The scenario and the quote that must end the message: the bytes read
    // last, up to where the parser stopped, or a number's first bytes.
    const std::pair<std::string, std::string> jsonCases[] = {
        {R"({"imsi": {"response": ")" + huge, "'..." + last48 + "'"},
        {binary, "'\\x89'"},
        {"{\"imsi\": {\"response\": \"" + huge + "\x01\"}}", "'..." + last48.substr(1) + "\\x01'"},
        {"{}\n" + huge, "'{}\\x0Aa'"},
        {R"({"imsi": {"response": 1e)" + std::string(100000, '9') + "}}",
         "'1e" + std::string(46, '9') + "...'"},
    };
    for (const auto& [scenario, quote] : jsonCases) {
        SCOPED_TRACE(scenario.substr(0, 40));
        EXPECT_TRUE(notValidJsonQuoting(errorOf(scenario), notValid, quote));
    }
    const std::pair<std::string, std::string> ownCases[] = {
        {"{\"" + std::string(100000, 'k') + R"(": 1})",
         R"(scenario: unknown key ")" + std::string(48, 'k') + R"(...")"},
        {R"({"imsi": {"a\u001bb": 1}})", R"(scenario: unknown key "imsi.a\x1Bb")"},
    };
    for (const auto& [scenario, message] : ownCases) {
        SCOPED_TRACE(scenario.substr(0, 40));
        EXPECT_EQ(errorOf(scenario), message);
    }
}

TEST(TestDaemonScenario, NestingIsLimitedWithoutCountingBracketsInTexts) {
    auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    const std::string tooDeep = "scenario: arrays and objects nested more than 16 deep";
    const std::pair<std::string, std::string> cases[] = {
        // The scenario and the operation are two levels, the response the rest.
        {R"({"imsi": {"response": )" + nested(14) + "}}",
         R"(scenario: bad value for "imsi.response": must be a string or null)"},
        {R"({"imsi": {"response": )" + nested(15) + "}}", tooDeep},
        {R"({"imsi": {"response": )" + nested(100000) + "}}", tooDeep},
        {R"({"imsi": {"response": ")" + std::string(100, '[') + R"("}})", "(accepted)"},
        {R"({"imsi": {"response": "\")" + std::string(100, '{') + R"("}})", "(accepted)"},
        // An escaped backslash ends the text; the brackets after it count.
        {R"({"imsi": {"response": "\\"}, "foo": )" + nested(16) + "}", tooDeep},
        {R"({"imsi": {"response": "]]]]"}, "foo": )" + nested(16) + "}", tooDeep},
    };
    for (const auto& [scenario, message] : cases) {
        SCOPED_TRACE(scenario.substr(0, 80));
        EXPECT_EQ(errorOf(scenario), message);
    }
}

// The JSON library takes a NUL byte for the end of its input; the whole text
// must be the document, so a NUL is refused wherever it is.
TEST(TestDaemonScenario, ANulByteIsRefusedNamingWhereItIs) {
    using namespace std::string_literals;
    const std::string nulAt = "scenario: not valid JSON: a NUL byte at ";
    const std::pair<std::string, std::string> cases[] = {
        {"{}\n\n\0{}"s, nulAt + "line 3, column 1, after '{}\\x0A\\x0A'"},
        {"\0{}"s, nulAt + "line 1, column 1"},
        {"{\"imsi\": {\"response\": \"1\0\"}}"s,
         nulAt + "line 1, column 25, after '{\"imsi\": {\"response\": \"1'"},
        {"{\"imsi\": {\"response\": \"" + std::string(100000, 'a') + "\0\"}}"s,
         nulAt + "line 1, column 100024, after '..." + std::string(48, 'a') + "'"},
        {"[1\0]"s, nulAt + "line 1, column 3, after '[1'"},
    };
    for (const auto& [scenario, message] : cases) {
        SCOPED_TRACE(::testing::PrintToString(scenario.substr(0, 40)));
        EXPECT_EQ(errorOf(scenario), message);
    }
}

TEST(TestDaemonScenario, ASessionErrorOfStatusZeroIsAccepted) {
    EXPECT_EQ(errorOf(R"({"faults": {"sessionError": {"status": 0}}})"), "(accepted)");
}

TEST(TestDaemonScenario, TextsThatExactlyFillTheirArraysAreAccepted) {
    std::string name(512, 'n');
    EXPECT_EQ(errorOf(R"({"voiceRegStatus": {"response": {"cellIdentity": {"cellInfoType": 1,
        "cellIdentityGsm": {"mcc": "3101", "operatorNames": {"alphaLong": ")" +
                      name + R"("}}}}}})"),
              "(accepted)");
}

// Each stop signal ends it cleanly; SIGHUP is what a daemon started from a
// terminal that closes gets.
TEST(TestDaemonExecutable, QuietUntilAskedAndRemovesItsSocket) {
    for (int stopSignal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(::strsignal(stopSignal));
        testsupport::TempDir dir;
        std::string socket = dir.path() + "/rild0";
        testsupport::ChildProcess daemon(RIL_TEST_DAEMON, {"--ready", socket});
        ASSERT_TRUE(daemon.waitFor("ready\n"));
        struct stat st;
        ASSERT_EQ(::lstat(socket.c_str(), &st), 0);
        EXPECT_TRUE(S_ISSOCK(st.st_mode));

        // Declared before the session, whose destructor may still run its callbacks.
        Inbox<int> answers;
        RilApiSession session(socket);
        ASSERT_EQ(session.initialize([](Status) {}), SUCCESS);
        ASSERT_EQ(session.VoiceRadioTech([&](RIL_Errno, int t) { answers.push(t); }), SUCCESS);
        ASSERT_TRUE(answers.waitFor(1));

        daemon.kill(stopSignal);
        EXPECT_EQ(daemon.wait(), 0);
        EXPECT_EQ(daemon.output(), "ready\n");
        EXPECT_NE(::lstat(socket.c_str(), &st), 0);
    }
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
    std::string deep = dir.path() + "/deep.json";
    std::ofstream(deep) << R"({"imsi": {"response": )" << std::string(100000, '[')
                        << std::string(100000, ']') << "}}";
    const std::vector<std::string> argLists[] = {
        {dir.path() + "/rild0", scenario},
        {dir.path() + "/rild0", deep},
        {dir.path() + "/rild0", dir.path() + "/missing.json"},
        {},
        {"a", "b", "c"},
    };
    for (const auto& args : argLists) {
        SCOPED_TRACE(args.empty() ? "(no arguments)" : args.back());
        testsupport::ChildProcess daemon(RIL_TEST_DAEMON, args);
        EXPECT_EQ(daemon.wait(), 1);
        EXPECT_EQ(daemon.output(), "");
    }
}

// A client connection that stays open, made without blocking; -1 when the
// daemon's backlog is full.
int connectTo(const std::string& path) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size());
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Asks the daemon at path for the voice radio technology; true once answered.
bool answers(const std::string& path) {
    Inbox<int> got;  // outlives the session, whose destructor may still push
    RilApiSession session(path);
    if (session.initialize([](Status) {}) != SUCCESS) return false;
    return session.VoiceRadioTech([&](RIL_Errno, int t) { got.push(t); }) == SUCCESS &&
           got.waitFor(1);
}

// Runs the daemon executable with its standard error sent to the output too.
testsupport::ChildProcess daemonWithErrors(const std::vector<std::string>& args) {
    std::vector<std::string> shellArgs = {"-c", "exec \"$0\" \"$@\" 2>&1", RIL_TEST_DAEMON};
    shellArgs.insert(shellArgs.end(), args.begin(), args.end());
    return testsupport::ChildProcess("/bin/sh", shellArgs);
}

TEST(TestDaemonExecutable, AHugeInvalidFileGetsAOneLineError) {
    testsupport::TempDir dir;
    std::string scenario = dir.path() + "/huge.json";
    std::ofstream(scenario) << R"({"imsi": {"response": ")" << std::string(100000, 'a') << '\x07';
    testsupport::ChildProcess daemon = daemonWithErrors({dir.path() + "/rild0", scenario});
    EXPECT_EQ(daemon.wait(), 1);
    EXPECT_TRUE(notValidJsonQuoting(daemon.output(), "ril_test_daemon: scenario: not valid JSON: ",
                                    "'..." + std::string(47, 'a') + "\\x07'\n"));
}

// A regular file read whole, or a file refused at once naming it and why:
// never one read until memory runs out, nor one waited for.
TEST(TestDaemonExecutable, AScenarioFileIsReadUpTo16MiB) {
    testsupport::TempDir dir;
    const std::string socket = dir.path() + "/rild0";
    constexpr size_t kBound = 16 * 1024 * 1024;
    // Refused from its size, which the refusal names, before any read, from
    // one byte past the bound. The read's own bound, there for a file that
    // grows while read, stops past 16 MiB and names no size.
    const std::string pastBound = dir.path() + "/past-bound.json";
    std::ofstream(pastBound).close();
    ASSERT_EQ(::truncate(pastBound.c_str(), off_t{1} << 40), 0);
    const std::string byteOver = dir.path() + "/byte-over.json";
    std::ofstream(byteOver).close();
    ASSERT_EQ(::truncate(byteOver.c_str(), off_t{kBound} + 1), 0);
    const std::string missing = dir.path() + "/missing.json";
    // No writer ever opens it: a daemon that waited for one would be ended by
    // the deadline of the wait below, failing the row.
    const std::string fifo = dir.path() + "/fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string nulThenMore = dir.path() + "/nul-then-more.json";
    std::ofstream(nulThenMore) << std::string("{}\0garbage", 10);
    const std::string cannotRead = "ril_test_daemon: cannot read ";
    const std::pair<std::string, std::string> cases[] = {
        {"/dev/zero", cannotRead + "/dev/zero: not a regular file\n"},
        {fifo, cannotRead + fifo + ": not a regular file\n"},
        {pastBound, cannotRead + pastBound + ": larger than 16 MiB (1099511627776 bytes)\n"},
        {byteOver, cannotRead + byteOver + ": larger than 16 MiB (16777217 bytes)\n"},
        {dir.path(), cannotRead + dir.path() + ": Is a directory\n"},
        {missing, cannotRead + missing + ": No such file or directory\n"},
        {nulThenMore,
         "ril_test_daemon: scenario: not valid JSON: a NUL byte at line 1, column 3, after "
         "'{}'\n"},
    };
    for (const auto& [file, message] : cases) {
        SCOPED_TRACE(file);
        testsupport::ChildProcess daemon = daemonWithErrors({socket, file});
        EXPECT_EQ(daemon.wait(), 1);
        EXPECT_EQ(daemon.output(), message);
    }

    // One of exactly the bound is read whole and goes on to the parser, which
    // refuses its first NUL byte. (A valid scenario that large parses for
    // seconds.)
    const std::string atBound = dir.path() + "/at-bound.json";
    std::ofstream(atBound).close();
    ASSERT_EQ(::truncate(atBound.c_str(), kBound), 0);
    testsupport::ChildProcess daemon = daemonWithErrors({socket, atBound});
    EXPECT_EQ(daemon.wait(), 1);
    EXPECT_EQ(daemon.output(),
              "ril_test_daemon: scenario: not valid JSON: a NUL byte at line 1, column 1\n");
}

TEST(TestDaemonStartUp, ADaemonAlreadyListeningKeepsItsSocket) {
    testsupport::TempDir dir;
    std::string socket = dir.path() + "/rild0";
    TestDaemon first(socket);
    struct stat before;
    ASSERT_EQ(::lstat(socket.c_str(), &before), 0);
    const std::string refusal = "another daemon already listens at " + socket + "; left alone";

    testsupport::ChildProcess second = daemonWithErrors({"--ready", socket});
    EXPECT_EQ(second.wait(), 1);
    EXPECT_EQ(second.output(), "ril_test_daemon: " + refusal + "\n");
    try {
        TestDaemon third(socket);
        ADD_FAILURE() << "a second in-process daemon started";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), refusal);
    }

    struct stat after;
    ASSERT_EQ(::lstat(socket.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_TRUE(answers(socket));
}

TEST(TestDaemonStartUp, AStaleSocketIsReplaced) {
    testsupport::TempDir dir;
    std::string socket = dir.path() + "/rild0";
    ASSERT_TRUE(testsupport::makeStaleSocket(socket));

    TestDaemon daemon(socket);
    EXPECT_TRUE(answers(socket));
}

// Holds the turn that daemons take at the socket files in dir, exactly as a
// daemon takes it, until destroyed.
class DirectoryTurn {
  public:
    explicit DirectoryTurn(const std::string& dir)
        : fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~DirectoryTurn() { release(); }
    DirectoryTurn(const DirectoryTurn&) = delete;
    DirectoryTurn& operator=(const DirectoryTurn&) = delete;
    bool take() { return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0; }
    void release() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }

  private:
    int fd;
};

// A daemon whose turn is held by another waits for it without listening, and
// serves once it has it. The random rounds below catch the race only now and
// then; this catches a daemon that skips its turn every time.
TEST(TestDaemonStartUp, ADaemonWaitsForTheDirectorysTurnThenServes) {
    testsupport::TempDir dir;
    const std::string socket = dir.path() + "/rild0";
    ASSERT_TRUE(testsupport::makeStaleSocket(socket));
    DirectoryTurn turn(dir.path());
    ASSERT_TRUE(turn.take());

    testsupport::ChildProcess daemon = daemonWithErrors({"--ready", socket});
    ASSERT_FALSE(daemon.waitFor("ready\n", 500ms)) << "it listened during another's turn";
    EXPECT_EQ(daemon.output(), "");

    turn.release();
    ASSERT_TRUE(daemon.waitFor("ready\n"));
    EXPECT_TRUE(answers(socket));
    daemon.kill(SIGTERM);
    EXPECT_EQ(daemon.wait(), 0);
    EXPECT_EQ(daemon.output(), "ready\n");
}

// Daemons started at the same moment on a stale socket file: one serves, the
// other refuses as it would against any live daemon, and neither takes the
// other's fresh socket for stale or removes it. Each round releases both at
// once from a read of their standard input.
TEST(TestDaemonStartUp, OfTwoStartedAtOnceOnAStaleSocketExactlyOneServes) {
    testsupport::TempDir dir;
    const std::string socket = dir.path() + "/rild0";
    const std::string refusal =
        "ril_test_daemon: another daemon already listens at " + socket + "; left alone\n";
    constexpr int kRounds = 10;
    int badRounds = 0;
    std::string firstBad;
    for (int round = 0; round < kRounds; ++round) {
        ASSERT_TRUE(testsupport::makeStaleSocket(socket));
        std::unique_ptr<testsupport::ChildProcess> daemons[2];
        for (auto& d : daemons) {
            d = std::make_unique<testsupport::ChildProcess>(
                "/bin/sh",
                std::vector<std::string>{"-c", "read go && exec \"$0\" --ready \"$1\" 2>&1",
                                         RIL_TEST_DAEMON, socket});
        }
        for (auto& d : daemons) ASSERT_TRUE(d->waitUntilReadingInput());
        for (auto& d : daemons) d->write("\n");

        // "[serves]" for each daemon that serves, and what any other did
        // instead of refusing: a good round shows exactly one "[serves]".
        std::string outcome;
        testsupport::ChildProcess* server = nullptr;
        for (auto& d : daemons) {
            d->waitUntil(
                [](const std::string& out) { return out.find('\n') != std::string::npos; });
            if (d->output() == "ready\n") {
                server = d.get();
                outcome += "[serves]";
            } else {
                int status = d->wait();
                if (status != 1 || d->output() != refusal)
                    outcome += "[status " + std::to_string(status) + ": " + d->output() + "]";
            }
        }
        bool good = outcome == "[serves]" && answers(socket);
        if (server != nullptr) {
            server->kill(SIGTERM);
            if (server->wait() != 0) good = false;
        }
        if (!good) {
            ++badRounds;
            if (firstBad.empty()) firstBad = "round " + std::to_string(round) + ": " + outcome;
        }
        // In a failed round a second server may live on until its ChildProcess
        // ends it; the socket file left then is no one's.
        ::unlink(socket.c_str());
    }
    EXPECT_EQ(badRounds, 0) << "of " << kRounds << " rounds; first: " << firstBad;
}

// The daemon's descriptors numbered below limit (it may have inherited some
// above), and the CPU time it has consumed, from /proc.
size_t descriptorsBelow(pid_t pid, size_t limit) {
    std::error_code error;
    size_t count = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        if (std::stoul(entry.path().filename().string()) < limit) ++count;
    }
    return count;
}

double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fields after the command name, which sits in parentheses; utime and
    // stime are the 14th and 15th fields of the line.
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i < 14; ++i) rest >> field;
    unsigned long long user = 0;
    unsigned long long system = 0;
    rest >> user >> system;
    return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

TEST(TestDaemonExecutable, OutOfDescriptorsItWaitsQuietlyAndServesOnceTheyAreBack) {
    testsupport::TempDir dir;
    std::string socket = dir.path() + "/rild0";
    constexpr size_t kLimit = 32;
    // The shell prints its process id, which the daemon then takes over.
    testsupport::ChildProcess daemon(
        "/bin/sh",
        {"-c", "echo $$; ulimit -n " + std::to_string(kLimit) + " && exec \"$0\" --ready \"$1\"",
         RIL_TEST_DAEMON, socket});
    ASSERT_TRUE(daemon.waitFor("ready\n"));
    pid_t pid = std::stoi(daemon.output());

    Inbox<int> tech;  // outlives the session, whose destructor may still push
    RilApiSession early(socket);
    ASSERT_EQ(early.initialize([](Status) {}), SUCCESS);
    // Connections until the daemon runs out of descriptors, and a few more that
    // wait in its backlog and keep its listening socket readable.
    struct Clients {
        std::vector<int> fds;
        void add(int fd) {
            if (fd >= 0) fds.push_back(fd);
        }
        void closeAll() {
            for (int fd : fds) ::close(fd);
            fds.clear();
        }
        ~Clients() { closeAll(); }
    } clients;
    auto deadline = Clock::now() + 60s;
    while (descriptorsBelow(pid, kLimit) < kLimit && Clock::now() < deadline) {
        int fd = connectTo(socket);
        clients.add(fd);
        if (fd < 0) std::this_thread::sleep_for(5ms);  // a full backlog: let it accept
    }
    ASSERT_EQ(descriptorsBelow(pid, kLimit), kLimit);
    for (int i = 0; i < 4; ++i) clients.add(connectTo(socket));

    // A daemon that spins takes a whole core; one at rest, about 0.5% (more
    // under a sanitizer on a busy machine). The long window and the bound far
    // from both keep the verdict steady.
    double cpuBefore = cpuSeconds(pid);
    auto begin = Clock::now();
    std::this_thread::sleep_for(2s);
    double share =
        (cpuSeconds(pid) - cpuBefore) / std::chrono::duration<double>(Clock::now() - begin).count();
    EXPECT_LT(share, 0.25) << "share of one core while out of descriptors";

    ASSERT_EQ(early.VoiceRadioTech([&](RIL_Errno, int t) { tech.push(t); }), SUCCESS);
    EXPECT_TRUE(tech.waitFor(1));

    // The connections closed here may still fill the daemon's backlog for a
    // while, refusing new ones; it must drain them and serve again.
    clients.closeAll();
    deadline = Clock::now() + 60s;
    bool served = false;
    while (!served && Clock::now() < deadline) {
        served = answers(socket);
        if (!served) std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(served);
}

}  // namespace
}  // namespace riltest
