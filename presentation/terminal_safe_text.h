#pragma once

#include <cstddef>
#include <string>

// Text from the daemon (operator names come over the air, from any network
// the phone sees) must not drive the engineer's terminal. terminalSafeText
// keeps every well-formed UTF-8 character from U+0020 up, except DEL and the
// C1 controls (U+007F to U+009F), exactly as it is, and writes every other
// byte as \x and two capital hex digits: control bytes, the bytes of DEL and
// of a C1 control, and each byte of a cut or ill-formed sequence. A backslash
// is kept as it is.
std::string terminalSafeText(const char* bytes, std::size_t size);

// The same for a NUL-terminated text; text must not be null.
std::string terminalSafeText(const char* text);
