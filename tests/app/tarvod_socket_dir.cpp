/*
 * Prepares the fixed socket directory for the tests: it creates /dev/socket and /dev/socket/tarvod
 * when missing, recording the ones it made for the destructor, and marks the directory usable only
 * when no daemon answers on instance 0 or 1 and the tarvod directory is writable.
 */
#include "tarvod_socket_dir.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Parent before child, so creation in this order works; the destructor removes them in reverse.
const char* const directories[] = {"/dev/socket", "/dev/socket/tarvod"};

// A stale socket file with no listener refuses the connection, so only a live daemon yields true.
bool someoneListens(const std::string& path) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    bool listening = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return listening;
}

}  // namespace

TarvodSocketDir::TarvodSocketDir() {
    std::error_code error;
    for (const char* dir : directories) {
        if (!fs::exists(dir, error)) {
            if (!fs::create_directory(dir, error)) {
                // Failing to create, such as without root, leaves isUsable false.
                return;
            }
            created.push_back(dir);
        }
    }
    // A daemon that serves there (someone trying the console) is left alone and
    // the tests step aside; a stale socket file from an earlier run is removed.
    for (int instance = 0; instance < 2; ++instance) {
        if (someoneListens(socketPath(instance))) {
            return;
        }
        if (fs::is_socket(socketPath(instance), error)) {
            fs::remove(socketPath(instance), error);
        }
    }
    isUsable = access(directories[1], W_OK) == 0;
}

TarvodSocketDir::~TarvodSocketDir() {
    std::error_code ignored;
    for (auto it = created.rbegin(); it != created.rend(); ++it) {
        fs::remove(*it, ignored);
    }
}

std::string TarvodSocketDir::socketPath(int instance) {
    return "/dev/socket/tarvod/rild" + std::to_string(instance);
}
