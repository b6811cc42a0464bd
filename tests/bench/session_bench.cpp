// Benchmarks of the session over a real Unix socket:
// - one request through the session (request to callback) against a bare
//   ping-pong of the same bytes over the same kind of socket;
// - bursts of cell-information indications of 100 records each, with the
//   process's peak memory after each burst (the reader must not queue).
#include <benchmark/benchmark.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "child_process.h"
#include "ril_api_session.h"
#include "ril_wire_messages.h"
#include "test_daemon.h"

namespace {

using namespace rilwire;

using namespace std::chrono_literals;

// How long a benchmark waits for answers before it gives up on the run.
constexpr std::chrono::seconds kWaitLimit = 10s;

sockaddr_un addressOf(const std::string& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.data(), path.size());
    return addr;
}

int listenAt(const std::string& path) {
    ::unlink(path.c_str());
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr = addressOf(path);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(fd, 4) != 0)
        throw std::runtime_error("listen at " + path);
    return fd;
}

int connectTo(const std::string& path) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr = addressOf(path);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        throw std::runtime_error("connect to " + path);
    return fd;
}

bool readExactly(int fd, uint8_t* out, size_t n) {
    while (n > 0) {
        ssize_t got = ::recv(fd, out, n, 0);
        if (got <= 0) return false;
        out += got;
        n -= static_cast<size_t>(got);
    }
    return true;
}

bool writeAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

long peakRssKb() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The voice radio technology request and its answer, as the session sends
// and the daemon answers them.
const std::vector<uint8_t> kRequest = makeFrame(kVoiceRadioTech, 1, {});
const std::vector<uint8_t> kAnswer =
    makeFrame(kVoiceRadioTech | kAnswerFlag, 1, encodeVoiceRadioTechAnswer(RIL_E_SUCCESS, 14));

// Round trips per benchmark iteration; each benchmark reports the time of
// one round trip as the counter "round_trip" (seconds).
constexpr uint64_t kBatch = 100;

