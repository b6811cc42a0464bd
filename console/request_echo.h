#pragma once

#include <string>
#include <vector>

// Echoes a request's typed words before it is sent: one line per word, the
// command word included, each "<tag>:<word>" and printed whole. The words are
// the operator's own and are shown as typed.
void printEchoLines(const std::string& tag, const std::vector<std::string>& userInput);
