/*
 * Builds the sample records the presentation tests share, plus helpers that render them to
 * strings. Each factory starts from blankCell's zeroed record with the common fields set, then
 * fills one technology member with fixed values that the tests' golden strings repeat. cellOfType
 * and identityOf fill unused union bytes with 'x' rather than zero, so the expected texts pin that
 * only the member matching the type is printed. render gives the full record text and summary
 * gives the identity summary.
 */
#include "sample_cells.h"

#include <cstring>
#include <sstream>

#include "cell_identity_summary.h"
#include "cell_info_printers.h"

namespace {

// The memset zeroes every byte, the whole union included, so fields not set later read as 0 and
// text arrays as empty. The four common values set after it are the ones kCommonLines shows.
RIL_CellInfo_v12 blankCell(RIL_CellInfoType type) {
    RIL_CellInfo_v12 info;
    std::memset(&info, 0, sizeof info);
    info.cellInfoType = type;
    info.registered = 1;
    info.timeStampType = RIL_TIMESTAMP_TYPE_MODEM;
    info.timeStamp = 123456789;
    info.connectionStatus = RIL_CELL_CONNECTION_PRIMARY_SERVING;
    return info;
}

// A template because the GSM, LTE, WCDMA, TD-SCDMA and NR identity types all have these six fields
// under the same names; CDMA has none and does not call it.
template <typename Identity>
void setPlmn(Identity& identity) {
    setFixedText(identity.mcc, "310");
    setFixedText(identity.mnc, "260");
    setFixedText(identity.registeredPlmnMcc, "311");
    setFixedText(identity.registeredPlmnMnc, "480");
    setFixedText(identity.primaryPlmnMcc, "312");
    setFixedText(identity.primaryPlmnMnc, "530");
}

// Both names go through setFixedText, like every other text field here.
void setNames(RIL_CellIdentityOperatorNames& names, const std::string& shortName,
              const std::string& longName) {
    setFixedText(names.alphaShort, shortName);
    setFixedText(names.alphaLong, longName);
}

}  // namespace

RIL_CellInfo_v12 gsmCell() {
    RIL_CellInfo_v12 info = blankCell(RIL_CELL_INFO_TYPE_GSM);
    RIL_CellIdentityGsm_v12& id = info.gsm.cellIdentityGsm;
    setPlmn(id);
    id.lac = 4660;
    id.cid = 20;
    id.arfcn = 512;
    id.bsic = 7;
    setNames(id.operatorNames, "Velmor", "Velmor Mobile");
    // Aggregate initialization in member order; the golden GSM text shows 25, 3 and 1 as Signal
    // Strength, Bit Error Rate and Timing Advance.
    info.gsm.signalStrengthGsm = {25, 3, 1};
    return info;
}

RIL_CellInfo_v12 cdmaCell() {
    RIL_CellInfo_v12 info = blankCell(RIL_CELL_INFO_TYPE_CDMA);
    RIL_CellIdentityCdma& id = info.cdma.cellIdentityCdma;
    id.networkId = 11;
    id.systemId = 4139;
    id.basestationId = 907;
    id.longitude = -438000;
    id.latitude = 162000;
    setNames(id.operatorNames, "Kestrel", "Kestrel Wireless");
    // The CDMA and EVDO values appear in the golden text as RSSI (DBM) then Ec/Io, with SNR only
    // for EVDO.
    info.cdma.signalStrengthCdma = {-75, -90};
    info.cdma.signalStrengthEvdo = {-80, -95, 6};
    return info;
}

RIL_CellInfo_v12 lteCell() {
    RIL_CellInfo_v12 info = blankCell(RIL_CELL_INFO_TYPE_LTE);
    RIL_CellIdentityLte_v12& id = info.lte.cellIdentityLte;
    setPlmn(id);
    id.ci = 26887169;
    id.pci = 301;
    id.tac = 12345;
    id.earfcn = 5230;
    id.bandwidth = 10000;
    id.band = 13;
    setNames(id.operatorNames, "Velmor", "Velmor LTE");
    info.lte.signalStrengthLte = {31, 95, 9, 120, 15, 4};
    return info;
}

