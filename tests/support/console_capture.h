#pragma once

#include <iostream>
#include <sstream>
#include <string>

// Feeds std::cin from a fixed text and collects std::cout, for single-threaded
// tests; restores both streams when it goes. Swapping the buffers is safe only
// while no other thread writes to std::cout.
class ConsoleCapture {
  public:
    explicit ConsoleCapture(const std::string& input = "")
        : in(input), savedIn(std::cin.rdbuf(in.rdbuf())), savedOut(std::cout.rdbuf(out.rdbuf())) {
        std::cin.clear();
    }
    ~ConsoleCapture() {
        std::cin.rdbuf(savedIn);
        std::cout.rdbuf(savedOut);
        std::cin.clear();
    }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::string output() const { return out.str(); }

  private:
    std::istringstream in;
    std::ostringstream out;
    std::streambuf* savedIn;
    std::streambuf* savedOut;
};
