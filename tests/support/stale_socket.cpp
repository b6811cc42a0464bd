/*
 * Binds a Unix stream socket to the path, then closes it without listening, so the socket file
 * stays but refuses connections.
 */
#include "stale_socket.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace testsupport {

bool makeStaleSocket(const std::string& path) {
    sockaddr_un addr{};
    // The zeroed addr keeps a NUL after any shorter path.
    if (path.size() >= sizeof addr.sun_path) return false;
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size());
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return bound;
}

}  // namespace testsupport