RIL_CellInfo_v12 wcdmaCell() {
    RIL_CellInfo_v12 info = blankCell(RIL_CELL_INFO_TYPE_WCDMA);
    RIL_CellIdentityWcdma_v12& id = info.wcdma.cellIdentityWcdma;
    setPlmn(id);
    id.lac = 8001;
    id.cid = 1300001;
    id.psc = 170;
    id.uarfcn = 4385;
    setNames(id.operatorNames, "Velmor", "Velmor 3G");
    // No signal strength is set for WCDMA, so it stays zero from blankCell.
    return info;
}

RIL_CellInfo_v12 tdscdmaCell() {
    RIL_CellInfo_v12 info = blankCell(RIL_CELL_INFO_TYPE_TD_SCDMA);
    RIL_CellIdentityTdscdma& id = info.tdscdma.cellIdentityTdscdma;
    setPlmn(id);
    id.lac = 9002;
    id.cid = 65535;
    id.cpid = 84;
    setNames(id.operatorNames, "Velmor", "Velmor TD");
    info.tdscdma.signalStrengthTdscdma = {-88};
    return info;
}

RIL_CellInfo_v12 nrCell() {
    RIL_CellInfo_v12 info = blankCell(RIL_CELL_INFO_TYPE_NR);
    RIL_CellIdentityNr& id = info.nr.cellIdentityNr;
    setPlmn(id);
    // 2^36 - 1, which is above the 32-bit range, so the golden "NR Cell ID" line only matches if
    // the printer writes the full 64-bit value.
    id.nci = 68719476735;
    id.pci = 1007;
    id.tac = 70000;
    id.nrarfcn = 632628;
    id.bandwidth = 100000;
    id.band = 78;
    setNames(id.operatorNames, "Velmor", "Velmor 5G");
    info.nr.signalStrengthNr = {-90, -11, 20, -92, -12, 18};
    return info;
}

RIL_CellInfo_v12 cellOfType(RIL_CellInfoType type) {
    RIL_CellInfo_v12 info = blankCell(type);
    // Only the bytes of the nr member are set to 'x'; the tests expect no member text for these
    // types, whatever the union holds.
    std::memset(&info.nr, 'x', sizeof info.nr);
    return info;
}

RIL_CellIdentity_v16 identityOf(const RIL_CellInfo_v12& info) {
    RIL_CellIdentity_v16 identity;
    // The whole identity starts as 'x' bytes, and only the member that matches the type is copied
    // over it.
    std::memset(&identity, 'x', sizeof identity);
    identity.cellInfoType = info.cellInfoType;
    // NONE and values outside the listed cases, such as 7 or -5, copy nothing, so the summary has
    // only cellInfoType to go on.
    switch (info.cellInfoType) {
        case RIL_CELL_INFO_TYPE_GSM:
            identity.cellIdentityGsm = info.gsm.cellIdentityGsm;
            break;
        case RIL_CELL_INFO_TYPE_CDMA:
            identity.cellIdentityCdma = info.cdma.cellIdentityCdma;
            break;
        case RIL_CELL_INFO_TYPE_LTE:
            identity.cellIdentityLte = info.lte.cellIdentityLte;
            break;
        case RIL_CELL_INFO_TYPE_WCDMA:
            identity.cellIdentityWcdma = info.wcdma.cellIdentityWcdma;
            break;
        case RIL_CELL_INFO_TYPE_TD_SCDMA:
            identity.cellIdentityTdscdma = info.tdscdma.cellIdentityTdscdma;
            break;
        case RIL_CELL_INFO_TYPE_NR:
            identity.cellIdentityNr = info.nr.cellIdentityNr;
            break;
        case RIL_CELL_INFO_TYPE_NONE:
            break;
    }
    return identity;
}

// No std::endl is added here, unlike in the golden test, so the text ends exactly where the
// inserter stops.
std::string render(const RIL_CellInfo_v12& info) {
    std::ostringstream os;
    os << info;
    return os.str();
}

// The identity overload of printCellInfo writes the header and summary lines that the summary
// tests compare.
std::string summary(const RIL_CellIdentity_v16& identity) {
    std::ostringstream os;
    printCellInfo(os, identity);
    return os.str();
}
