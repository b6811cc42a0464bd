#include "menu_console.h"

#include "console_text.h"

namespace testsupport {

namespace {

// Long enough for a sanitizer build on a busy machine; it only costs time when a step fails.
constexpr std::chrono::milliseconds kDeadline(60000);

}  // namespace

MenuConsole::MenuConsole(const std::string& program, const std::vector<std::string>& args)
    : child(program, args) {}

bool MenuConsole::type(const std::string& line, const std::string& expected,
                       const std::optional<RacingPrompt>& racing) {
    child.write(line + "\n");
    return expect(expected, racing);
}

bool MenuConsole::expect(const std::string& expected, const std::optional<RacingPrompt>& racing) {
    const std::string wanted = racing ? expected + racing->prompt : expected;
    expectedSoFar += wanted;
    // The stretch is taken as it stood when it became long enough: anything
    // beyond the expected length belongs to it, so a step that printed too
    // much does not pass.
    std::string raw;
    std::string stretch;
    bool ready = child.waitUntil(
        [&](const std::string& output) {
            raw = output.substr(consumed);
            stretch = consoletext::withElapsedTimeMasked(raw);
            bool promptSeen = !racing || stretch.find(racing->prompt) != std::string::npos;
            return promptSeen && stretch.size() >= wanted.size();
        },
        kDeadline);
    consumed += raw.size();
    if (ready && racing) {
        size_t at = stretch.find(racing->prompt, racing->settled);
        if (at != std::string::npos) {
            stretch.erase(at, racing->prompt.size());
            stretch += racing->prompt;
        }
    }
    recorded += stretch;
    if (ready && stretch == wanted) {
        return true;
    }
    lastWanted = wanted;
    lastGot = stretch;
    return false;
}

bool MenuConsole::absentFor(const std::string& text, std::chrono::milliseconds timeout) {
    return !child.waitUntil(
        [&](const std::string& output) { return output.find(text, consumed) != std::string::npos; },
        timeout);
}

int MenuConsole::finish() {
    child.closeInput();
    int status = child.wait(kDeadline);
    recorded += consoletext::withElapsedTimeMasked(child.output().substr(consumed));
    consumed = child.output().size();
    return status;
}

int MenuConsole::quit() {
    child.write("q\n");
    return finish();
}

std::string MenuConsole::mismatch() const {
    return "\nexpected:\n" + lastWanted + "\ngot:\n" + lastGot;
}

}  // namespace testsupport
