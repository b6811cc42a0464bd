#include <gtest/gtest.h>

#include "child_process.h"

namespace {

struct NestedCase {
    std::string script;
    std::string expected;
};

// An exit word ends only the innermost loop; the end of input ends every
// loop in turn and the process with status 0.
TEST(NestedMenuTest, ExitWordsAndEndOfInput) {
    const NestedCase cases[] = {
        {"open\nping\nq\nq\n", "outer> inner> pong\ninner> inner closed\nouter> "},
        {"open\nback\nopen\nexit\n0\n",
         "outer> inner> inner closed\nouter> inner> inner closed\nouter> "},
        {"open\nping\n", "outer> inner> pong\ninner> inner closed\nouter> "},
        {"open\nping", "outer> inner> pong\ninner> inner closed\nouter> "},
        {"open\n\n  \n", "outer> inner> inner> inner> inner closed\nouter> "},
        {"", "outer> "},
    };
    for (const auto& c : cases) {
        testsupport::ChildProcess console(NESTED_MENU_DRIVER, {});
        console.write(c.script);
        console.closeInput();
        EXPECT_EQ(console.wait(), 0) << c.script;
        EXPECT_EQ(console.output(), c.expected) << c.script;
    }
}

}  // namespace
