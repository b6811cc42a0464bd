#pragma once

#include <cstddef>
#include <string>

// Text from the daemon (operator names come over the air, from any network
// the phone sees) must not drive the engineer's terminal, nor be mistaken for
// other text. terminalSafeText keeps every well-formed UTF-8 character from
// U+0020 up exactly as it is, except:
//   - the backslash (U+005C),
//   - DEL and the C1 controls (U+007F to U+009F),
//   - the bidirectional formatting characters U+061C, U+200E, U+200F,
//     U+202A to U+202E and U+2066 to U+2069,
//   - the line and paragraph separators U+2028 and U+2029;
// it writes each byte of those, each control byte (0x00 to 0x1F) and each byte
// of a cut or ill-formed sequence as \x and two capital hex digits. So every
// backslash on the screen begins a \xNN, and every \xNN stands for exactly one
// byte the daemon sent: the daemon's four characters \x1B show as \x5Cx1B.
std::string terminalSafeText(const char* bytes, std::size_t size);

// The same for a NUL-terminated text; text must not be null.
std::string terminalSafeText(const char* text);
