#include "tarvod_socket_dir.h"

#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {
const char* const directories[] = {"/dev/socket", "/dev/socket/tarvod"};
}

TarvodSocketDir::TarvodSocketDir() {
    std::error_code error;
    for (const char* dir : directories) {
        if (!fs::exists(dir, error)) {
            if (!fs::create_directory(dir, error)) {
                return;
            }
            created.push_back(dir);
        }
    }
    // A stale socket from an earlier run would make the no-daemon cases connect.
    for (int instance = 0; instance < 2; ++instance) {
        fs::remove(socketPath(instance), error);
    }
    isUsable = access(directories[1], W_OK) == 0;
}

TarvodSocketDir::~TarvodSocketDir() {
    std::error_code ignored;
    for (int instance = 0; instance < 2; ++instance) {
        fs::remove(socketPath(instance), ignored);
    }
    for (auto it = created.rbegin(); it != created.rend(); ++it) {
        fs::remove(*it, ignored);
    }
}

std::string TarvodSocketDir::socketPath(int instance) {
    return "/dev/socket/tarvod/rild" + std::to_string(instance);
}
