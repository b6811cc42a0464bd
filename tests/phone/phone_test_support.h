#pragma once

#include <string>

#include "console_text.h"
#include "menu_console.h"

namespace phonetest {

inline const std::string kPhonePrompt = "phone> ";
inline const std::string kTopPrompt = "top> ";

// What the phone menu prints when it opens, up to its first prompt.
inline std::string openedMenu() {
    return consoletext::phoneMenu + kPhonePrompt;
}

}  // namespace phonetest
