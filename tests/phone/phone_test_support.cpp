/*
 * Builds the expected text of the opened phone menu and drives a phone menu driver child process
 * in checked steps. PhoneConsole keeps consumed, the length of child output already accounted for,
 * and canonical, the accepted text with each step's racing prompt moved to its end. opened must
 * run first, since it compares all of canonical against the menu; type, await and quit then each
 * claim the output that follows consumed, in order. output() returns canonical with the elapsed
 * time replaced by a token, so it compares with strings built from openedMenu().
 */
#include "phone_test_support.h"

#include <regex>
#include <thread>

namespace phonetest {

const char kPhonePrompt[] = "phone> ";
const char kTopPrompt[] = "top> ";
const char kElapsedToken[] = "<elapsed>";

namespace {

// Each wait for output gives up after 10 seconds, polling every 2 ms.
constexpr std::chrono::milliseconds kDeadline(10000);
constexpr std::chrono::milliseconds kPollInterval(2);

// Moves the first occurrence of the prompt to the end, so a prompt that raced ahead of an answer
// compares as if printed last. Example: "phone> Got\n" gives "Got\nphone> ". An empty or absent
// prompt leaves the text unchanged.
std::string movePromptToEnd(std::string text, const std::string& prompt) {
    if (prompt.empty()) {
        return text;
    }
    size_t at = text.find(prompt);
    if (at == std::string::npos) {
        return text;
    }
    text.erase(at, prompt.size());
    return text + prompt;
}

}  // namespace

// The elapsed time is written as the token, matching what normaliseElapsed leaves in real output.
std::string openedMenu() {
    const std::string rule(48, '-');
    return std::string("Elapsed Time for Subsystem to ready : ") + kElapsedToken + "s\n\n" + rule +
           "\n" + std::string(19, ' ') + "Phone Menu\n" + rule + "\n\n" +
           "   1 - Get_Voice_Registration_State\n"
           "   2 - Get_Data_Registration_State\n"
           "   3 - Get_Voice_Radio_Tech\n"
           "   4 - Get_Operator_Name\n"
           "   5 - register_for_unsols\n"
           "   6 - Get Information About Serving/Neighboring Cells\n"
           "\n"
           "   ? / h - help\n"
           "   q / 0 - exit\n"
           "\n" +
           rule + "\n\n" + kPhonePrompt;
}

// Accepts a sign, decimals and an exponent, so "1.5e-05s\n" becomes "<elapsed>s\n". Groups 1 and 4
// keep the text around the number.
std::string normaliseElapsed(const std::string& output) {
    static const std::regex elapsed(
        "(Elapsed Time for Subsystem to ready : )-?[0-9]+(\\.[0-9]+)?(e[+-][0-9]+)?(s\n)");
    return std::regex_replace(output, elapsed, std::string("$1") + kElapsedToken + "$4");
}

PhoneConsole::PhoneConsole(const std::string& socketPath, bool outer)
    : child(PHONE_MENU_DRIVER, outer ? std::vector<std::string>{socketPath, "--outer"}
                                     : std::vector<std::string>{socketPath}) {}

// All output so far is taken into canonical even when the prompt never came, so that a mismatch
// shows what was printed.
bool PhoneConsole::opened() {
    // Nothing is asynchronous before the first prompt.
    bool seen = child.waitFor(kPhonePrompt, kDeadline);
    std::string all = child.output();
    canonical += all.substr(consumed);
    consumed = all.size();
    return seen && normaliseElapsed(canonical) == openedMenu();
}

bool PhoneConsole::type(const std::string& line, const std::string& expected,
                        const std::string& prompt) {
    return step(&line, expected, prompt);
}

bool PhoneConsole::await(const std::string& expected) {
    return step(nullptr, expected, "");
}

// A null line is used by await, which sends nothing and only waits for output.
bool PhoneConsole::step(const std::string* line, const std::string& expected,
                        const std::string& prompt) {
    if (line != nullptr) {
        child.write(*line + "\n");
    }
    const std::string wanted = expected + prompt;
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    std::string stretch;
    while (true) {
        stretch = child.output().substr(consumed);
        // The prompt may sit anywhere in the stretch, because it races the answers.
        bool promptSeen = prompt.empty() || stretch.find(prompt) != std::string::npos;
        if (promptSeen && stretch.size() >= wanted.size()) {
            break;
        }
        // On timeout the partial stretch is still absorbed, so later steps start after it and
        // output() shows what arrived.
        if (std::chrono::steady_clock::now() > deadline) {
            canonical += stretch;
            consumed += stretch.size();
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    // Anything beyond the expected length belongs to this stretch as well: a
    // step that printed too much must not pass.
    std::string moved = movePromptToEnd(stretch, prompt);
    canonical += moved;
    consumed += stretch.size();
    // Equality also demands the exact length, so a stretch holding more than expected fails.
    return moved == wanted;
}

// Closing stdin after "q" gives the driver end of input as well. Any output left after the exit is
// absorbed into canonical.
int PhoneConsole::quit() {
    child.write("q\n");
    child.closeInput();
    int status = child.wait(kDeadline);
    std::string all = child.output();
    canonical += all.substr(consumed);
    consumed = all.size();
    return status;
}

std::string PhoneConsole::output() const {
    return normaliseElapsed(canonical);
}

}  // namespace phonetest
