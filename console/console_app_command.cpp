#include "console_app_command.h"

#include <iostream>
#include <utility>

ConsoleAppCommand::ConsoleAppCommand(std::string id, std::string name,
                                     std::vector<std::string> arguments,
                                     std::function<void(std::vector<std::string>&)> handler)
    : id(id), name(name), arguments(arguments), handler(handler) {}

std::string ConsoleAppCommand::getName() {
    return name;
}

std::vector<std::string> ConsoleAppCommand::getArguments() {
    return arguments;
}

void ConsoleAppCommand::displayCommand() {
    std::cout << name;
    for (const auto& argument : arguments) {
        std::cout << " <" << argument << "> ";
    }
    std::cout << std::endl;
}

void ConsoleAppCommand::executeCommand(std::vector<std::string> userInput) {
    handler(userInput);
}
