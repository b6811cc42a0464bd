#include "output_check.h"

#include <cstdio>
#include <iostream>

bool standardOutputWritten() {
    std::cout.flush();
    // std::cout writes through C's stdout, which keeps its own error flag for
    // a failed write that the stream did not see.
    const bool flushed = std::fflush(stdout) == 0;
    return flushed && !std::cout.fail() && !std::ferror(stdout);
}

void reportLostOutput() {
    std::cerr << "Failed to write to standard output: some of the console's output was lost.\n";
}
