#include "console_app.h"

#include <cctype>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <sstream>

#include "line_input.h"
#include "whole_output.h"

const std::string separatorLine(48, '-');

namespace {

std::string toLowerAscii(std::string text) {
    for (auto& c : text) {
        // Only 'A'..'Z' change; bytes above 127 are left alone whatever the sign of char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Ends every refusal of a typed line.
const char* const pleaseEnterValid = "Please enter valid command and arguments.\n";

bool isExitWord(const std::string& word) {
    return word == "0" || word == "exit" || word == "q" || word == "quit" || word == "back";
}

bool isHelpWord(const std::string& word) {
    return word == "?" || word == "help" || word == "h";
}

}  // namespace

bool operator==(const std::shared_ptr<ConsoleAppCommand>& command,
                const std::vector<std::string>& userInput) {
    std::string name = toLowerAscii(command->getName());
    std::string word = toLowerAscii(userInput[0]);
    return name == word && command->getArguments().size() == userInput.size() - 1;
}

ConsoleApp::ConsoleApp(std::string appName, std::string cursor)
    : appName(appName), cursor(cursor) {}

void ConsoleApp::addCommands(std::vector<std::shared_ptr<ConsoleAppCommand>> commandList) {
    for (const auto& command : commandList) {
        commands.push_back(command);
    }
}

void ConsoleApp::displayBanner() {
    printWhole([this](std::ostream& out) { composeBanner(out); });
}

void ConsoleApp::composeBanner(std::ostream& out) const {
    // The title is right-aligned in a field of half the rule plus half the
    // title, padded with blanks on its left (none when it is that wide or wider).
    const size_t width = separatorLine.length() / 2 + appName.length() / 2;
    const std::string blanks(width > appName.length() ? width - appName.length() : 0, ' ');
    out << separatorLine << '\n' << blanks << appName << '\n' << separatorLine << "\n\n";
}

// The whole menu is one output: an answer that arrives meanwhile stands
// before or after it, never between its lines.
void ConsoleApp::displayMenu() {
    printWhole([this](std::ostream& out) {
        composeBanner(out);
        int position = 1;
        for (const auto& command : commands) {
            out << "   " << position << " - ";
            command->displayCommand(out);
            ++position;
        }
        out << "\n   ? / h - help\n   q / 0 - exit\n\n" << separatorLine << "\n\n";
    });
}

void ConsoleApp::displayCursor() {
    std::cout << cursor;
}

std::vector<std::string> ConsoleApp::readCommand() {
    displayCursor();
    std::string line;
    if (readInputLine(line) == LineRead::tooLong) {
        // Nothing of it is echoed: it may be megabytes of a file given by mistake.
        printWhole("Line too long: more than " + std::to_string(maxLineBytes) +
                   " bytes, ignored.\n" + pleaseEnterValid);
        return {};
    }
    std::istringstream words(line);
    return std::vector<std::string>(std::istream_iterator<std::string>(words),
                                    std::istream_iterator<std::string>());
}

std::shared_ptr<ConsoleAppCommand> ConsoleApp::getAppCommandFromUserInput(
    std::vector<std::string> userInput) {
    if (userInput.empty()) {
        return nullptr;
    }
    for (const auto& command : commands) {
        if (command == userInput) {
            return command;
        }
    }
    long position = std::strtol(userInput[0].c_str(), nullptr, 10);
    if (position >= 1 && static_cast<unsigned long>(position) <= commands.size()) {
        const auto& command = commands[static_cast<size_t>(position - 1)];
        if (command->getArguments().size() == userInput.size() - 1) {
            return command;
        }
    }
    return nullptr;
}

int ConsoleApp::mainLoop() {
    while (true) {
        std::vector<std::string> userInput = readCommand();
        if (userInput.empty()) {
            // Once input has ended or failed nothing more can arrive: leave as
            // if an exit word had been typed, so every enclosing menu ends too.
            if (!std::cin.good()) {
                return 0;
            }
            continue;
        }
        if (isExitWord(userInput[0])) {
            return 0;
        }
        if (isHelpWord(userInput[0])) {
            displayMenu();
            continue;
        }
        std::shared_ptr<ConsoleAppCommand> conAppCmd = getAppCommandFromUserInput(userInput);
        if (conAppCmd) {
            conAppCmd->executeCommand(userInput);
        } else {
            printWhole("Invalid command: " + userInput[0] + " entered.\n" + pleaseEnterValid);
        }
    }
}
