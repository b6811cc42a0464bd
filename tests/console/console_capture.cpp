/*
 * Redirects std::cin and std::cout to its own string streams while alive, then restores both and
 * clears cin's flags.
 */
#include "console_capture.h"

ConsoleCapture::ConsoleCapture(const std::string& input)
    : in(input), savedIn(std::cin.rdbuf(in.rdbuf())), savedOut(std::cout.rdbuf(out.rdbuf())) {
    std::cin.clear();
}

ConsoleCapture::~ConsoleCapture() {
    std::cin.rdbuf(savedIn);
    std::cout.rdbuf(savedOut);
    std::cin.clear();
}
