#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"

namespace phonetest {

extern const char kPhonePrompt[];
extern const char kTopPrompt[];

// What the phone menu prints when it opens, up to its first prompt, with the
// elapsed-time figure replaced by kElapsedToken (see normaliseElapsed).
extern const char kElapsedToken[];
std::string openedMenu();

// Replaces the figure on every elapsed-time line by kElapsedToken. The figure
// must look like a default-formatted double; anything else is left as it is,
// so that the comparison fails.
std::string normaliseElapsed(const std::string& output);

// The phone menu driver on a real session at socketPath, typed at line by
// line. Answers and indications are printed from the session's thread and
// may land before, after or inside the prompt that follows the typed line; each
// step therefore moves the one prompt of its stretch of output to the end
// before the stretch is compared. Everything else is kept byte for byte.
class PhoneConsole {
  public:
    explicit PhoneConsole(const std::string& socketPath, bool outer = false);

    // Waits for the menu and its first prompt.
    bool opened();

    // Types line and waits until the stretch of output after it holds
    // expected and then prompt. Returns false when the stretch differs or the
    // deadline passes.
    bool type(const std::string& line, const std::string& expected,
              const std::string& prompt = kPhonePrompt);

    // Waits, without typing, for output that arrives by itself.
    bool await(const std::string& expected);

    // Types "q", closes the input and returns the exit status; whatever is
    // printed on the way out becomes part of output().
    int quit();

    // All output in step order, prompts moved as described above, with the
    // elapsed-time figure normalised.
    std::string output() const;

  private:
    bool step(const std::string* line, const std::string& expected, const std::string& prompt);

    testsupport::ChildProcess child;
    std::string canonical;
    size_t consumed = 0;
};

}  // namespace phonetest
