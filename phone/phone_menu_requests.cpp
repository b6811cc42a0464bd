// The four request commands and the callbacks that print their answers. The
// callbacks capture nothing: they may run on the session's thread after the
// menu is gone. The error code is shown and never tested; the answer's data is
// printed the same way whatever it is. Every output, answer or console line, is
// printed whole (whole_output.h); the daemon's texts, the operator names here,
// are printed terminal-safe (terminal_safe_text.h).
#include <functional>
#include <ostream>
#include <string>

#include "cell_identity_summary.h"
#include "phone_menu.h"
#include "request_echo.h"
#include "ril_enum_text.h"
#include "terminal_safe_text.h"
#include "whole_output.h"

void PhoneMenu::getVoiceRegistration(std::vector<std::string> userInput) {
    // The typed words are used only for this echo; the request itself takes no argument from them.
    printEchoLines("getVoiceRegistration", userInput);
    auto voiceRegistrationCallback = [](RIL_Errno error,
                                        RIL_VoiceRegistrationStateResponse response) {
        // The [&] capture refers to the callback's own parameters, which stay alive because
        // printWhole runs the composer before it returns.
        printWhole([&](std::ostream& out) {
            // Cast to int so the code prints as a number, as in every answer here.
            out << "Got response for Voice Reg request: " << static_cast<int>(error) << '\n';
            out << "VOICE REGISTRATION:\n";
            // A state that matches no case prints as NONE (ril_enum_text.cpp).
            out << "Registration State: " << getRegistrationStateFromValue(response.regState)
                << '\n';
            out << "Radio Access Technology: " << getRatFromValue(response.rat) << '\n';
            out << "Roaming Indicator: " << response.roamingIndicator << '\n';
            // The serving cell summary writes to out, so it becomes part of this same output
            // rather than a separate one.
            printCellInfo(out, response.cellIdentity);
        });
    };
    // A nonzero Status is the only failure reported here; it concerns issuing the request, not the
    // answer.
    Status status = rilSession.getVoiceRegStatus(
        std::function<void(RIL_Errno, RIL_VoiceRegistrationStateResponse)>(
            voiceRegistrationCallback));
    if (status != 0) {
        printWhole("Failed to send getVoiceRegistration\n");
    }
}

void PhoneMenu::getDataRegistration(std::vector<std::string> userInput) {
    printEchoLines("getDataRegistration", userInput);
    auto dataRegistrationCallback = [](RIL_Errno error,
                                       RIL_DataRegistrationStateResponse response) {
        printWhole([&](std::ostream& out) {
            out << "Got response for Data Reg request: " << static_cast<int>(error) << '\n';
            out << "DATA REGISTRATION:\n";
            out << "Registration State: " << getRegistrationStateFromValue(response.regState)
                << '\n';
            out << "Radio Access Technology: " << getRatFromValue(response.rat) << '\n';
            out << "Max Data Calls: " << response.maxDataCalls << '\n';
            // The VoPS flags are printed only when lteVopsInfoValid is nonzero; the bool casts
            // show each as 1 or 0, since the fresh stream has no boolalpha set.
            if (response.lteVopsInfoValid != 0) {
                out << "LTE VoPS: Supported: " << static_cast<bool>(response.lteVopsSupported)
                    << " and EMC Bearer Supported "
                    << static_cast<bool>(response.emcBearerSupported) << '\n';
            }
            // Likewise the NR indicators appear only when nrIndicatorsValid is nonzero.
            if (response.nrIndicatorsValid != 0) {
                out << "NR Indicators: \n";
                out << "Endc Available: " << static_cast<bool>(response.endcAvailable) << '\n';
                out << "PLMN Info List R15 Available: "
                    << static_cast<bool>(response.plmnInfoListR15Available) << '\n';
            }
            printCellInfo(out, response.cellIdentity);
        });
    };
    Status status = rilSession.getDataRegStatus(
        std::function<void(RIL_Errno, RIL_DataRegistrationStateResponse)>(
            dataRegistrationCallback));
    if (status != 0) {
        printWhole("Failed to send getDataRegistration\n");
    }
}

void PhoneMenu::requestVoiceRadioTech(std::vector<std::string> userInput) {
    printEchoLines("requestVoiceRadioTech", userInput);
    auto voiceRadioTechCallback = [](RIL_Errno error, int radioTech) {
        printWhole([&](std::ostream& out) {
            out << "Got response for voice radio tech request: " << static_cast<int>(error) << '\n';
            // A plain number: this answer is not shown through the technology texts.
            out << "Voice Radio Tech : " << radioTech << '\n';
        });
    };
    Status status =
        rilSession.VoiceRadioTech(std::function<void(RIL_Errno, int)>(voiceRadioTechCallback));
    if (status != 0) {
        printWhole("Failed to send requestVoiceRadioTech\n");
    }
}

void PhoneMenu::requestOperatorName(std::vector<std::string> userInput) {
    printEchoLines("requestOperatorName", userInput);
    // names is read at indexes 0, 1 and 2 only, so the session's array must hold at least three
    // pointers, each null or a C string.
    auto operatorNameCallback = [](RIL_Errno error, const char** names) {
        printWhole([&](std::ostream& out) {
            out << "Got response for Operator Name request: " << static_cast<int>(error) << '\n';
            // A null array gets its own line; a non-null one with all three entries null prints
            // the header line alone.
            if (names == nullptr) {
                out << "No Operator Name recieved\n";
            } else {
                // Long, short and numeric name; a missing one is left out silently.
                if (names[0] != nullptr) {
                    // terminalSafeText is called here with the string alone, while fixedText
                    // passes an explicit length for its fixed arrays.
                    out << "longName : " << terminalSafeText(names[0]) << '\n';
                }
                if (names[1] != nullptr) {
                    out << "shortName : " << terminalSafeText(names[1]) << '\n';
                }
                // The numeric name is printed as text too, made terminal-safe like the other two.
                if (names[2] != nullptr) {
                    out << "numeric : " << terminalSafeText(names[2]) << '\n';
                }
            }
        });
    };
    Status status =
        rilSession.operatorName(std::function<void(RIL_Errno, const char**)>(operatorNameCallback));
    if (status != 0) {
        printWhole("Failed to send requestOperatorName\n");
    }
}
