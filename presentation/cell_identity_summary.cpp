#include "cell_identity_summary.h"

#include <cstdint>
#include <iostream>

#include "fixed_text.h"
#include "ril_enum_text.h"

namespace {

// LTE has no location area code; its caller passes the tracking area code,
// which plays the same part.
template <typename Identity>
void printMccMncLac(const Identity& identity, int32_t lac) {
    std::cout << "MCC: " << fixedText(identity.mcc) << std::endl;
    std::cout << "MNC: " << fixedText(identity.mnc) << std::endl;
    std::cout << "LAC: " << lac << std::endl;
}

void printOperatorNames(const RIL_CellIdentityOperatorNames& names) {
    std::cout << "Operator Short: " << fixedText(names.alphaShort) << std::endl;
    std::cout << "Operator Long: " << fixedText(names.alphaLong) << std::endl;
}

// GSM, WCDMA and TD-SCDMA summaries share every label and field name.
template <typename Identity>
void printLacSummary(const Identity& identity) {
    printMccMncLac(identity, identity.lac);
    printOperatorNames(identity.operatorNames);
}

}  // namespace

void printCellIdentity(RIL_CellIdentityGsm_v12 identity) {
    printLacSummary(identity);
}

void printCellIdentity(RIL_CellIdentityWcdma_v12 identity) {
    printLacSummary(identity);
}

void printCellIdentity(RIL_CellIdentityTdscdma identity) {
    printLacSummary(identity);
}

void printCellIdentity(RIL_CellIdentityLte_v12 identity) {
    printMccMncLac(identity, identity.tac);
    std::cout << "Bandwidth: " << identity.bandwidth << std::endl;
    printOperatorNames(identity.operatorNames);
}

void printCellIdentity(RIL_CellIdentityCdma identity) {
    // The record has no operator id; systemId is the operator's system.
    std::cout << "Network Id: " << identity.networkId << std::endl;
    std::cout << "Operator Id: " << identity.systemId << std::endl;
    std::cout << "LAT: " << identity.latitude << std::endl;
    std::cout << "LONG: " << identity.longitude << std::endl;
    std::cout << "Base Station Id: " << identity.basestationId << std::endl;
    printOperatorNames(identity.operatorNames);
}

void printCellInfo(RIL_CellIdentity_v16 identity) {
    std::cout << "Cell Identity for " << getTypeStringFromVal(identity.cellInfoType) << std::endl;
    switch (identity.cellInfoType) {
        case RIL_CELL_INFO_TYPE_GSM:
            printCellIdentity(identity.cellIdentityGsm);
            break;
        case RIL_CELL_INFO_TYPE_CDMA:
            printCellIdentity(identity.cellIdentityCdma);
            break;
        case RIL_CELL_INFO_TYPE_LTE:
            printCellIdentity(identity.cellIdentityLte);
            break;
        case RIL_CELL_INFO_TYPE_WCDMA:
            printCellIdentity(identity.cellIdentityWcdma);
            break;
        case RIL_CELL_INFO_TYPE_TD_SCDMA:
            printCellIdentity(identity.cellIdentityTdscdma);
            break;
        case RIL_CELL_INFO_TYPE_NONE:
        case RIL_CELL_INFO_TYPE_NR:  // no NR summary: the header is all
            break;
    }
}
