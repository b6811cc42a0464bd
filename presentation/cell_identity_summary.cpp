/*
 * Composes the short serving-cell summaries that end both registration answers. printCellInfo
 * writes a header naming the type, then passes the member that cellInfoType selects to the
 * matching printCellIdentity overload. GSM, WCDMA and TD-SCDMA share one template. LTE reuses the
 * MCC/MNC/LAC part with its tracking area code, and CDMA prints its own ids. Each ends with the
 * two operator-name lines.
 */
#include "cell_identity_summary.h"

#include <cstdint>
#include <ostream>

#include "fixed_text.h"
#include "ril_enum_text.h"

namespace {

// LTE has no location area code; its caller passes the tracking area code,
// which plays the same part.
template <typename Identity>
void printMccMncLac(std::ostream& os, const Identity& identity, int32_t lac) {
    // A code that fills its array has no NUL, and fixedText still stops at the array's end.
    os << "MCC: " << fixedText(identity.mcc) << std::endl;
    os << "MNC: " << fixedText(identity.mnc) << std::endl;
    os << "LAC: " << lac << std::endl;
}

// Labels differ from the cell-information inserter's "Operator Short Name", and both lines are
// ended here.
void printOperatorNames(std::ostream& os, const RIL_CellIdentityOperatorNames& names) {
    os << "Operator Short: " << fixedText(names.alphaShort) << std::endl;
    os << "Operator Long: " << fixedText(names.alphaLong) << std::endl;
}

// GSM, WCDMA and TD-SCDMA summaries share every label and field name.
template <typename Identity>
void printLacSummary(std::ostream& os, const Identity& identity) {
    printMccMncLac(os, identity, identity.lac);
    printOperatorNames(os, identity.operatorNames);
}

}  // namespace

// Each overload takes its identity by value and only selects the shared or special layout.
void printCellIdentity(std::ostream& os, RIL_CellIdentityGsm_v12 identity) {
    printLacSummary(os, identity);
}

void printCellIdentity(std::ostream& os, RIL_CellIdentityWcdma_v12 identity) {
    printLacSummary(os, identity);
}

void printCellIdentity(std::ostream& os, RIL_CellIdentityTdscdma identity) {
    printLacSummary(os, identity);
}

void printCellIdentity(std::ostream& os, RIL_CellIdentityLte_v12 identity) {
    // LTE's TAC appears under the LAC label, followed by its bandwidth.
    printMccMncLac(os, identity, identity.tac);
    os << "Bandwidth: " << identity.bandwidth << std::endl;
    printOperatorNames(os, identity.operatorNames);
}

void printCellIdentity(std::ostream& os, RIL_CellIdentityCdma identity) {
    // The record has no operator id; systemId is the operator's system.
    os << "Network Id: " << identity.networkId << std::endl;
    os << "Operator Id: " << identity.systemId << std::endl;
    os << "LAT: " << identity.latitude << std::endl;
    os << "LONG: " << identity.longitude << std::endl;
    os << "Base Station Id: " << identity.basestationId << std::endl;
    printOperatorNames(os, identity.operatorNames);
}

void printCellInfo(std::ostream& os, RIL_CellIdentity_v16 identity) {
    // getTypeStringFromVal has no word for NR, so an NR identity prints "Cell Identity for NONE"
    // and nothing more.
    os << "Cell Identity for " << getTypeStringFromVal(identity.cellInfoType) << std::endl;
    switch (identity.cellInfoType) {
        case RIL_CELL_INFO_TYPE_GSM:
            printCellIdentity(os, identity.cellIdentityGsm);
            break;
        case RIL_CELL_INFO_TYPE_CDMA:
            printCellIdentity(os, identity.cellIdentityCdma);
            break;
        case RIL_CELL_INFO_TYPE_LTE:
            printCellIdentity(os, identity.cellIdentityLte);
            break;
        case RIL_CELL_INFO_TYPE_WCDMA:
            printCellIdentity(os, identity.cellIdentityWcdma);
            break;
        case RIL_CELL_INFO_TYPE_TD_SCDMA:
            printCellIdentity(os, identity.cellIdentityTdscdma);
            break;
        case RIL_CELL_INFO_TYPE_NONE:
        case RIL_CELL_INFO_TYPE_NR:  // no NR summary: the header is all
            break;
    }
}
