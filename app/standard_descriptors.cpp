#include "standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

bool isOpen(int fd) {
    return ::fcntl(fd, F_GETFD) != -1 || errno != EBADF;
}

const char* const descriptorNames[] = {"input", "output", "error"};

// Standard error may itself be the closed one; then nothing can be said.
void reportNoStandIn(int fd, const char* nullDevice, const std::string& reason) {
    if (!isOpen(STDERR_FILENO)) {
        return;
    }
    const std::string line = std::string("Cannot open ") + nullDevice +
                             " in place of the closed standard " + descriptorNames[fd] + ": " +
                             reason + ".\n";
    // One write of the whole line; nothing else runs yet, and a short or
    // failed write leaves nothing better to do.
    [[maybe_unused]] ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
}

}  // namespace

bool openClosedStandardDescriptors(const char* nullDevice) {
    for (int fd = 0; fd <= 2; ++fd) {
        if (isOpen(fd)) {
            continue;
        }
        // The lower descriptors are open by now, so this one takes number fd.
        // Read and write, so that it serves as any of the three.
        int opened = ::open(nullDevice, O_RDWR | O_NOCTTY);
        if (opened != fd) {
            const std::string reason =
                opened < 0 ? std::strerror(errno) : "it took another descriptor";
            if (opened >= 0) {
                ::close(opened);
            }
            reportNoStandIn(fd, nullDevice, reason);
            return false;
        }
    }
    return true;
}
