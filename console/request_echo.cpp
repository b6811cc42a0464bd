/*
 * Prints each word as its own whole output, so another thread's text may fall between the echo
 * lines.
 */
#include "request_echo.h"

#include "whole_output.h"

void printEchoLines(const std::string& tag, const std::vector<std::string>& userInput) {
    for (const auto& word : userInput) {
        printWhole(tag + ":" + word + "\n");
    }
}
