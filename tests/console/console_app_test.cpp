/*
 * Checks ConsoleApp's banner, menu and line matching by running it under ConsoleCapture, which
 * supplies the given text as input and collects what is printed. The banner centres the title on a
 * 48-hyphen rule, and the menu numbers commands from 1 in the order they were added. mainLoop
 * prints the prompt, splits each line into words, and picks a command by name in any case or by
 * position, in both cases only when the argument count matches.
 */
#include "console_app.h"

#include <gtest/gtest.h>

#include "console_capture.h"
#include "console_text.h"

namespace {

using consoletext::banner;
using consoletext::invalidCommand;
using consoletext::menu;

// The blanks before the title are (48 - length) / 2 rounded down, never negative: 10 characters
// give 19, 1 gives 23, 46 gives 1, and 47 or more give 0.
TEST(ConsoleAppTest, BannerCentresTitleOnTheRule) {
    const struct {
        std::string title;
        size_t blanks;
    } cases[] = {
        {"TARVO Client Lib v1.0", 13},
        {"Phone Menu", 19},
        {"Card Services Menu", 15},
        {"SIM Card Services Menu", 13},
        {"", 24},
        {"x", 23},
        {std::string(46, 't'), 1},
        {std::string(47, 't'), 0},
        {std::string(60, 't'), 0},
    };
    for (const auto& c : cases) {
        ConsoleApp app(c.title, "> ");
        ConsoleCapture capture("");
        app.displayBanner();
        EXPECT_EQ(capture.output(), banner(c.blanks, c.title)) << '"' << c.title << '"';
    }
}

TEST(ConsoleAppTest, SeparatorLineIs48Hyphens) {
    EXPECT_EQ(separatorLine, std::string(48, '-'));
}

TEST(ConsoleAppTest, MenuWithoutCommandsIsBannerAndFooter) {
    ConsoleApp app("Empty", "> ");
    ConsoleCapture capture("");
    app.displayMenu();
    // Five characters give (48 - 5) / 2 = 21 blanks; with no commands, only the banner and the
    // footer remain.
    EXPECT_EQ(capture.output(), menu(21, "Empty", ""));
}

TEST(ConsoleAppTest, MenuNumbersEveryCommandAndAppendsAcrossCalls) {
    auto noop = [](std::vector<std::string>&) {};
    ConsoleApp app("Menu", "> ");
    app.addCommands(
        {std::make_shared<ConsoleAppCommand>(ConsoleAppCommand("", "First", {}, noop)),
         std::make_shared<ConsoleAppCommand>(ConsoleAppCommand("", "Second", {"a", "b"}, noop))});
    // A second call appends rather than replaces, and a repeated name is listed again as entry 3.
    app.addCommands(
        {std::make_shared<ConsoleAppCommand>(ConsoleAppCommand("", "First", {}, noop))});
    ConsoleCapture capture("");
    app.displayMenu();
    EXPECT_EQ(capture.output(), menu(22, "Menu",
                                     "   1 - First\n"
                                     "   2 - Second <a>  <b> \n"
                                     "   3 - First\n"));
}

// The small menu that the typed lines below are matched against. Every
// handler reports its tag and the words it received.
class MatchingMenu : public ConsoleApp {
  public:
    // Alpha and alpha differ only in case and argument count, while Beta and BETA have the same
    // count, so the cases below show which of them a line reaches.
    MatchingMenu() : ConsoleApp("M", "> ") {
        add("Alpha", {}, "alpha0");
        add("Beta", {"x"}, "beta1");
        add("two words", {}, "two-words");
        add("alpha", {"x", "y"}, "alpha2");
        add("BETA", {"x"}, "beta-twin");
    }

