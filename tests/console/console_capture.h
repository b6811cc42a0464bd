#pragma once

#include <iostream>
#include <sstream>
#include <string>

// Feeds std::cin from a fixed text and collects std::cout, for single-threaded
// tests of the menu console; restores both streams when it goes.
class ConsoleCapture {
  public:
    explicit ConsoleCapture(const std::string& input);
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::string output() const { return out.str(); }

  private:
    std::istringstream in;
    std::ostringstream out;
    std::streambuf* savedIn;
    std::streambuf* savedOut;
};
