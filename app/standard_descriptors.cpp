#include "standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

bool openClosedStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // Read and write, so that it serves as any of the three. The lower
        // descriptors are open by now, so this one takes number fd.
        int opened = open("/dev/null", O_RDWR | O_NOCTTY);
        if (opened < 0) {
            return false;
        }
        if (opened != fd) {
            // Not while the console starts alone; kept so that fd is /dev/null whatever ran before.
            int moved = dup2(opened, fd);
            close(opened);
            if (moved != fd) {
                return false;
            }
        }
    }
    return true;
}
