// The child side of the flood benchmark (flood_bench.cpp). It writes one flood
// of cell information to its standard output and then reports on descriptor 3
// how long the flood took, in nanoseconds, as decimal text.
//
//   ril_flood_writer indications <socket>        the phone menu registers for
//       indications and its callback prints every indication the daemon sends
//   ril_flood_writer answers <socket> <requests>  the phone menu asks for the
//       cell information <requests> times and its callback prints each answer
//   ril_flood_writer trivial <file>               the lines of <file>, each
//       written with std::endl, as the simplest program would
//   ril_flood_writer blocks <file> <counts>       the lines of <file>, each
//       ended with '\n', with one flush after each block; <counts> holds the
//       number of lines of each block, in order, one number a line
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "phone_menu.h"
#include "ril_api_session.h"

namespace {

using Clock = std::chrono::steady_clock;

// Descriptor on which the elapsed time goes; standard output is the sink.
constexpr int kTimeFd = 3;
// How long a flood may take before the writer gives up.
constexpr std::chrono::seconds kFloodLimit(300);

int fail(const std::string& why) {
    std::cerr << "ril_flood_writer: " << why << std::endl;
    return 1;
}

bool reportElapsed(Clock::duration elapsed) {
    std::string text =
        std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count());
    return ::write(kTimeFd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

// Sends standard output to /dev/null while it lives.
class StdoutAside {
  public:
    StdoutAside() {
        std::cout.flush();
        saved = ::dup(STDOUT_FILENO);
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            ::dup2(null, STDOUT_FILENO);
            ::close(null);
        }
    }
    ~StdoutAside() {
        std::cout.flush();
        if (saved >= 0) {
            ::dup2(saved, STDOUT_FILENO);
            ::close(saved);
        }
    }
    StdoutAside(const StdoutAside&) = delete;
    StdoutAside& operator=(const StdoutAside&) = delete;

  private:
    int saved = -1;
};

int runConsole(const std::string& socketPath, bool indications, unsigned long requests) {
    std::mutex mutex;
    std::condition_variable changed;
    bool finished = false;
    bool broken = false;
    Clock::time_point end;

    RilApiSession session(socketPath);
    if (session.initialize([&](Status) {
            std::lock_guard<std::mutex> lock(mutex);
            broken = true;
            changed.notify_one();
        }) != SUCCESS)
        return fail("cannot start a session at " + socketPath);
    std::unique_ptr<PhoneMenu> menu;
    {
        // The menu greets with a timing line, which is no part of the flood.
        StdoutAside aside;
        menu = std::make_unique<PhoneMenu>("Phone", "phone> ", session);
    }

    Clock::time_point start = Clock::now();
    if (indications) {
        menu->registerForUnsols({});
    } else {
        for (unsigned long i = 0; i < requests; ++i) menu->getCellInfo({});
    }
    // The daemon sends its indications on registration and its answers in
    // order, and the reader runs one callback at a time: this answer is the
    // last thing the session takes in, after every line of the flood is out.
    if (session.VoiceRadioTech([&](RIL_Errno, int) {
            std::lock_guard<std::mutex> lock(mutex);
            end = Clock::now();
            finished = true;
            changed.notify_one();
        }) != SUCCESS)
        return fail("the closing request was refused");
    std::unique_lock<std::mutex> lock(mutex);
    if (!changed.wait_for(lock, kFloodLimit, [&] { return finished || broken; }))
        return fail("the flood did not end in time");
    if (!finished) return fail("the session broke during the flood");
    return reportElapsed(end - start) ? 0 : fail("cannot report the time");
}

// The lines of file, without their '\n'; fails (false) when it cannot read.
bool readLines(const std::string& file, std::vector<std::string>& lines) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) return false;
    std::string line;
    while (std::getline(text, line)) lines.push_back(line);
    return true;
}

int runTrivial(const std::string& file) {
    std::vector<std::string> lines;
    if (!readLines(file, lines)) return fail("cannot read " + file);

    Clock::time_point start = Clock::now();
    for (const std::string& l : lines) std::cout << l << std::endl;
    Clock::time_point end = Clock::now();
    if (!std::cout) return fail("cannot write the lines");
    return reportElapsed(end - start) ? 0 : fail("cannot report the time");
}

// The console's own number of writes: it prints each callback's text in one
// insertion and flushes once, so this flushes once per block.
int runBlocks(const std::string& file, const std::string& countsFile) {
    std::vector<std::string> lines;
    if (!readLines(file, lines)) return fail("cannot read " + file);
    std::ifstream countsIn(countsFile);
    std::vector<size_t> counts;
    size_t count = 0;
    size_t total = 0;
    while (countsIn >> count) {
        counts.push_back(count);
        total += count;
    }
    if (!countsIn.eof()) return fail("not a list of line counts: " + countsFile);
    if (total != lines.size())
        return fail("the blocks of " + countsFile + " hold " + std::to_string(total) + " lines, " +
                    file + " has " + std::to_string(lines.size()));

    Clock::time_point start = Clock::now();
    size_t next = 0;
    for (size_t c : counts) {
        for (size_t k = 0; k < c; ++k) std::cout << lines[next++] << '\n';
        std::cout.flush();
    }
    Clock::time_point end = Clock::now();
    if (!std::cout) return fail("cannot write the lines");
    return reportElapsed(end - start) ? 0 : fail("cannot report the time");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "indications") return runConsole(args[1], true, 0);
    if (args.size() == 3 && args[0] == "answers") {
        char* end = nullptr;
        unsigned long requests = std::strtoul(args[2].c_str(), &end, 10);
        if (args[2].empty() || *end != '\0') return fail("not a request count: " + args[2]);
        return runConsole(args[1], false, requests);
    }
    if (args.size() == 2 && args[0] == "trivial") return runTrivial(args[1]);
    if (args.size() == 3 && args[0] == "blocks") return runBlocks(args[1], args[2]);
    return fail(
        "usage: ril_flood_writer indications <socket> | answers <socket> <requests> | "
        "trivial <file> | blocks <file> <counts>");
}
