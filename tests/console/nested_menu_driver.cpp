// Two nested menus, as the real console nests them, for tests that pipe a
// script into a process and look at how it ends.
#include <iostream>

#include "console_app.h"

namespace {

class InnerMenu : public ConsoleApp {
  public:
    InnerMenu() : ConsoleApp("Inner", "inner> ") {
        addCommands({std::make_shared<ConsoleAppCommand>(ConsoleAppCommand(
            "", "ping", {}, [](std::vector<std::string>&) { std::cout << "pong" << std::endl; }))});
    }
};

class OuterMenu : public ConsoleApp {
  public:
    OuterMenu() : ConsoleApp("Outer", "outer> ") {
        addCommands({std::make_shared<ConsoleAppCommand>(
            ConsoleAppCommand("", "open", {}, [](std::vector<std::string>&) {
                InnerMenu inner;
                inner.mainLoop();
                std::cout << "inner closed" << std::endl;
            }))});
    }
};

}  // namespace

int main() {
    OuterMenu outer;
    return outer.mainLoop();
}
