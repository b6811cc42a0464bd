// What of a daemon's text reaches the terminal as it is, and what is shown as
// \xNN so that it cannot drive the terminal.
#include "terminal_safe_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SafeCase {
    const char* name;
    std::string bytes;
    std::string shown;
};

const SafeCase kCases[] = {
    {"plain ASCII and blank kept", "Test Net 310", "Test Net 310"},
    {"screen clear", "\x1B[2J", "\\x1B[2J"},
    // A backslash is shown as \x5C, so the daemon's own characters \x1B[2J
    // cannot pass for the screen clear above.
    {"backslash", "a\\b", "a\\x5Cb"},
    {"the daemon's own seven characters \\x1B[2J", "\\x1B[2J", "\\x5Cx1B[2J"},
    {"window title ended by BEL", "\x1B]0;FORGED\x07", "\\x1B]0;FORGED\\x07"},
    {"CR, LF and TAB", "a\rb\nc\td", "a\\x0Db\\x0Ac\\x09d"},
    {"first and last C0 bytes", std::string("\x01\x1F", 2), "\\x01\\x1F"},
    {"DEL", "x\x7Fy", "x\\x7Fy"},
    {"C1 controls U+0080, U+0085 and U+009F", "\xC2\x80\xC2\x85\xC2\x9F",
     "\\xC2\\x80\\xC2\\x85\\xC2\\x9F"},
    {"U+00A0, the first character after C1, kept", "\xC2\xA0", "\xC2\xA0"},
    {"two-, three- and four-byte characters kept", "é中😀", "é中😀"},
    {"lone 0xFF among text",
     "a\xFF"
     "b",
     "a\\xFFb"},
    {"lone continuation byte", "\x80", "\\x80"},
    {"cut three-byte sequence at the end", "12\xE4\xB8", "12\\xE4\\xB8"},
    {"cut four-byte sequence before ASCII", "\xF0\x9F\x98Z", "\\xF0\\x9F\\x98Z"},
    {"cut sequence before a whole character", "\xE4\xB8中", "\\xE4\\xB8中"},
    {"overlong slash", "\xC0\xAF", "\\xC0\\xAF"},
    {"overlong three-byte NUL", "\xE0\x80\x80", "\\xE0\\x80\\x80"},
    {"UTF-16 surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
    {"above U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
    {"U+10FFFF kept", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},

    // Characters that reorder or break the line they stand on, and their
    // neighbours, which are kept.
    {"U+061B kept", "\u061B", "\u061B"},
    {"U+061C", "\u061C", "\\xD8\\x9C"},
    {"U+061D kept", "\u061D", "\u061D"},
    {"U+200D kept", "\u200D", "\u200D"},
    {"U+200E", "\u200E", "\\xE2\\x80\\x8E"},
    {"U+200F", "\u200F", "\\xE2\\x80\\x8F"},
    {"U+2010 kept", "\u2010", "\u2010"},
    {"U+2027 kept", "\u2027", "\u2027"},
    {"U+2028", "\u2028", "\\xE2\\x80\\xA8"},
    {"U+2029", "\u2029", "\\xE2\\x80\\xA9"},
    {"U+202A", "\u202A", "\\xE2\\x80\\xAA"},
    {"U+202B", "\u202B", "\\xE2\\x80\\xAB"},
    {"U+202C", "\u202C", "\\xE2\\x80\\xAC"},
    {"U+202D", "\u202D", "\\xE2\\x80\\xAD"},
    {"U+202E", "\u202E", "\\xE2\\x80\\xAE"},
    {"U+202F kept", "\u202F", "\u202F"},
    {"U+2065 kept", "\u2065", "\u2065"},
    {"U+2066", "\u2066", "\\xE2\\x81\\xA6"},
    {"U+2067", "\u2067", "\\xE2\\x81\\xA7"},
    {"U+2068", "\u2068", "\\xE2\\x81\\xA8"},
    {"U+2069", "\u2069", "\\xE2\\x81\\xA9"},
    {"U+206A kept", "\u206A", "\u206A"},
    {"U+202E inside a name, the rest kept", "Net\u202Ework", "Net\\xE2\\x80\\xAEwork"},
};

TEST(TerminalSafeText, KeepsPrintableUtf8AndShowsEveryOtherByteAsHex) {
    for (const SafeCase& test : kCases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(terminalSafeText(test.bytes.data(), test.bytes.size()), test.shown);
        EXPECT_EQ(terminalSafeText(test.bytes.c_str()), test.shown);
    }
}

TEST(TerminalSafeText, StopsAtTheSizeItIsGiven) {
    const char field[4] = {'3', '1', '\x1B', '['};
    EXPECT_EQ(terminalSafeText(field, 3), "31\\x1B");
    EXPECT_EQ(terminalSafeText(field, 0), "");
}

}  // namespace
