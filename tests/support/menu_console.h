#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"

namespace testsupport {

// For a step whose answer comes from another thread and may therefore land
// before, after or inside the prompt that follows the typed line.
struct RacingPrompt {
    std::string prompt;
    // The first bytes of the expected text are written before any request goes
    // out; the prompt cannot come among them.
    size_t settled = 0;
};

// A menu program run as a child process and typed at line by line. Each step
// takes the stretch of output that follows the previous one and compares it
// whole, with the elapsed-time figure masked, against what it must be; a
// stretch that holds more than expected fails. The stretches together make up
// output(), which the tests compare with everything they expected.
class MenuConsole {
  public:
    MenuConsole(const std::string& program, const std::vector<std::string>& args);

    // Waits, without typing, for the next stretch to be expected. With racing,
    // the stretch must hold expected and racing->prompt, the prompt anywhere
    // after the settled bytes; it is recorded with the prompt moved to the end.
    bool expect(const std::string& expected,
                const std::optional<RacingPrompt>& racing = std::nullopt);
    // Types line, then as expect.
    bool type(const std::string& line, const std::string& expected,
              const std::optional<RacingPrompt>& racing = std::nullopt);
    // True when text does not show within timeout; nothing is consumed.
    bool absentFor(const std::string& text, std::chrono::milliseconds timeout);

    // Closes the input and returns the exit status; whatever is printed on the
    // way out becomes part of output().
    int finish();
    // Types "q", then as finish.
    int quit();

    // All output in step order, prompts moved as above, elapsed time masked.
    const std::string& output() const { return recorded; }
    // What the steps expected, in order: output() when every step passed.
    const std::string& transcript() const { return expectedSoFar; }
    // The expected and the actual stretch of the last step that failed.
    std::string mismatch() const;

  private:
    ChildProcess child;
    std::string recorded;
    std::string expectedSoFar;
    size_t consumed = 0;
    std::string lastWanted;
    std::string lastGot;
};

}  // namespace testsupport