void reportRoundTrip(benchmark::State& state) {
    state.counters["round_trip"] = benchmark::Counter(
        static_cast<double>(kBatch),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_BareSocketPingPong(benchmark::State& state) {
    testsupport::TempDir dir;
    std::string path = dir.path() + "/pingpong";
    int listener = listenAt(path);
    std::thread server([&] {
        int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        std::vector<uint8_t> request(kRequest.size());
        while (readExactly(fd, request.data(), request.size()) && writeAll(fd, kAnswer)) {
        }
        ::close(fd);
    });
    int client = connectTo(path);
    std::vector<uint8_t> answer(kAnswer.size());
    for (auto _ : state) {
        for (uint64_t i = 0; i < kBatch; ++i) {
            writeAll(client, kRequest);
            readExactly(client, answer.data(), answer.size());
        }
    }
    reportRoundTrip(state);
    ::close(client);
    server.join();
    ::close(listener);
}
BENCHMARK(BM_BareSocketPingPong)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

// A test daemon and a session connected to it, in a directory of their own.
// Declared after the state its callbacks use, so that the session (and with
// it the reader thread) goes first.
struct SessionRig {
    testsupport::TempDir dir;
    riltest::TestDaemon daemon{dir.path() + "/rild0"};
    RilApiSession session{dir.path() + "/rild0"};
    bool ready = session.initialize([](Status) {}) == SUCCESS;
};

// Request to callback: each callback sends the next request, as the bare
// client sends its next request on reading the answer.
void BM_SessionRoundTrip(benchmark::State& state) {
    std::mutex mutex;
    std::condition_variable done;
    uint64_t left = 0;
    bool refused = false;
    std::function<void(RIL_Errno, int)> callback;
    SessionRig rig;
    if (!rig.ready) {
        state.SkipWithError("initialize failed");
        return;
    }
    callback = [&](RIL_Errno, int) {
        std::lock_guard<std::mutex> lock(mutex);
        if (--left > 0 && rig.session.VoiceRadioTech(callback) == SUCCESS) return;
        refused = left > 0;
        done.notify_one();
    };
    for (auto _ : state) {
        std::unique_lock<std::mutex> lock(mutex);
        left = kBatch;
        if (rig.session.VoiceRadioTech(callback) != SUCCESS) {
            state.SkipWithError("request refused");
            break;
        }
        if (!done.wait_for(lock, kWaitLimit, [&] { return left == 0 || refused; })) {
            state.SkipWithError("no answer in time");
            break;
        }
        if (refused) {
            state.SkipWithError("request refused");
            break;
        }
    }
    reportRoundTrip(state);
}
BENCHMARK(BM_SessionRoundTrip)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

// The same, with every answer handed to a waiting thread: adds the wake-up of
// that thread to each round trip.
void BM_SessionRoundTripToWaitingThread(benchmark::State& state) {
    std::mutex mutex;
    std::condition_variable answered;
    uint64_t answers = 0;
    uint64_t asked = 0;
    SessionRig rig;
    if (!rig.ready) {
        state.SkipWithError("initialize failed");
        return;
    }
    std::function<void(RIL_Errno, int)> callback = [&](RIL_Errno, int) {
        std::lock_guard<std::mutex> lock(mutex);
        ++answers;
        answered.notify_one();
    };
    for (auto _ : state) {
        bool ok = true;
        for (uint64_t i = 0; ok && i < kBatch; ++i) {
            if (rig.session.VoiceRadioTech(callback) != SUCCESS) {
                state.SkipWithError("request refused");
                ok = false;
                continue;
            }
            ++asked;
            std::unique_lock<std::mutex> lock(mutex);
            if (!answered.wait_for(lock, kWaitLimit, [&] { return answers == asked; })) {
                state.SkipWithError("no answer in time");
                ok = false;
            }
        }
        if (!ok) break;
    }
    reportRoundTrip(state);
}
BENCHMARK(BM_SessionRoundTripToWaitingThread)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

// A daemon stand-in that answers the hello and then, on the cell-information
// registration, writes `count` indications of 100 records as fast as the
// session takes them.
class IndicationFeeder {
  public:
    IndicationFeeder(const std::string& socketPath) : path(socketPath), listener(listenAt(path)) {
        std::vector<CellInfoEntry> records(100);
        for (size_t i = 0; i < records.size(); ++i) {
            std::memset(&records[i].info, 0, sizeof records[i].info);
            records[i].info.cellInfoType = RIL_CELL_INFO_TYPE_LTE;
            records[i].info.registered = i == 0;
            std::strcpy(records[i].info.lte.cellIdentityLte.mcc, "310");
            std::strcpy(records[i].info.lte.cellIdentityLte.mnc, "260");
            std::strcpy(records[i].info.lte.cellIdentityLte.operatorNames.alphaLong,
                        "Test Network");
            records[i].info.lte.cellIdentityLte.ci = static_cast<int32_t>(i);
            records[i].member = memberForType(RIL_CELL_INFO_TYPE_LTE);
        }
        indication = makeFrame(kCellInfoIndication, 0, encodeCellInfoIndication(&records));
    }
    ~IndicationFeeder() {
        ::close(listener);
        ::unlink(path.c_str());
    }

    size_t frameSize() const { return indication.size(); }

    // Serves one session connection on its own thread.
    std::thread serveOne(uint64_t count) {
        return std::thread([this, count] {
            int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            FrameParser parser;
            uint8_t byte;
            bool registered = false;
            while (!registered && ::recv(fd, &byte, 1, 0) == 1) {
                size_t used;
                if (parser.feed(&byte, 1, used) != FrameParser::Result::FrameReady) continue;
                if (parser.frame().type == kHello)
                    writeAll(fd, makeFrame(kHelloReply, 0, encodeVersion(kProtocolVersion)));
                registered = parser.frame().type == kRegisterCellInfo;
            }
            for (uint64_t i = 0; registered && i < count && writeAll(fd, indication); ++i) {
            }
            // Wait for the session to go before closing.
            while (::recv(fd, &byte, 1, 0) > 0) {
            }
            ::close(fd);
        });
    }

  private:
    std::string path;
    int listener;
    std::vector<uint8_t> indication;
};

void BM_CellInfoIndicationBurst(benchmark::State& state) {
    const uint64_t count = static_cast<uint64_t>(state.range(0));
    testsupport::TempDir dir;
    {
        IndicationFeeder feeder(dir.path() + "/rild0");
        for (auto _ : state) {
            std::thread server = feeder.serveOne(count);
            const char* error = nullptr;
            {
                std::mutex mutex;
                std::condition_variable changed;
                uint64_t received = 0;
                uint64_t records = 0;
                RilApiSession session(dir.path() + "/rild0");
                if (session.initialize([](Status) {}) != SUCCESS) {
                    error = "initialize failed";
                } else if (session.registerCellInfoIndicationHandler(
                               [&](const RIL_CellInfo_v12* cells, unsigned long n) {
                                   benchmark::DoNotOptimize(cells);
                                   std::lock_guard<std::mutex> lock(mutex);
                                   ++received;
                                   records += n;
                                   changed.notify_one();
                               }) != SUCCESS) {
                    error = "registration refused";
                } else {
                    std::unique_lock<std::mutex> lock(mutex);
                    if (!changed.wait_for(lock, kWaitLimit, [&] { return received == count; }))
                        error = "indications missing";
                    else if (records != count * 100)
                        error = "records lost";
                }
            }
            // The session is gone, so the feeder's connection ends.
            server.join();
            if (error != nullptr) {
                state.SkipWithError(error);
                break;
            }
        }
        state.counters["indications_per_s"] = benchmark::Counter(
            static_cast<double>(count * state.iterations()), benchmark::Counter::kIsRate);
        state.counters["frame_bytes"] = static_cast<double>(feeder.frameSize());
    }
    state.counters["peak_rss_kb"] = static_cast<double>(peakRssKb());
}
// Smaller burst first: peak memory only grows, so an equal figure after the
// larger burst shows it needed no more memory than the smaller one.
BENCHMARK(BM_CellInfoIndicationBurst)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
