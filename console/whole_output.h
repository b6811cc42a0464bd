#pragma once

#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>

// Standard output has two writers: the console thread (menus, prompts,
// messages) and the session's reader thread (every answer and indication).
// Each whole output is therefore composed first and handed to std::cout in one
// insertion, then flushed, so that the other thread's text can stand only
// between outputs, never inside one of their lines. Inside the composed text,
// lines end with '\n': the one flush comes at the end.
//
// That one insertion stays whole because std::cout is synchronised with C
// stdio, its default, which nothing here turns off: each insertion becomes
// one write to C's stdout under that stream's lock, so the other thread's
// writes land before or after it. Turning the synchronisation off
// (std::ios::sync_with_stdio(false)) would lose this.

// Writes text to std::cout in one insertion and flushes it.
void printWhole(const std::string& text);

// Lets compose write the whole output to a stream of its own, then prints it
// as above.
template <typename Compose,
          typename = std::enable_if_t<std::is_invocable_v<Compose&, std::ostream&>>>
void printWhole(Compose&& compose) {
    std::ostringstream out;
    compose(static_cast<std::ostream&>(out));
    printWhole(out.str());
}
