/*
 * Masks the varying figure on each elapsed-time line with a fixed token.
 */
#include "console_text.h"

#include <regex>

namespace consoletext {

std::string withElapsedTimeMasked(const std::string& output) {
    // Groups 1 and 4 keep the label and the "s" line end.
    static const std::regex elapsed(
        "(Elapsed Time for Subsystem to ready : )-?[0-9]+(\\.[0-9]+)?(e[+-][0-9]+)?(s\n)");
    return std::regex_replace(output, elapsed, "$1" + elapsedToken + "$4");
}

}  // namespace consoletext
