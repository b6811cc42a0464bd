#include "line_input.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>

namespace {

int readError = 0;

enum class Retry { yes, no };

// std::cin reads through C's stdin, which tells an end of input from a failed
// read only by its error flag. A read that can be made again (interrupted, or
// a non-blocking input with nothing in it yet) clears the flag.
Retry afterEndOfFile() {
    if (!std::ferror(stdin)) {
        return Retry::no;
    }
    const int error = errno != 0 ? errno : EIO;
    std::clearerr(stdin);
    if (error == EINTR) {
        return Retry::yes;
    }
    if (error == EAGAIN || error == EWOULDBLOCK) {
        // Another program left the terminal or pipe non-blocking: wait for
        // input instead of taking "nothing yet" for the end of the script.
        const int flags = ::fcntl(STDIN_FILENO, F_GETFL);
        if (flags >= 0 && ((flags & O_NONBLOCK) == 0 ||
                           ::fcntl(STDIN_FILENO, F_SETFL, flags & ~O_NONBLOCK) == 0)) {
            return Retry::yes;
        }
        readError = errno != 0 ? errno : error;
        return Retry::no;
    }
    readError = error;
    return Retry::no;
}

}  // namespace

LineRead readInputLine(std::string& line) {
    line.clear();
    // As any formatted read does, this flushes std::cout first, which is tied
    // to std::cin, so that the prompt shows before the console waits.
    const std::istream::sentry ready(std::cin, true);
    if (!ready) {
        return LineRead::ended;
    }
    std::streambuf* input = std::cin.rdbuf();
    using Traits = std::streambuf::traits_type;
    std::size_t length = 0;
    // Bytes past the bound are dropped; the count stops one past it.
    const auto keep = [&line, &length](char c) {
        if (length < maxLineBytes) {
            line.push_back(c);
        }
        if (length <= maxLineBytes) {
            ++length;
        }
    };
    // A carriage return is held back until the next byte shows whether it
    // ends the line with the line feed (a CR LF script) or belongs to it.
    bool heldReturn = false;
    for (;;) {
        errno = 0;
        // The sentry vouches for the buffer: a stream without one is bad.
        const Traits::int_type c = input->sbumpc();
        if (Traits::eq_int_type(c, Traits::eof())) {
            if (afterEndOfFile() == Retry::yes) {
                continue;
            }
            if (readError != 0) {
                line.clear();
                std::cin.setstate(std::ios::badbit);
                return LineRead::failed;
            }
            if (heldReturn) {
                keep('\r');
            }
            if (length == 0) {
                std::cin.setstate(std::ios::eofbit | std::ios::failbit);
                return LineRead::ended;
            }
            // A last line without a line end is handled like any other; the
            // next call finds the end of the input again.
            break;
        }
        const char byte = Traits::to_char_type(c);
        if (byte == '\n') {
            break;
        }
        if (heldReturn) {
            keep('\r');
        }
        heldReturn = byte == '\r';
        if (!heldReturn) {
            keep(byte);
        }
    }
    if (length > maxLineBytes) {
        line.clear();
        return LineRead::tooLong;
    }
    return LineRead::line;
}

int inputReadError() {
    return readError;
}
