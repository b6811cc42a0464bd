/*
 * Holds one menu command. The getters return copies, displayCommand writes the help line, and
 * executeCommand hands the typed words to the handler.
 */
#include "console_app_command.h"

#include <ostream>
#include <utility>

#include "whole_output.h"

ConsoleAppCommand::ConsoleAppCommand(std::string id, std::string name,
                                     std::vector<std::string> arguments,
                                     std::function<void(std::vector<std::string>&)> handler)
    : id(id), name(name), arguments(arguments), handler(handler) {}

std::string ConsoleAppCommand::getName() {
    return name;
}

// Returns a copy on each call, including each match attempt.
std::vector<std::string> ConsoleAppCommand::getArguments() {
    return arguments;
}

void ConsoleAppCommand::displayCommand() {
    printWhole([this](std::ostream& out) { displayCommand(out); });
}

void ConsoleAppCommand::displayCommand(std::ostream& out) {
    out << name;
    // With name "Get_imsi_command" and argument "aid" this writes "Get_imsi_command <aid> " with a
    // trailing blank.
    for (const auto& argument : arguments) {
        out << " <" << argument << "> ";
    }
    out << '\n';
}

// The handler receives this copy, command word at index 0, so its changes never reach the caller.
void ConsoleAppCommand::executeCommand(std::vector<std::string> userInput) {
    handler(userInput);
}
