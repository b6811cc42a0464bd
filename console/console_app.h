#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "console_app_command.h"

// Rules off every banner and closes every menu; half its length is the
// column on which titles are centred.
extern const std::string separatorLine;

// Text-menu console from which every menu derives: banner, numbered command
// list, prompt, line reading and dispatch by command name or number.
class ConsoleApp {
  public:
    ConsoleApp(std::string appName, std::string cursor);

    void addCommands(std::vector<std::shared_ptr<ConsoleAppCommand>> commandList);
    void displayMenu();
    void displayBanner();
    void displayCursor();
    std::vector<std::string> readCommand();
    std::shared_ptr<ConsoleAppCommand> getAppCommandFromUserInput(
        std::vector<std::string> userInput);
    int mainLoop();

  private:
    void composeBanner(std::ostream& out) const;

    std::vector<std::shared_ptr<ConsoleAppCommand>> commands;
    std::string appName;
    std::string cursor;
};

// True when the first typed word names the command (ASCII case ignored) and
// the remaining words are exactly as many as its arguments.
bool operator==(const std::shared_ptr<ConsoleAppCommand>& command,
                const std::vector<std::string>& userInput);
