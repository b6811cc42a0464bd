/*
 * Starts the console and turns its outcome into an exit status. It first makes sure descriptors 0
 * to 2 are open and takes the RIL instance from a -i option. It then runs the top-level menu on
 * that instance's socket. Once the menu returns, a failed read of standard input or lost output
 * ends the run with status 1.
 */
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "input_failure.h"
#include "line_input.h"
#include "output_check.h"
#include "signal_setup.h"
#include "standard_descriptors.h"
#include "velmor_console_app.h"
#include "whole_output.h"

namespace {

// Only maxInstance is checked: the value is unsigned, so minInstance appears only in the refusal
// text, and "-1" wraps through strtoul to a huge value that the upper bound rejects.
constexpr unsigned long minInstance = 0;
constexpr unsigned long maxInstance = 1;

}  // namespace

int main(int argc, char* argv[]) {
    if (!openClosedStandardDescriptors()) {
        // No /dev/null to stand in (said on standard error when it is open):
        // refuse to start rather than let the daemon's socket take a standard
        // descriptor's place.
        return 1;
    }

    const char* instanceText = nullptr;
    // Accepts both "-i1" and "-i 1"; a later -i replaces an earlier one, and a trailing -i with
    // nothing after it leaves instance 0.
    for (int i = 1; i < argc; ++i) {
        if (strncmp(argv[i], "-i", 2) != 0) {
            continue;
        }
        if (argv[i][2] != '\0') {
            instanceText = argv[i] + 2;
        } else if (i + 1 < argc) {
            instanceText = argv[++i];
        }
    }

    unsigned long rilInstance = 0;
    if (instanceText != nullptr) {
        char* end = nullptr;
        errno = 0;
        unsigned long value = strtoul(instanceText, &end, 10);
        // For example "x" leaves end at the start and is refused, and "2" exceeds maxInstance and
        // is refused.
        if (errno == ERANGE || end == instanceText || value > maxInstance) {
            printWhole([instanceText](std::ostream& out) {
                out << "RIL instance ID provided (" << instanceText << ") is invalid."
                    << " RIL instance ID must be greater than or equal to " << minInstance
                    << " and less than or equal to " << maxInstance << ".\n";
            });
            // Exits before any session exists, so nothing needs closing.
            exit(1);
        }
        rilInstance = value;
    }

    printWhole("Connecting to RIL instance " + std::to_string(rilInstance) + ".\n");
    std::string appName = "TARVO Client Lib v1.0";
    // From here on a crash or SIGPIPE ends the run with status 1 and no message.
    setupSignal();

    int result = 0;
    {
        // The socket path carries the instance number, e.g. instance 1 gives
        // /dev/socket/tarvod/rild1.
        VelmorConsoleApp velmorConsoleApp("/dev/socket/tarvod/rild" + std::to_string(rilInstance),
                                          appName, "ril> ");
        velmorConsoleApp.init();
        result = velmorConsoleApp.mainLoop();
    }
    // Only now, with the session gone, has every answer been written.
    bool failed = false;
    // Nonzero only when reading stdin failed for a reason other than its end.
    if (inputReadError() != 0) {
        reportInputFailure(inputReadError());
        failed = true;
    }
    if (!standardOutputWritten()) {
        reportLostOutput();
        failed = true;
    }
    // Either failure overrides the menu loop's own result.
    return failed ? 1 : result;
}
