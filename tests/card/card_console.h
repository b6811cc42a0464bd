#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "child_process.h"

// The card menu driver run as a child process. Each typed line comes with the
// output it must produce, up to the next prompt and any answer printed after
// it; the lines and their outputs together make up the transcript that the
// whole output is compared with at the end.
class CardConsole {
  public:
    // menu is "simcard" or "card".
    CardConsole(const std::string& menu, const std::string& socketPath);

    // Waits for text, which must be what the console prints next.
    testing::AssertionResult expect(const std::string& text);
    // Types line and waits for what it must print.
    testing::AssertionResult type(const std::string& line, const std::string& expectedOutput);
    // Succeeds when text does not show up within timeout; nothing is consumed.
    testing::AssertionResult absentFor(const std::string& text, std::chrono::milliseconds timeout);
    // Closes the input and returns the exit status.
    int finish();

    std::string output() const { return process.output(); }
    const std::string& transcript() const { return expected; }

  private:
    testsupport::ChildProcess process;
    std::string expected;
};

// What each menu prints when it opens, without its prompt.
extern const std::string simCardServicesMenuText;
extern const std::string cardServicesMenuText;
