// Cell information request, indication registration and their callbacks. Like
// the other callbacks these capture nothing and may run after the menu is gone,
// and each prints its whole text at once (whole_output.h); PLMN codes pass
// through fixedText, which makes them terminal-safe.
#include <functional>
#include <ostream>
#include <string>

#include "cell_info_printers.h"
#include "fixed_text.h"
#include "phone_menu.h"
#include "whole_output.h"

void PhoneMenu::registerForUnsols(std::vector<std::string> /*userInput*/) {
    auto voiceNetworkStateCallback = []() { printWhole("Received VoiceNetworkStateIndication\n"); };
    auto cellInfoIndicationCallback = [](const RIL_CellInfo_v12* cellInfo, unsigned long count) {
        auto printSummary = [](std::ostream& out, const RIL_CellInfo_v12& info) {
            // Only the member that cellInfoType selects is read; CDMA has no
            // PLMN codes and other types select no member at all.
            std::string mcc;
            std::string mnc;
            auto takePlmn = [&mcc, &mnc](const auto& identity) {
                mcc = fixedText(identity.mcc);
                mnc = fixedText(identity.mnc);
            };
            switch (info.cellInfoType) {
                case RIL_CELL_INFO_TYPE_GSM:
                    takePlmn(info.gsm.cellIdentityGsm);
                    break;
                case RIL_CELL_INFO_TYPE_LTE:
                    takePlmn(info.lte.cellIdentityLte);
                    break;
                case RIL_CELL_INFO_TYPE_WCDMA:
                    takePlmn(info.wcdma.cellIdentityWcdma);
                    break;
                case RIL_CELL_INFO_TYPE_TD_SCDMA:
                    takePlmn(info.tdscdma.cellIdentityTdscdma);
                    break;
                case RIL_CELL_INFO_TYPE_NR:
                    takePlmn(info.nr.cellIdentityNr);
                    break;
                default:
                    break;
            }
            out << "cellInfoType: " << static_cast<int>(info.cellInfoType)
                << " registered: " << info.registered << " mcc: " << mcc << " mnc: " << mnc << '\n';
        };
        printWhole([&](std::ostream& out) {
            out << "Received cell info indication\n";
            if (cellInfo == nullptr || count == 0) {
                out << "No cell info received.\n";
            } else {
                out << count << " elements in the cell info array.\n";
            }
            if (cellInfo != nullptr) {
                for (unsigned long i = 0; i < count; ++i) {
                    printSummary(out, cellInfo[i]);
                }
            }
        });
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
        auto printRecord = [](std::ostream& out, const RIL_CellInfo_v12& info) {
            out << info << '\n';
        };
        printWhole([&](std::ostream& out) {
            out << '\n';
            if (static_cast<int32_t>(error) == 0) {
                out << "Successfully received";
            } else {
                out << "Failed to receive";
            }
            out << " information about serving/neighboring cells.\n";
            // The records are printed whatever the error code.
            if (cellInfo != nullptr) {
                for (unsigned long i = 0; i < count; ++i) {
                    printRecord(out, cellInfo[i]);
                }
            }
        });
    };
    Status status = rilSession.getCellInfo(
        std::function<void(RIL_Errno, const RIL_CellInfo_v12*, unsigned long)>(cellInfoCallback));
    if (status != 0) {
        printWhole(
            "\nFailed to issue request to fetch information about serving/neighboring cells.\n");
    }
}
