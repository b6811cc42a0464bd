#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

// One command of a text menu: the word the operator types, the names of the
// arguments that must follow it, and the handler that carries it out.
class ConsoleAppCommand {
  public:
    ConsoleAppCommand(std::string id, std::string name, std::vector<std::string> arguments,
                      std::function<void(std::vector<std::string>&)> handler);
    ConsoleAppCommand(ConsoleAppCommand&&) = default;
    ConsoleAppCommand(const ConsoleAppCommand&) = delete;
    ConsoleAppCommand& operator=(const ConsoleAppCommand&) = delete;

    std::string getName();
    std::vector<std::string> getArguments();
    void displayCommand();
    // Writes the same menu line to out, so that a menu can compose its lines
    // whole before it prints them.
    void displayCommand(std::ostream& out);
    void executeCommand(std::vector<std::string> userInput);

  private:
    std::string id;  // kept for the menus' own bookkeeping; never shown or matched
    std::string name;
    std::vector<std::string> arguments;
    std::function<void(std::vector<std::string>&)> handler;
};
