// The session's cost over a bare ping-pong of the same bytes over the same
// kind of socket, with the whole process pinned to one CPU.
//
// A round trip is mostly wake-ups of threads. Unpinned, the threads land on
// different cores from run to run and those cores' wake-ups dominate, so the
// ratio of the two sides swings several-fold on a machine at rest. On one CPU
// both sides pay the same kind of wake-up (a switch on that CPU), at rest or
// under load, and the ratio holds.
//
// main pins the process before anything else runs, so every thread started
// later (the ping-pong server, the test daemon's, the session's reader)
// inherits the mask; the benchmark checks that they did.
//
//   ril_session_ratio_bench [--cpu=N | --cpu=none] [benchmark flags]
//
// pins to the first CPU the process may use, to CPU N, or not at all (the
// figures then depend on the machine and on where the threads land).
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <sched.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "median.h"
#include "session_rig.h"

namespace {

using namespace benchrig;

// What the command line asks for: pin (to `cpu`, or to the first CPU allowed
// when it has none) or not.
struct PinRequest {
    bool pin = true;
    std::optional<int> cpu;
};

// The CPU the process runs on, or -1 with the reason it runs unpinned.
struct Pinning {
    int cpu = -1;
    std::string note;
};

// Takes --cpu=N or --cpu=none out of argv, leaving the benchmark library's
// flags; an empty optional (after printing why) when the value is no CPU.
std::optional<PinRequest> takeCpuFlag(int& argc, char** argv) {
    const std::string flag = "--cpu=";
    PinRequest request;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.compare(0, flag.size(), flag) != 0) {
            argv[kept++] = argv[i];
            continue;
        }
        std::string value = arg.substr(flag.size());
        if (value == "none") {
            request.pin = false;
            continue;
        }
        char* end = nullptr;
        errno = 0;
        long cpu = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || *end != '\0' || errno != 0 || cpu < 0 || cpu >= CPU_SETSIZE) {
            std::cerr << "ril_session_ratio_bench: not a CPU number: " << value
                      << " (use --cpu=N or --cpu=none)\n";
            return std::nullopt;
        }
        request.pin = true;
        request.cpu = static_cast<int>(cpu);
    }
    argc = kept;
    argv[argc] = nullptr;
    return request;
}

std::string cpuList(const cpu_set_t& set) {
    std::string list;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &set)) continue;
        list += (list.empty() ? "" : ",") + std::to_string(cpu);
    }
    return list;
}

// Pins the calling thread, the only one at the start of main, and with it
// every thread it starts later. A CPU asked for but not allowed is an error
// (nullopt); a system that refuses pinning leaves the process unpinned, with
// the reason.
std::optional<Pinning> pinProcess(const PinRequest& request) {
    if (!request.pin) return Pinning{-1, "not pinned (--cpu=none)"};
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return Pinning{
            -1, std::string("not pinned: cannot read the CPUs allowed: ") + std::strerror(errno)};
    int cpu = -1;
    if (request.cpu) {
        cpu = *request.cpu;
        if (!CPU_ISSET(cpu, &allowed)) {
            std::cerr << "ril_session_ratio_bench: CPU " << cpu
                      << " is not among the CPUs this process may use (" << cpuList(allowed)
                      << ")\n";
            return std::nullopt;
        }
    } else {
        for (int c = 0; c < CPU_SETSIZE && cpu < 0; ++c)
            if (CPU_ISSET(c, &allowed)) cpu = c;
        if (cpu < 0) return Pinning{-1, "not pinned: no CPU allowed"};
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    if (::sched_setaffinity(0, sizeof one, &one) != 0)
        return Pinning{-1, "not pinned: cannot pin to CPU " + std::to_string(cpu) + ": " +
                               std::strerror(errno)};
    return Pinning{cpu, "pinned to CPU " + std::to_string(cpu)};
}

// How many of the process's threads may run on a CPU other than `cpu`.
int threadsOffCpu(int cpu) {
    DIR* tasks = ::opendir("/proc/self/task");
    if (tasks == nullptr) return -1;
    int off = 0;
    while (dirent* entry = ::readdir(tasks)) {
        char* end = nullptr;
        long tid = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0') continue;
        cpu_set_t set;
        CPU_ZERO(&set);
        // A thread that ended meanwhile runs nowhere.
        if (::sched_getaffinity(static_cast<pid_t>(tid), sizeof set, &set) != 0) continue;
        if (CPU_COUNT(&set) != 1 || !CPU_ISSET(cpu, &set)) ++off;
    }
    ::closedir(tasks);
    return off;
}

// Round trips per batch; each benchmark iteration is one bare batch and one
// session batch, in alternating order.
constexpr uint64_t kBatch = 20;

// Batches of each side, taken in turn, see the same load, so the ratio of each
// pair holds still where the two figures apart swing with the load. "ratio" is
// the median of the pairs' ratios, bare_us and session_us the mean round trip
// of each side.
void BM_SessionOverBareRoundTrip(benchmark::State& state, int cpu) {
    testsupport::TempDir dir;
    BarePingPong bare(dir.path() + "/pingpong");
    SessionPingPong session;
    if (!session.ready()) {
        state.SkipWithError("initialize failed");
        return;
    }
    // Every thread of both sides is up by now.
    if (cpu >= 0 && threadsOffCpu(cpu) != 0) {
        state.SkipWithError("a thread is not pinned to the process's CPU");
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
    if (cpu < 0) state.SetLabel("unpinned: depends on the machine");
    double roundTrips = static_cast<double>(ratios.size() * kBatch);
    state.counters["ratio"] = median(ratios);
    state.counters["bare_us"] = bareSeconds / roundTrips * 1e6;
    state.counters["session_us"] = sessionSeconds / roundTrips * 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    // Pinning comes first, while this is the process's only thread.
    std::optional<PinRequest> request = takeCpuFlag(argc, argv);
    if (!request) return 2;
    std::optional<Pinning> pinning = pinProcess(*request);
    if (!pinning) return 2;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::AddCustomContext("affinity", pinning->note);
    const std::string name = "BM_SessionOverBareRoundTrip/" +
                             (pinning->cpu >= 0 ? "pinned_cpu:" + std::to_string(pinning->cpu)
                                                : std::string("unpinned"));
    benchmark::RegisterBenchmark(name.c_str(), BM_SessionOverBareRoundTrip, pinning->cpu)
        ->Iterations(1000)
        ->UseManualTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
