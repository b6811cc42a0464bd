// Cell information request, indication registration and their callbacks. Like
// the other callbacks these capture nothing and may run after the menu is gone.
#include <functional>
#include <iostream>
#include <string>

#include "cell_info_printers.h"
#include "fixed_text.h"
#include "phone_menu.h"

void PhoneMenu::registerForUnsols(std::vector<std::string> /*userInput*/) {
    auto voiceNetworkStateCallback = []() {
        std::cout << "Received VoiceNetworkStateIndication" << std::endl;
    };
    auto cellInfoIndicationCallback = [](const RIL_CellInfo_v12* cellInfo, unsigned long count) {
        auto printSummary = [](const RIL_CellInfo_v12& info) {
            // Only the member that cellInfoType selects is read; CDMA has no
            // PLMN codes and other types select no member at all.
            std::string mcc;
            std::string mnc;
            switch (info.cellInfoType) {
                case RIL_CELL_INFO_TYPE_GSM:
                    mcc = fixedText(info.gsm.cellIdentityGsm.mcc);
                    mnc = fixedText(info.gsm.cellIdentityGsm.mnc);
                    break;
                case RIL_CELL_INFO_TYPE_LTE:
                    mcc = fixedText(info.lte.cellIdentityLte.mcc);
                    mnc = fixedText(info.lte.cellIdentityLte.mnc);
                    break;
                case RIL_CELL_INFO_TYPE_WCDMA:
                    mcc = fixedText(info.wcdma.cellIdentityWcdma.mcc);
                    mnc = fixedText(info.wcdma.cellIdentityWcdma.mnc);
                    break;
                case RIL_CELL_INFO_TYPE_TD_SCDMA:
                    mcc = fixedText(info.tdscdma.cellIdentityTdscdma.mcc);
                    mnc = fixedText(info.tdscdma.cellIdentityTdscdma.mnc);
                    break;
                case RIL_CELL_INFO_TYPE_NR:
                    mcc = fixedText(info.nr.cellIdentityNr.mcc);
                    mnc = fixedText(info.nr.cellIdentityNr.mnc);
                    break;
                default:
                    break;
            }
            std::cout << "cellInfoType: " << static_cast<int>(info.cellInfoType)
                      << " registered: " << info.registered << " mcc: " << mcc << " mnc: " << mnc
                      << std::endl;
        };
        std::cout << "Received cell info indication" << std::endl;
        if (cellInfo == nullptr || count == 0) {
            std::cout << "No cell info received." << std::endl;
        } else {
            std::cout << count << " elements in the cell info array." << std::endl;
        }
        if (cellInfo != nullptr) {
            for (unsigned long i = 0; i < count; ++i) {
                printSummary(cellInfo[i]);
            }
        }
    };
    // Neither result is looked at: a failed registration goes unreported.
    rilSession.registerVoiceNetworkStateIndicationHandler(
        std::function<void()>(voiceNetworkStateCallback));
    rilSession.registerCellInfoIndicationHandler(
        std::function<void(const RIL_CellInfo_v12*, unsigned long)>(cellInfoIndicationCallback));
}

void PhoneMenu::getCellInfo(std::vector<std::string> /*userInput*/) {
    auto cellInfoCallback = [](RIL_Errno error, const RIL_CellInfo_v12* cellInfo,
                               unsigned long count) {
        auto printRecord = [](const RIL_CellInfo_v12& info) { std::cout << info << std::endl; };
        std::cout << std::endl;
        if (static_cast<int32_t>(error) == 0) {
            std::cout << "Successfully received";
        } else {
            std::cout << "Failed to receive";
        }
        std::cout << " information about serving/neighboring cells." << std::endl;
        // The records are printed whatever the error code.
        if (cellInfo != nullptr) {
            for (unsigned long i = 0; i < count; ++i) {
                printRecord(cellInfo[i]);
            }
        }
    };
    Status status = rilSession.getCellInfo(
        std::function<void(RIL_Errno, const RIL_CellInfo_v12*, unsigned long)>(cellInfoCallback));
    if (status != 0) {
        std::cout << std::endl;
        std::cout << "Failed to issue request to fetch information about serving/neighboring cells."
                  << std::endl;
    }
}
