#pragma once

#include <cstddef>
#include <string>

// The longest line the console takes, in bytes before its line end. A longer
// one (a binary file or /dev/zero given as input by mistake) is read to its
// end and dropped, so that memory stays bounded whatever the input.
constexpr std::size_t maxLineBytes = 65536;

enum class LineRead {
    line,     // a whole line, or the last one without a line end
    tooLong,  // more than maxLineBytes: dropped up to and with its line end
    ended,    // the end of the input, with nothing read
    failed,   // a read of standard input failed; inputReadError() tells why
};

// Reads one line from std::cin into line, without its line end (a line feed,
// or a carriage return and a line feed). At the end of the input std::cin is
// left at end of file, after a failed read bad, so that every later call
// returns at once. A read that finds a non-blocking standard input empty
// clears O_NONBLOCK and waits, as shells do.
LineRead readInputLine(std::string& line);

// The errno of the read of standard input that failed, or 0.
int inputReadError();
