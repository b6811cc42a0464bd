/*
 * Writes a whole cell-information record. The RIL_CellInfo_v12 inserter prints the shared fields,
 * then passes the member that cellInfoType selects to that technology's inserter. That inserter
 * writes a header, the identity (cell_identity_printers.cpp) and its signal section. Each step
 * closes the line its inner inserter left open.
 */
#include "cell_info_printers.h"

#include "ril_enum_text.h"

std::ostream& operator<<(std::ostream& os, const RIL_CellInfoGsm_v12& info) {
    os << "=== GSM Cell Info ===" << std::endl;
    // The identity inserter leaves its long-name line open; this std::endl ends it.
    os << info.cellIdentityGsm << std::endl;
    return os << info.signalStrengthGsm;
}

std::ostream& operator<<(std::ostream& os, const RIL_CellInfoCdma& info) {
    os << "=== CDMA Cell Info ===" << std::endl;
    os << info.cellIdentityCdma << std::endl;
    // CDMA carries two signal sections, CDMA then EVDO, and leaves the EVDO one open.
    os << info.signalStrengthCdma << std::endl;
    return os << info.signalStrengthEvdo;
}

// Ends its last line itself, unlike most inserters.
std::ostream& operator<<(std::ostream& os, const RIL_CellInfoLte_v12& info) {
    os << "=== LTE Cell Info ===" << std::endl;
    os << info.cellIdentityLte << std::endl;
    return os << info.signalStrengthLte << std::endl;
}

// Has no signal section and ends its last line itself.
std::ostream& operator<<(std::ostream& os, const RIL_CellInfoWcdma_v12& info) {
    os << "=== WCDMA Cell Info ===" << std::endl;
    return os << info.cellIdentityWcdma << std::endl;
}

std::ostream& operator<<(std::ostream& os, const RIL_CellInfoTdscdma& info) {
    os << "=== TDSCDMA Cell Info ===" << std::endl;
    os << info.cellIdentityTdscdma << std::endl;
    return os << info.signalStrengthTdscdma;
}

std::ostream& operator<<(std::ostream& os, const RIL_CellInfoNr& info) {
    os << "=== 5G NR Cell Info ===" << std::endl;
    os << info.cellIdentityNr << std::endl;
    return os << info.signalStrengthNr;
}

std::ostream& operator<<(std::ostream& os, const RIL_CellInfo_v12& info) {
    os << "==== Cell Info ====" << std::endl;
    os << "Registered: " << info.registered << std::endl;
    // The time stamp type and connection status inserters write their own labels
    // (ril_enum_text.cpp), so only the line end is added here.
    os << info.timeStampType << std::endl;
    os << "Time Stamp: " << info.timeStamp << std::endl;
    os << info.connectionStatus << std::endl;
    // Only the member that cellInfoType selects is read; other types have none.
    switch (info.cellInfoType) {
        case RIL_CELL_INFO_TYPE_GSM:
            os << info.gsm << std::endl;
            break;
        case RIL_CELL_INFO_TYPE_CDMA:
            os << info.cdma << std::endl;
            break;
        case RIL_CELL_INFO_TYPE_LTE:
            os << info.lte << std::endl;
            break;
        case RIL_CELL_INFO_TYPE_WCDMA:
            os << info.wcdma << std::endl;
            break;
        case RIL_CELL_INFO_TYPE_TD_SCDMA:
            os << info.tdscdma << std::endl;
            break;
        case RIL_CELL_INFO_TYPE_NR:
            os << info.nr << std::endl;
            break;
        case RIL_CELL_INFO_TYPE_NONE:
            break;
    }
    // With cellInfoType NONE or an unlisted value, the record is just the shared lines above.
    return os;
}
