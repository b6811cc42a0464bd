#pragma once

#include <string>

namespace testsupport {

// Leaves at path what a daemon that died leaves behind: a socket file that
// nobody listens at, so a connection to it is refused. False when it cannot.
bool makeStaleSocket(const std::string& path);

}  // namespace testsupport
