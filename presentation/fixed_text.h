#pragma once

#include <string.h>  // strnlen

#include <cstddef>
#include <string>

#include "terminal_safe_text.h"

// The fixed text fields of the RIL records (4-byte PLMN codes, 512-byte
// operator names) may fill their whole array without a terminating NUL.
// fixedText takes the bytes up to the first NUL, or the whole array when it
// holds none, never reading past the end of the array, and returns them made
// safe for the terminal (terminal_safe_text.h), ready to be written to the
// stream being composed:
//
//     os << "MCC: " << fixedText(identity.mcc);
template <std::size_t N>
std::string fixedText(const char (&field)[N]) {
    return terminalSafeText(field, strnlen(field, N));
}
