// Benchmarks of the session over a real Unix socket:
// - one request through the session (request to callback) against a bare
//   ping-pong of the same bytes over the same kind of socket, in alternating
//   batches, with the ratio of the two;
// - bursts of cell-information indications of 100 records each, with the
//   growth of resident memory while they run (the reader must not queue).
#include <benchmark/benchmark.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "median.h"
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

// Resident memory now (not the high-water mark, which hides any growth below
// an earlier peak); -1 when it cannot be read.
long currentRssKb() {
    std::ifstream statm("/proc/self/statm");
    long sizePages = 0;
    long residentPages = -1;
    if (!(statm >> sizePages >> residentPages)) return -1;
    return residentPages * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Samples the resident memory every millisecond while it lives and keeps the
// largest figure, which catches growth that is freed again before the end.
class RssSampler {
  public:
    RssSampler() : peak(currentRssKb()) {
        sampler = std::thread([this] {
            std::unique_lock<std::mutex> lock(mutex);
            while (!stopping) {
                peak = std::max(peak, currentRssKb());
                changed.wait_for(lock, 1ms);
            }
        });
    }
    ~RssSampler() { stop(); }
    RssSampler(const RssSampler&) = delete;
    RssSampler& operator=(const RssSampler&) = delete;

    long stop() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        changed.notify_one();
        if (sampler.joinable()) sampler.join();
        return peak;
    }

  private:
    std::mutex mutex;
    std::condition_variable changed;
    bool stopping = false;
    long peak;
    std::thread sampler;
};

// The voice radio technology request and its answer, as the session sends
// and the daemon answers them.
const std::vector<uint8_t> kRequest = makeFrame(kVoiceRadioTech, 1, {});
const std::vector<uint8_t> kAnswer =
    makeFrame(kVoiceRadioTech | kAnswerFlag, 1, encodeVoiceRadioTechAnswer(RIL_E_SUCCESS, 14));

// A bare client and server over the same kind of socket: the client writes
// the request's bytes and reads the answer's, nothing more.
class BarePingPong {
  public:
    explicit BarePingPong(const std::string& path) : listener(listenAt(path)) {
        server = std::thread([this] {
            int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            std::vector<uint8_t> request(kRequest.size());
            while (readExactly(fd, request.data(), request.size()) && writeAll(fd, kAnswer)) {
            }
            ::close(fd);
        });
        client = connectTo(path);
    }
    ~BarePingPong() {
        ::close(client);
        server.join();
        ::close(listener);
    }
    BarePingPong(const BarePingPong&) = delete;
    BarePingPong& operator=(const BarePingPong&) = delete;

    bool run(uint64_t roundTrips) {
        for (uint64_t i = 0; i < roundTrips; ++i) {
            if (!writeAll(client, kRequest) || !readExactly(client, answer.data(), answer.size()))
                return false;
        }
        return true;
    }

  private:
    int listener;
    int client = -1;
    std::thread server;
    std::vector<uint8_t> answer = std::vector<uint8_t>(kAnswer.size());
};

// A test daemon and a session connected to it, in a directory of their own.
// Declared after the state its callbacks use, so that the session (and with
// it the reader thread) goes first.
struct SessionRig {
    testsupport::TempDir dir;
    riltest::TestDaemon daemon{dir.path() + "/rild0"};
    RilApiSession session{dir.path() + "/rild0"};
    bool ready = session.initialize([](Status) {}) == SUCCESS;
};

// Request to callback through the session: each callback sends the next
// request, as the bare client sends its next request on reading the answer.
class SessionPingPong {
  public:
    SessionPingPong() {
        callback = [this](RIL_Errno, int) {
            std::lock_guard<std::mutex> lock(mutex);
            if (--left > 0 && rig.session.VoiceRadioTech(callback) == SUCCESS) return;
            refused = left > 0;
            done.notify_one();
        };
    }
    bool ready() const { return rig.ready; }

    // Null on success, else what went wrong.
    const char* run(uint64_t roundTrips) {
        std::unique_lock<std::mutex> lock(mutex);
        left = roundTrips;
        refused = false;
        if (rig.session.VoiceRadioTech(callback) != SUCCESS) return "request refused";
        if (!done.wait_for(lock, kWaitLimit, [&] { return left == 0 || refused; }))
            return "no answer in time";
        return refused ? "request refused" : nullptr;
    }

  private:
    std::mutex mutex;
    std::condition_variable done;
    uint64_t left = 0;
    bool refused = false;
    std::function<void(RIL_Errno, int)> callback;
    SessionRig rig;  // last, so that its reader thread goes first
};

// Round trips per batch; each benchmark iteration is one bare batch and one
// session batch, in alternating order.
constexpr uint64_t kBatch = 20;

// The session's cost over the bare ping-pong. Taken apart, the two figures
// swing with the machine's load from one run to the next, and their ratio
// with them; batches of each, taken in turn, see the same load, so the ratio
// of each pair holds still. "ratio" is the median of the pairs' ratios,
// bare_us and session_us the mean round trip of each side.
void BM_SessionOverBareRoundTrip(benchmark::State& state) {
    testsupport::TempDir dir;
    BarePingPong bare(dir.path() + "/pingpong");
    SessionPingPong session;
    if (!session.ready()) {
        state.SkipWithError("initialize failed");
        return;
    }
    using Clock = std::chrono::steady_clock;
    std::vector<double> ratios;
    double bareSeconds = 0;
    double sessionSeconds = 0;
    for (auto _ : state) {
        bool bareFirst = ratios.size() % 2 == 0;
        double seconds[2] = {0, 0};  // bare, session
        const char* error = nullptr;
        for (int side : {bareFirst ? 0 : 1, bareFirst ? 1 : 0}) {
            Clock::time_point start = Clock::now();
            if (side == 0 && !bare.run(kBatch)) error = "bare ping-pong failed";
            if (side == 1 && error == nullptr) error = session.run(kBatch);
            seconds[side] = std::chrono::duration<double>(Clock::now() - start).count();
        }
        if (error != nullptr) {
            state.SkipWithError(error);
            break;
        }
        ratios.push_back(seconds[1] / seconds[0]);
        bareSeconds += seconds[0];
        sessionSeconds += seconds[1];
        state.SetIterationTime(seconds[0] + seconds[1]);
    }
    if (ratios.empty()) return;
    double roundTrips = static_cast<double>(ratios.size() * kBatch);
    state.counters["ratio"] = median(ratios);
    state.counters["bare_us"] = bareSeconds / roundTrips * 1e6;
    state.counters["session_us"] = sessionSeconds / roundTrips * 1e6;
}
BENCHMARK(BM_SessionOverBareRoundTrip)->Iterations(1000)->UseManualTime();

// Request to callback with every answer handed to a waiting thread: adds the
// wake-up of that thread to each round trip. The counter "round_trip" is the
// time of one round trip (seconds).
constexpr uint64_t kWaitingBatch = 100;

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
        for (uint64_t i = 0; ok && i < kWaitingBatch; ++i) {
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
    state.counters["round_trip"] = benchmark::Counter(
        static_cast<double>(kWaitingBatch),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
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
        RssSampler sampler;
        const long before = currentRssKb();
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
        // Growth within this run of the bursts only: by its end, and at its
        // largest while they ran.
        const long after = currentRssKb();
        const long peak = std::max(sampler.stop(), after);
        if (before >= 0 && after >= 0) {
            state.counters["rss_growth_kb"] = static_cast<double>(after - before);
            state.counters["rss_peak_growth_kb"] = static_cast<double>(peak - before);
        }
    }
}
BENCHMARK(BM_CellInfoIndicationBurst)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
