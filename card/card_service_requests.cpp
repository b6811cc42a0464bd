// The three request handlers of the card services menu and the callbacks that
// print their answers. Every output, answer or console line, is printed whole
// (whole_output.h); the card's texts are printed terminal-safe
// (terminal_safe_text.h), since they come from outside.
#include <cstdint>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "card_services_menu.h"
#include "request_echo.h"
#include "terminal_safe_text.h"
#include "whole_output.h"

namespace {

// Reads one numeric argument of "Sim_Io_req" as std::stoi does. A word that
// std::stoi rejects (no digit where one must stand, or outside the 32-bit
// range) is reported under the argument's name and the request is not sent.
bool readNumber(const std::vector<std::string>& userInput, size_t position, int base,
                int32_t& value) {
    const std::string& word = userInput[position];
    try {
        value = std::stoi(word, nullptr, base);
        return true;
    } catch (const std::invalid_argument&) {
    } catch (const std::out_of_range&) {
    }
    printWhole("Invalid value for " + std::string(simIoArgumentNames[position - 1]) + ": " + word +
               "\n");
    return false;
}

}  // namespace

void CardServicesMenu::getCardState(std::vector<std::string> userInput) {
    Status status = rilSession.simGetSimStatusReq([](RIL_Errno error,
                                                     const RIL_CardStatus_v6* cardStatus) {
        printWhole([&](std::ostream& out) {
            out << "Got response for get card state " << static_cast<int>(error) << '\n';
            if (cardStatus == nullptr) {
                return;
            }
            const RIL_CardStatus_v6& cardStatusInfo = *cardStatus;
            out << "cardStatusInfo.card_state " << cardStatusInfo.card_state << '\n';
            out << "cardStatusInfo.physical_slot_id " << cardStatusInfo.physical_slot_id << '\n';
            if (cardStatusInfo.atr != nullptr && cardStatusInfo.iccid != nullptr) {
                out << "cardStatusInfo.atr " << terminalSafeText(cardStatusInfo.atr) << '\n';
                out << "cardStatusInfo.iccid " << terminalSafeText(cardStatusInfo.iccid) << '\n';
            }
            out << "cardStatusInfo.universal_pin_state " << cardStatusInfo.universal_pin_state
                << '\n';
            out << "cardStatusInfo.gsm_umts_subscription_app_index "
                << cardStatusInfo.gsm_umts_subscription_app_index << '\n';
            out << "cardStatusInfo.cdma_subscription_app_index "
                << cardStatusInfo.cdma_subscription_app_index << '\n';
            out << "cardStatusInfo.ims_subscription_app_index "
                << cardStatusInfo.ims_subscription_app_index << '\n';
            out << "cardStatusInfo.num_applications " << cardStatusInfo.num_applications << '\n';
            // The count comes from the daemon: a negative one is a huge
            // unsigned count, so the array's capacity bounds the loop as well.
            const uint32_t count = static_cast<uint32_t>(cardStatusInfo.num_applications);
            for (uint32_t cnt = 0; cnt < count && cnt < RIL_CARD_MAX_APPS; ++cnt) {
                const RIL_CardApplicationStatus& application = cardStatusInfo.applications[cnt];
                out << "cardStatusInfo.applications[cnt].app_type " << application.app_type << '\n';
                out << "cardStatusInfo.applications[cnt].app_state " << application.app_state
                    << '\n';
                out << "cardStatusInfo.applications[cnt].perso_substate "
                    << application.perso_substate << '\n';
                if (application.aid_ptr != nullptr) {
                    out << "cardStatusInfo.applications[cnt].aid_ptr "
                        << terminalSafeText(application.aid_ptr) << '\n';
                }
                if (application.app_label_ptr != nullptr) {
                    out << "cardStatusInfo.applications[cnt].app_label_ptr "
                        << terminalSafeText(application.app_label_ptr) << '\n';
                }
                out << "cardStatusInfo.applications[cnt].pin1_replaced "
                    << application.pin1_replaced << '\n';
                out << "cardStatusInfo.applications[cnt].pin1 " << application.pin1 << '\n';
                out << "cardStatusInfo.applications[cnt].pin2 " << application.pin2 << '\n';
            }
        });
    });
    printWhole(status == 0 ? "Received Sim status response succesfully\n"
                           : "Sim status response received with error\n");
    printEchoLines("getCardState", userInput);
}

void CardServicesMenu::getImsirequest(std::vector<std::string> userInput) {
    const char* aid = userInput[1].c_str();
    Status status = rilSession.simGetImsiReq(aid, [](RIL_Errno error, const char* imsi) {
        printWhole([&](std::ostream& out) {
            out << "Got response for get imsi request : " << static_cast<int>(error) << '\n';
            if (imsi != nullptr) {
                out << "IMSI value " << terminalSafeText(imsi) << '\n';
            }
        });
    });
    printWhole(status == 0 ? "Received Sucess response for imsi request\n"
                           : "Received Failure response for imsi request\n");
}

void CardServicesMenu::setSimIoReq(std::vector<std::string> userInput) {
    RIL_SIM_IO_v6 Io_Req_params;
    std::memset(&Io_Req_params, 0, sizeof(Io_Req_params));
    if (!readNumber(userInput, 1, 16, Io_Req_params.command) ||
        !readNumber(userInput, 2, 16, Io_Req_params.fileid)) {
        return;
    }
    Io_Req_params.path = userInput[3].c_str();
    if (!readNumber(userInput, 4, 10, Io_Req_params.p1) ||
        !readNumber(userInput, 5, 10, Io_Req_params.p2) ||
        !readNumber(userInput, 6, 10, Io_Req_params.p3)) {
        return;
    }
    Io_Req_params.data = userInput[7].c_str();
    Io_Req_params.pin2 = userInput[8].c_str();
    Io_Req_params.aidPtr = userInput[9].c_str();

    Status status = rilSession.simIOReq(
        Io_Req_params, [](RIL_Errno /*error*/, const RIL_SIM_IO_Response* simIoResponse) {
            printWhole([&](std::ostream& out) {
                out << "Got response for get simIO request : \n";
                if (simIoResponse != nullptr) {
                    out << "StatusWord1" << simIoResponse->sw1 << "Statusword2"
                        << simIoResponse->sw2;
                    // Without a response text the line stays open for whatever
                    // is written next; it is flushed all the same, so that the
                    // status words show at once.
                    if (simIoResponse->simResponse != nullptr) {
                        out << "simresponse" << terminalSafeText(simIoResponse->simResponse)
                            << '\n';
                    }
                }
            });
        });
    printWhole(status == 0 ? "Received Sucess response for SimIo request\n"
                           : "Received Failure response for SimIo request\n");
}
