#pragma once

// Texts a daemon might send that would drive a terminal if printed raw, and
// how the console must show them.

#include <string>

namespace testsupport {

// Well-formed UTF-8, so a JSON string can carry it: a screen clear, a window
// title ended by BEL, CR, LF, TAB, DEL, U+0085, the seven characters \x1B[2J,
// U+202E (right-to-left override), U+2028 (line separator), a backslash, then
// é, 中 and 😀, which are kept.
inline const std::string kControlText =
    "\x1B[2J\x1B]0;FORGED\x07"
    "a\rb\nc\td\x7F"
    "\xC2\x85"
    "\\x1B[2J"
    "\xE2\x80\xAE"
    "\xE2\x80\xA8"
    "\\é中😀";
inline const std::string kControlTextShown =
    "\\x1B[2J\\x1B]0;FORGED\\x07a\\x0Db\\x0Ac\\x09d\\x7F\\xC2\\x85"
    "\\x5Cx1B[2J\\xE2\\x80\\xAE\\xE2\\x80\\xA8\\x5Cé中😀";

// Not UTF-8, so a scenario gives it as {"hex": ...}: a lone 0xFF, an A, and a
// three-byte character cut after its second byte.
inline const char* const kIllFormedHex = "FF41E4B8";
inline const std::string kIllFormedShown = "\\xFFA\\xE4\\xB8";

}  // namespace testsupport
