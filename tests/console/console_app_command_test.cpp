/*
 * Checks how a console command prints itself and hands over its words. displayCommand writes the
 * name, then " <arg> " for each argument, then the newline; the getters return copies, and
 * executeCommand passes the handler its own copy of the typed words.
 */
#include "console_app_command.h"

#include <gtest/gtest.h>

#include "console_capture.h"

namespace {

struct DisplayCase {
    std::string name;
    std::vector<std::string> arguments;
    std::string expected;
};

TEST(ConsoleAppCommandTest, DisplaysNameAndPlaceholders) {
    const DisplayCase cases[] = {
        {"Get_SIM_status", {}, "Get_SIM_status\n"},
        {"Get_imsi_command", {"aid"}, "Get_imsi_command <aid> \n"},
        {"MiXeD", {"a", "b"}, "MiXeD <a>  <b> \n"},
        {"", {}, "\n"},
    };
    for (const auto& c : cases) {
        ConsoleAppCommand command("", c.name, c.arguments, [](std::vector<std::string>&) {});
        ConsoleCapture capture("");
        command.displayCommand();
        EXPECT_EQ(capture.output(), c.expected) << c.name;
    }
}

TEST(ConsoleAppCommandTest, GettersReturnCopiesAndHandlerGetsItsOwnList) {
    std::vector<std::string> seen;
    ConsoleAppCommand command("7", "Name", {"x"}, [&](std::vector<std::string>& words) {
        seen = words;
        words.push_back("changed by handler");
    });
    // Changing the returned copies must leave the command's own name and arguments as they were.
    command.getName().append("!");
    command.getArguments().push_back("y");
    EXPECT_EQ(command.getName(), "Name");
    EXPECT_EQ(command.getArguments(), std::vector<std::string>{"x"});

    std::vector<std::string> typed{"name", "arg"};
    command.executeCommand(typed);
    EXPECT_EQ(seen, typed);
    // The handler's push_back did not reach the caller's vector.
    EXPECT_EQ(typed, (std::vector<std::string>{"name", "arg"}));
}

}  // namespace
