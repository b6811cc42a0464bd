// Floods of cell information printed by the phone menu's own callbacks, timed
// against two trivial programs that write the very same lines to the same kind
// of sink (a pipe drained by this process, or a file):
// - one writes each line with std::endl, so makes a write per line;
// - one ends each line with '\n' and flushes once per block (the text of one
//   callback), so makes the console's own number of writes and pays little
//   more than the bytes themselves.
//
// All three run as child processes (ril_flood_writer, flood_writer.cpp), one
// after the other, taking turns at going first; every run's output must equal
// the bytes of the first console run. Over the rounds, the counter "ratio" is
// the median of std::endl time / console time, "block_ratio" the median of
// per-block time / console time: above 1 the console is faster.
//
// Two floods, N records each:
// - indications: N records of all six technologies in indications of several
//   sizes, printed as one summary line per record;
// - answers: N / 12 cell-information answers of 12 records, printed in full.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "child_process.h"
#include "median.h"
#include "test_daemon.h"

extern char** environ;

namespace {

using nlohmann::json;

enum class Flood { Indications, Answers };
enum class Sink { Pipe, File };

// Records in one answer of the answers flood.
constexpr size_t kAnswerRecords = 12;
// Records per indication, taken in turn.
constexpr size_t kIndicationSizes[] = {1, 3, 8, 20, 68};

const char* const kMcc[] = {"310", "460", "234", "001", "3101"};
const char* const kMnc[] = {"260", "00", "15", "01", "410"};
const char* const kNames[] = {"Test Network", "Velmor Mobile", "Carrier", ""};

// One record of the given technology (1 GSM ... 6 NR), its fields drawn from i.
json recordJson(size_t i, int tech) {
    const json plmn = {{"mcc", kMcc[i % 5]}, {"mnc", kMnc[(i / 5) % 5]}};
    const json names = {{"alphaShort", kNames[(i + 1) % 4]}, {"alphaLong", kNames[i % 4]}};
    const int32_t n = static_cast<int32_t>(i % 100000);
    json record = {{"cellInfoType", tech},
                   {"registered", i % 7 == 0 ? 1 : 0},
                   {"timeStampType", 1},
                   {"timeStamp", 1000000 + i},
                   {"connectionStatus", 1}};
    json identity = plmn;
    identity["operatorNames"] = names;
    switch (tech) {
        case 1:
            identity.update({{"lac", n}, {"cid", n + 1}, {"arfcn", 60}, {"bsic", 7}});
            record["gsm"] = {{"cellIdentityGsm", identity},
                             {"signalStrengthGsm",
                              {{"signalStrength", 20}, {"bitErrorRate", 3}, {"timingAdvance", 1}}}};
            break;
        case 2:
            record["cdma"] = {
                {"cellIdentityCdma",
                 {{"networkId", n},
                  {"systemId", 2},
                  {"basestationId", 3},
                  {"longitude", -4},
                  {"latitude", 5},
                  {"operatorNames", names}}},
                {"signalStrengthCdma", {{"dbm", 75}, {"ecio", 90}}},
                {"signalStrengthEvdo", {{"dbm", 70}, {"ecio", 80}, {"signalNoiseRatio", 6}}}};
            break;
        case 3:
            identity.update({{"ci", n},
                             {"pci", 101},
                             {"tac", 7},
                             {"earfcn", 1850},
                             {"bandwidth", 20000},
                             {"band", 3}});
            record["lte"] = {{"cellIdentityLte", identity},
                             {"signalStrengthLte",
                              {{"signalStrength", 25},
                               {"rsrp", 95},
                               {"rsrq", 10},
                               {"rssnr", 120},
                               {"cqi", 9},
                               {"timingAdvance", 2}}}};
            break;
        case 4:
            identity.update({{"lac", n}, {"cid", n + 2}, {"psc", 300}, {"uarfcn", 10700}});
            record["wcdma"] = {{"cellIdentityWcdma", identity}};
            break;
        case 5:
            identity.update({{"lac", n}, {"cid", n + 3}, {"cpid", 12}});
            record["tdscdma"] = {{"cellIdentityTdscdma", identity},
                                 {"signalStrengthTdscdma", {{"rscp", 40}}}};
            break;
        default:
            identity.update({{"nci", 68719476735u - i},
                             {"pci", 500},
                             {"tac", 1},
                             {"nrarfcn", 620000},
                             {"bandwidth", 100000},
                             {"band", 78}});
            record["nr"] = {{"cellIdentityNr", identity},
                            {"signalStrengthNr",
                             {{"ssRsrp", 80},
                              {"ssRsrq", 12},
                              {"ssSinr", 20},
                              {"csiRsrp", 81},
                              {"csiRsrq", 13},
                              {"csiSinr", 21}}}};
            break;
    }
    return record;
}

int techOf(size_t i) {
    return static_cast<int>(i % 6) + 1;
}

struct FloodSetup {
    std::string scenario;
    std::vector<std::string> writerArgs;  // after the socket path
    std::string writerMode;
    size_t lines = 0;  // expected line count, a check on the first capture
    // Lines of each callback's text, in order; for answers, all alike, known
    // from the first capture.
    std::vector<size_t> blockLines;
    size_t answers = 0;
};

FloodSetup indicationFlood(size_t records) {
    FloodSetup s;
    s.writerMode = "indications";
    json indications = json::array();
    size_t next = 0;
    for (size_t message = 0; next < records; ++message) {
        size_t size =
            std::min(kIndicationSizes[message % std::size(kIndicationSizes)], records - next);
        json list = json::array();
        for (size_t k = 0; k < size; ++k, ++next) list.push_back(recordJson(next, techOf(next)));
        indications.push_back({{"type", "cellInfo"}, {"records", list}});
        // A header line and a count line, then a line per record.
        s.lines += 2 + size;
        s.blockLines.push_back(2 + size);
    }
    s.scenario = json{{"indications", indications}}.dump();
    return s;
}

FloodSetup answerFlood(size_t records) {
    FloodSetup s;
    s.writerMode = "answers";
    json list = json::array();
    for (size_t i = 0; i < kAnswerRecords; ++i) list.push_back(recordJson(i, techOf(i)));
    s.scenario = json{{"cellInfo", {{"response", list}}}}.dump();
    s.answers = records / kAnswerRecords;
    s.writerArgs = {std::to_string(s.answers)};
    return s;
}

struct Run {
    double seconds = 0;
    std::string output;
};

std::string readAll(int fd) {
    std::string text;
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return text;
        text.append(buffer, static_cast<size_t>(n));
    }
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the writer with its standard output on the sink; throws when it fails.
Run runWriter(const std::vector<std::string>& args, Sink sink, const std::string& filePath) {
    int timePipe[2];
    int outPipe[2] = {-1, -1};
    if (::pipe2(timePipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    int outFd;
    if (sink == Sink::Pipe) {
        if (::pipe2(outPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        outFd = outPipe[1];
    } else {
        outFd = ::open(filePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (outFd < 0) throw std::runtime_error("cannot open " + filePath);
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, timePipe[1], 3);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(outFd);
    ::close(timePipe[1]);

    Run run;
    if (sink == Sink::Pipe) {
        if (spawned == 0) run.output = readAll(outPipe[0]);
        ::close(outPipe[0]);
    }
    std::string elapsed = spawned == 0 ? readAll(timePipe[0]) : "";
    ::close(timePipe[0]);
    if (spawned != 0) throw std::runtime_error("cannot start " + args[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || elapsed.empty())
        throw std::runtime_error(args[0] + " " + args[1] + " failed");
    if (sink == Sink::File) run.output = readFile(filePath);
    run.seconds = std::stod(elapsed) * 1e-9;
    return run;
}

size_t lineCount(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Fills in the answers' blocks from the first capture: its lines shared out
// evenly, which must leave nothing over.
bool completeBlocks(FloodSetup& setup, const std::string& expected) {
    if (setup.answers == 0) return !setup.blockLines.empty();
    const size_t lines = lineCount(expected);
    if (lines % setup.answers != 0) return false;
    setup.blockLines.assign(setup.answers, lines / setup.answers);
    return true;
}

enum Side { kConsole, kEndl, kBlocks, kSides };

void BM_Flood(benchmark::State& state, Flood flood, Sink sink) {
    const size_t records = static_cast<size_t>(state.range(0));
    FloodSetup setup =
        flood == Flood::Indications ? indicationFlood(records) : answerFlood(records);
    testsupport::TempDir dir;
    const std::string socketPath = dir.path() + "/rild0";
    const std::string expectedPath = dir.path() + "/expected.txt";
    const std::string sinkPath = dir.path() + "/sink.txt";
    const std::string countsPath = dir.path() + "/blocks.txt";
    try {
        riltest::TestDaemon daemon(socketPath, setup.scenario);
        std::vector<std::string> consoleArgs = {FLOOD_WRITER, setup.writerMode, socketPath};
        consoleArgs.insert(consoleArgs.end(), setup.writerArgs.begin(), setup.writerArgs.end());
        const std::vector<std::string> trivialArgs = {FLOOD_WRITER, "trivial", expectedPath};
        const std::vector<std::string> blockArgs = {FLOOD_WRITER, "blocks", expectedPath,
                                                    countsPath};

        const std::string expected = runWriter(consoleArgs, Sink::Pipe, sinkPath).output;
        if (expected.empty() || expected.back() != '\n' ||
            (setup.lines != 0 && lineCount(expected) != setup.lines)) {
            state.SkipWithError("the console printed something other than the flood");
            return;
        }
        std::ofstream(expectedPath, std::ios::binary) << expected;
        if (!completeBlocks(setup, expected)) {
            state.SkipWithError("the console's answers are not all alike");
            return;
        }
        {
            std::ofstream counts(countsPath);
            for (size_t lines : setup.blockLines) counts << lines << '\n';
        }

        const std::vector<std::string>* args[kSides] = {&consoleArgs, &trivialArgs, &blockArgs};
        std::vector<double> ratios;
        std::vector<double> blockRatios;
        double seconds[kSides] = {0, 0, 0};
        for (auto _ : state) {
            // Take turns at going first, so that no side always runs on a
            // cache, a page cache or a machine load left by another.
            Run runs[kSides];
            for (size_t k = 0; k < kSides; ++k) {
                size_t side = (ratios.size() + k) % kSides;
                runs[side] = runWriter(*args[side], sink, sinkPath);
            }
            for (const Run& run : runs) {
                if (run.output != expected) {
                    state.SkipWithError("a run's output differs from the first console run");
                    return;
                }
            }
            ratios.push_back(runs[kEndl].seconds / runs[kConsole].seconds);
            blockRatios.push_back(runs[kBlocks].seconds / runs[kConsole].seconds);
            for (size_t side = 0; side < kSides; ++side) seconds[side] += runs[side].seconds;
            state.SetIterationTime(runs[kConsole].seconds);
        }
        if (ratios.empty()) return;
        auto rounds = static_cast<double>(ratios.size());
        state.counters["ratio"] = median(ratios);
        state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
        state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
        state.counters["block_ratio"] = median(blockRatios);
        state.counters["console_ms"] = seconds[kConsole] / rounds * 1e3;
        state.counters["trivial_ms"] = seconds[kEndl] / rounds * 1e3;
        state.counters["block_ms"] = seconds[kBlocks] / rounds * 1e3;
        state.counters["lines"] = static_cast<double>(lineCount(expected));
        state.counters["MB"] = static_cast<double>(expected.size()) / 1e6;
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// The reported time is the console side's mean; the ratios are what matter.
BENCHMARK_CAPTURE(BM_Flood, indications_pipe, Flood::Indications, Sink::Pipe)
    ->Arg(100000)
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Flood, indications_file, Flood::Indications, Sink::File)
    ->Arg(100000)
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Flood, answers_pipe, Flood::Answers, Sink::Pipe)
    ->Arg(12000)
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Flood, answers_file, Flood::Answers, Sink::File)
    ->Arg(12000)
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
