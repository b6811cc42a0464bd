/*
 * Replaces each elapsed-time figure with <t>, keeping its label and trailing s, so runs compare.
 */
#include "console_text.h"

#include <regex>

namespace consoletext {

std::string withElapsedTimeMasked(const std::string& output) {
    static const std::regex elapsed("(Elapsed Time for Subsystem to ready : )[-+.0-9e]+s\n");
    return std::regex_replace(output, elapsed, "$1<t>s\n");
}

}  // namespace consoletext
