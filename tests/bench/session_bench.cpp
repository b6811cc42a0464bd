// Benchmarks of the session over a real Unix socket (the session's cost over a
// bare ping-pong has a binary of its own, session_ratio_bench.cpp):
// - one request through the session to a thread waiting for its answer;
// - bursts of cell-information indications of 100 records each, with the
//   growth of resident memory while they run (the reader must not queue).
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "session_rig.h"

namespace {

using namespace rilwire;
using namespace benchrig;

using namespace std::chrono_literals;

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