  private:
    void add(const std::string& name, std::vector<std::string> args, const std::string& tag) {
        addCommands({std::make_shared<ConsoleAppCommand>(
            ConsoleAppCommand("", name, args, [tag](std::vector<std::string>& words) {
                std::cout << "ran " << tag << ":";
                for (const auto& w : words) std::cout << " [" << w << "]";
                std::cout << std::endl;
            }))});
    }
};

const std::string matchingMenuText = menu(23, "M",
                                          "   1 - Alpha\n"
                                          "   2 - Beta <x> \n"
                                          "   3 - two words\n"
                                          "   4 - alpha <x>  <y> \n"
                                          "   5 - BETA <x> \n");

struct LineCase {
    std::string typed;
    std::string expected;  // everything written after the first prompt, prompts included
};

// A number is read by strtol from the first word, so +2, 02, 2x and 2.5 all mean entry 2, while
// 00, -1, 6 and values past the long range name no entry. When two case twins have equal counts,
// the earlier one wins (beta reaches Beta, not BETA). Exit and help words match case exactly and
// look only at the first word; an exit word stops the loop before later lines are read, and a last
// line without a newline still runs.
const LineCase lineCases[] = {
    // by name, any case, exact argument count
    {"Alpha\n", "ran alpha0: [Alpha]\n> "},
    {"ALPHA\n", "ran alpha0: [ALPHA]\n> "},
    {"aLpHa p q\n", "ran alpha2: [aLpHa] [p] [q]\n> "},
    {"beta v\n", "ran beta1: [beta] [v]\n> "},
    {"Alpha extra\n", invalidCommand("Alpha") + "> "},
    {"beta\n", invalidCommand("beta") + "> "},
    {"Beta v w\n", invalidCommand("Beta") + "> "},
    // by number: strtol of the first word
    {"2 v\n", "ran beta1: [2] [v]\n> "},
    {"+2 v\n", "ran beta1: [+2] [v]\n> "},
    {"02 v\n", "ran beta1: [02] [v]\n> "},
    {"2x v\n", "ran beta1: [2x] [v]\n> "},
    {"2.5 v\n", "ran beta1: [2.5] [v]\n> "},
    {"5 v\n", "ran beta-twin: [5] [v]\n> "},
    {"2\n", invalidCommand("2") + "> "},
    {"1 v\n", invalidCommand("1") + "> "},
    {"00\n", invalidCommand("00") + "> "},
    {"-1\n", invalidCommand("-1") + "> "},
    {"6\n", invalidCommand("6") + "> "},
    {"99999999999999999999999\n", invalidCommand("99999999999999999999999") + "> "},
    {"-99999999999999999999999\n", invalidCommand("-99999999999999999999999") + "> "},
    // a name with a blank can only be chosen by its number
    {"two words\n", invalidCommand("two") + "> "},
    {"3\n", "ran two-words: [3]\n> "},
    // built-in words: first word only, case counting
    {"q and more\nAlpha\n", ""},
    {"0\nAlpha\n", ""},
    {"exit\nAlpha\n", ""},
    {"quit\nAlpha\n", ""},
    {"back x\nAlpha\n", ""},
    {"Q\n", invalidCommand("Q") + "> "},
    {"EXIT\n", invalidCommand("EXIT") + "> "},
    {"HELP\n", invalidCommand("HELP") + "> "},
    {"?\n", matchingMenuText + "> "},
    {"h\n", matchingMenuText + "> "},
    {"help me now\n", matchingMenuText + "> "},
    // blank lines, white space and line ends
    {"\n", "> "},
    {" \t \f\v\n", "> "},
    {"  Alpha  \t\n", "ran alpha0: [Alpha]\n> "},
    {"beta\tv\r\n", "ran beta1: [beta] [v]\n> "},
    {"Alpha", "ran alpha0: [Alpha]\n> "},
    {"nothing", invalidCommand("nothing") + "> "},
    {"", ""},
};

// Each case gets a fresh menu and capture; the expected text follows the first prompt, and
// mainLoop returns 0 whether input ends or an exit word stops it.
TEST(ConsoleAppTest, TypedLinesAgainstSmallMenu) {
    for (const auto& c : lineCases) {
        MatchingMenu menu;
        ConsoleCapture capture(c.typed);
        EXPECT_EQ(menu.mainLoop(), 0);
        EXPECT_EQ(capture.output(), "> " + c.expected) << "typed: \"" << c.typed << '"';
    }
}

// An exact name beats a position: 2 runs the command named 2, 1 reaches it by position, and +2
// matches no name, so strtol makes it position 2.
TEST(ConsoleAppTest, CommandNamedLikeANumberWinsByName) {
    ConsoleApp app("N", "> ");
    auto report = [](const std::string& tag) {
        return [tag](std::vector<std::string>&) { std::cout << tag << std::endl; };
    };
    app.addCommands(
        {std::make_shared<ConsoleAppCommand>(ConsoleAppCommand("", "2", {}, report("named 2"))),
         std::make_shared<ConsoleAppCommand>(
             ConsoleAppCommand("", "x", {}, report("position 2")))});
    ConsoleCapture capture("2\n1\n+2\n");
    app.mainLoop();
    EXPECT_EQ(capture.output(), "> named 2\n> named 2\n> position 2\n> ");
}

// The id 9 is ignored: typing 9 fails because it is beyond the single entry, while typing 1 runs
// the command.
TEST(ConsoleAppTest, IdTakesNoPartInMatching) {
    ConsoleApp app("N", "> ");
    auto report = [](std::vector<std::string>&) { std::cout << "ran" << std::endl; };
    app.addCommands(
        {std::make_shared<ConsoleAppCommand>(ConsoleAppCommand("9", "cmd", {}, report))});
    ConsoleCapture capture("9\n1\n");
    app.mainLoop();
    EXPECT_EQ(capture.output(), "> " + invalidCommand("9") + "> ran\n> ");
}

TEST(ConsoleAppTest, MatchingReturnsEmptyForEmptyList) {
    MatchingMenu menu;
    // An empty word list gives nullptr instead of reading a first word.
    EXPECT_EQ(menu.getAppCommandFromUserInput({}), nullptr);
}

}  // namespace
