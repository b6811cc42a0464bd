#include "session_error_notice.h"

#include <string>

#include "whole_output.h"

void printSessionErrorNotice(Status status) {
    printWhole("Error detected in session. Error: " + std::to_string(static_cast<int>(status)));
}
