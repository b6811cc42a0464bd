// The three request handlers of the card services menu and the callbacks that
// print their answers. Each callback composes its whole answer and hands it to
// std::cout in one insertion, so that no line of the console thread lands
// inside it.
#include <cstdint>
#include <cstring>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "card_services_menu.h"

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
    std::cout << "Invalid value for " << simIoArgumentNames[position - 1] << ": " << word
              << std::endl;
    return false;
}

}  // namespace

void CardServicesMenu::getCardState(std::vector<std::string> userInput) {
    Status status = rilSession.simGetSimStatusReq([](RIL_Errno error,
                                                     const RIL_CardStatus_v6* cardStatus) {
        std::ostringstream out;
        out << "Got response for get card state " << static_cast<int>(error) << std::endl;
        if (cardStatus == nullptr) {
            std::cout << out.str() << std::flush;
            return;
        }
        const RIL_CardStatus_v6& cardStatusInfo = *cardStatus;
        out << "cardStatusInfo.card_state " << cardStatusInfo.card_state << std::endl;
        out << "cardStatusInfo.physical_slot_id " << cardStatusInfo.physical_slot_id << std::endl;
        if (cardStatusInfo.atr != nullptr && cardStatusInfo.iccid != nullptr) {
            out << "cardStatusInfo.atr " << cardStatusInfo.atr << std::endl;
            out << "cardStatusInfo.iccid " << cardStatusInfo.iccid << std::endl;
        }
        out << "cardStatusInfo.universal_pin_state " << cardStatusInfo.universal_pin_state
            << std::endl;
        out << "cardStatusInfo.gsm_umts_subscription_app_index "
            << cardStatusInfo.gsm_umts_subscription_app_index << std::endl;
        out << "cardStatusInfo.cdma_subscription_app_index "
            << cardStatusInfo.cdma_subscription_app_index << std::endl;
        out << "cardStatusInfo.ims_subscription_app_index "
            << cardStatusInfo.ims_subscription_app_index << std::endl;
        out << "cardStatusInfo.num_applications " << cardStatusInfo.num_applications << std::endl;
        // The count comes from the daemon: a negative one is a huge
        // unsigned count, so the array's capacity bounds the loop as well.
        const uint32_t count = static_cast<uint32_t>(cardStatusInfo.num_applications);
        for (uint32_t cnt = 0; cnt < count && cnt < RIL_CARD_MAX_APPS; ++cnt) {
            const RIL_CardApplicationStatus& application = cardStatusInfo.applications[cnt];
            out << "cardStatusInfo.applications[cnt].app_type " << application.app_type
                << std::endl;
            out << "cardStatusInfo.applications[cnt].app_state " << application.app_state
                << std::endl;
            out << "cardStatusInfo.applications[cnt].perso_substate " << application.perso_substate
                << std::endl;
            if (application.aid_ptr != nullptr) {
                out << "cardStatusInfo.applications[cnt].aid_ptr " << application.aid_ptr
                    << std::endl;
            }
            if (application.app_label_ptr != nullptr) {
                out << "cardStatusInfo.applications[cnt].app_label_ptr "
                    << application.app_label_ptr << std::endl;
            }
            out << "cardStatusInfo.applications[cnt].pin1_replaced " << application.pin1_replaced
                << std::endl;
            out << "cardStatusInfo.applications[cnt].pin1 " << application.pin1 << std::endl;
            out << "cardStatusInfo.applications[cnt].pin2 " << application.pin2 << std::endl;
        }
        std::cout << out.str() << std::flush;
    });
    if (status == 0) {
        std::cout << "Received Sim status response succesfully" << std::endl;
    } else {
        std::cout << "Sim status response received with error" << std::endl;
    }
    for (const auto& word : userInput) {
        std::cout << "getCardState"
                  << ":" << word << std::endl;
    }
}

void CardServicesMenu::getImsirequest(std::vector<std::string> userInput) {
    const char* aid = userInput[1].c_str();
    Status status = rilSession.simGetImsiReq(aid, [](RIL_Errno error, const char* imsi) {
        std::ostringstream out;
        out << "Got response for get imsi request : " << static_cast<int>(error) << std::endl;
        if (imsi != nullptr) {
            out << "IMSI value " << imsi << std::endl;
        }
        std::cout << out.str() << std::flush;
    });
    if (status == 0) {
        std::cout << "Received Sucess response for imsi request" << std::endl;
    } else {
        std::cout << "Received Failure response for imsi request" << std::endl;
    }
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
            std::ostringstream out;
            out << "Got response for get simIO request : " << std::endl;
            if (simIoResponse != nullptr) {
                out << "StatusWord1" << simIoResponse->sw1 << "Statusword2" << simIoResponse->sw2;
                // Without a response text the line stays open for whatever
                // is written next; it is flushed all the same, so that the
                // status words show at once.
                if (simIoResponse->simResponse != nullptr) {
                    out << "simresponse" << simIoResponse->simResponse << std::endl;
                }
            }
            std::cout << out.str() << std::flush;
        });
    if (status == 0) {
        std::cout << "Received Sucess response for SimIo request" << std::endl;
    } else {
        std::cout << "Received Failure response for SimIo request" << std::endl;
    }
}
