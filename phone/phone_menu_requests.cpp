// The four request commands and the callbacks that print their answers. The
// callbacks capture nothing: they may run on the session's thread after the
// menu is gone. The error code is shown and never tested; the answer's data is
// printed the same way whatever it is. Each callback composes its whole answer
// and hands it to std::cout in one insertion, so that no line of the console
// thread lands inside it.
#include <functional>
#include <iostream>
#include <sstream>

#include "cell_identity_summary.h"
#include "phone_menu.h"
#include "ril_enum_text.h"

namespace {

void echo(const char* tag, const std::vector<std::string>& userInput) {
    for (const auto& word : userInput) {
        std::cout << tag << ":" << word << std::endl;
    }
}

}  // namespace

void PhoneMenu::getVoiceRegistration(std::vector<std::string> userInput) {
    echo("getVoiceRegistration", userInput);
    auto voiceRegistrationCallback = [](RIL_Errno error,
                                        RIL_VoiceRegistrationStateResponse response) {
        std::ostringstream out;
        out << "Got response for Voice Reg request: " << static_cast<int>(error) << std::endl;
        out << "VOICE REGISTRATION:" << std::endl;
        out << "Registration State: " << getRegistrationStateFromValue(response.regState)
            << std::endl;
        out << "Radio Access Technology: " << getRatFromValue(response.rat) << std::endl;
        out << "Roaming Indicator: " << response.roamingIndicator << std::endl;
        printCellInfo(out, response.cellIdentity);
        std::cout << out.str() << std::flush;
    };
    Status status = rilSession.getVoiceRegStatus(
        std::function<void(RIL_Errno, RIL_VoiceRegistrationStateResponse)>(
            voiceRegistrationCallback));
    if (status != 0) {
        std::cout << "Failed to send getVoiceRegistration" << std::endl;
    }
}

void PhoneMenu::getDataRegistration(std::vector<std::string> userInput) {
    echo("getDataRegistration", userInput);
    auto dataRegistrationCallback = [](RIL_Errno error,
                                       RIL_DataRegistrationStateResponse response) {
        std::ostringstream out;
        out << "Got response for Data Reg request: " << static_cast<int>(error) << std::endl;
        out << "DATA REGISTRATION:" << std::endl;
        out << "Registration State: " << getRegistrationStateFromValue(response.regState)
            << std::endl;
        out << "Radio Access Technology: " << getRatFromValue(response.rat) << std::endl;
        out << "Max Data Calls: " << response.maxDataCalls << std::endl;
        if (response.lteVopsInfoValid != 0) {
            out << "LTE VoPS: Supported: " << static_cast<bool>(response.lteVopsSupported)
                << " and EMC Bearer Supported " << static_cast<bool>(response.emcBearerSupported)
                << std::endl;
        }
        if (response.nrIndicatorsValid != 0) {
            out << "NR Indicators: " << std::endl;
            out << "Endc Available: " << static_cast<bool>(response.endcAvailable) << std::endl;
            out << "PLMN Info List R15 Available: "
                << static_cast<bool>(response.plmnInfoListR15Available) << std::endl;
        }
        printCellInfo(out, response.cellIdentity);
        std::cout << out.str() << std::flush;
    };
    Status status = rilSession.getDataRegStatus(
        std::function<void(RIL_Errno, RIL_DataRegistrationStateResponse)>(
            dataRegistrationCallback));
    if (status != 0) {
        std::cout << "Failed to send getDataRegistration" << std::endl;
    }
}

void PhoneMenu::requestVoiceRadioTech(std::vector<std::string> userInput) {
    echo("requestVoiceRadioTech", userInput);
    auto voiceRadioTechCallback = [](RIL_Errno error, int radioTech) {
        std::ostringstream out;
        out << "Got response for voice radio tech request: " << static_cast<int>(error)
            << std::endl;
        // A plain number: this answer is not shown through the technology texts.
        out << "Voice Radio Tech : " << radioTech << std::endl;
        std::cout << out.str() << std::flush;
    };
    Status status =
        rilSession.VoiceRadioTech(std::function<void(RIL_Errno, int)>(voiceRadioTechCallback));
    if (status != 0) {
        std::cout << "Failed to send requestVoiceRadioTech" << std::endl;
    }
}

void PhoneMenu::requestOperatorName(std::vector<std::string> userInput) {
    echo("requestOperatorName", userInput);
    auto operatorNameCallback = [](RIL_Errno error, const char** names) {
        std::ostringstream out;
        out << "Got response for Operator Name request: " << static_cast<int>(error) << std::endl;
        if (names == nullptr) {
            out << "No Operator Name recieved" << std::endl;
        } else {
            // Long, short and numeric name; a missing one is left out silently.
            if (names[0] != nullptr) {
                out << "longName : " << names[0] << std::endl;
            }
            if (names[1] != nullptr) {
                out << "shortName : " << names[1] << std::endl;
            }
            if (names[2] != nullptr) {
                out << "numeric : " << names[2] << std::endl;
            }
        }
        std::cout << out.str() << std::flush;
    };
    Status status =
        rilSession.operatorName(std::function<void(RIL_Errno, const char**)>(operatorNameCallback));
    if (status != 0) {
        std::cout << "Failed to send requestOperatorName" << std::endl;
    }
}
