#pragma once

#include <string.h>  // strnlen

#include <cstddef>
#include <string>

// The fixed text fields of the RIL records (4-byte PLMN codes, 512-byte
// operator names) may fill their whole array without a terminating NUL.
// fixedText returns the bytes up to the first NUL, or the whole array when it
// holds none; it never reads past the end of the array.
//
//     std::cout << "MCC: " << fixedText(identity.mcc) << std::endl;
template <std::size_t N>
std::string fixedText(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}
