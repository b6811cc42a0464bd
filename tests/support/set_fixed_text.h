#pragma once

// Copies a text into a fixed char array the way RIL records hold it: the rest
// of the array is zero-filled, and a text as long as the array fills it
// without a NUL (a longer one is cut at the array's size).

#include <cstddef>
#include <cstring>
#include <string>

namespace testsupport {

template <std::size_t N>
void setFixedText(char (&field)[N], const std::string& text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), text.size() < N ? text.size() : N);
}

}  // namespace testsupport
