#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The console's daemon sockets live in a fixed directory. Tests that use it
// create it when missing (which needs root) and remove what they created; the
// daemons they start remove their own socket files.
class TarvodSocketDir {
  public:
    TarvodSocketDir();
    ~TarvodSocketDir();
    TarvodSocketDir(const TarvodSocketDir&) = delete;
    TarvodSocketDir& operator=(const TarvodSocketDir&) = delete;

    bool usable() const { return isUsable; }
    static std::string socketPath(int instance);

  private:
    std::vector<std::string> created;
    bool isUsable = false;
};

// A test of the console against daemons in that directory; skipped where the
// directory cannot be used.
class TarvodTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!sockets.usable()) {
            GTEST_SKIP() << "needs root to create /dev/socket/tarvod, and no daemon serving there";
        }
    }

    TarvodSocketDir sockets;
};
