#pragma once

#include <ostream>

#include "fixed_text.h"
#include "ril_types.h"

// Stream inserters that write a cell-information record and every record in it
// as labelled lines, and return the stream they were given.
//
// An inserter ends every line but its last, which it leaves open for the caller
// to end (the caller may be an outer inserter). Only the inserters for
// RIL_CellInfoLte_v12, RIL_CellInfoWcdma_v12 and RIL_CellInfo_v12 end their
// last line themselves, so a response that adds one more line end after each
// RIL_CellInfo_v12 shows a blank line after it (two after LTE and WCDMA).

std::ostream& operator<<(std::ostream& os, const RIL_CellInfo_v12& info);

std::ostream& operator<<(std::ostream& os, const RIL_CellInfoGsm_v12& info);
std::ostream& operator<<(std::ostream& os, const RIL_CellInfoCdma& info);
std::ostream& operator<<(std::ostream& os, const RIL_CellInfoLte_v12& info);
std::ostream& operator<<(std::ostream& os, const RIL_CellInfoWcdma_v12& info);
std::ostream& operator<<(std::ostream& os, const RIL_CellInfoTdscdma& info);
std::ostream& operator<<(std::ostream& os, const RIL_CellInfoNr& info);

std::ostream& operator<<(std::ostream& os, const RIL_CellIdentityGsm_v12& identity);
std::ostream& operator<<(std::ostream& os, const RIL_CellIdentityCdma& identity);
std::ostream& operator<<(std::ostream& os, const RIL_CellIdentityLte_v12& identity);
std::ostream& operator<<(std::ostream& os, const RIL_CellIdentityWcdma_v12& identity);
std::ostream& operator<<(std::ostream& os, const RIL_CellIdentityTdscdma& identity);
std::ostream& operator<<(std::ostream& os, const RIL_CellIdentityNr& identity);

std::ostream& operator<<(std::ostream& os, const RIL_GSM_SignalStrength_v12& signal);
std::ostream& operator<<(std::ostream& os, const RIL_CDMA_SignalStrength& signal);
std::ostream& operator<<(std::ostream& os, const RIL_EVDO_SignalStrength& signal);
std::ostream& operator<<(std::ostream& os, const RIL_LTE_SignalStrength_v8& signal);
std::ostream& operator<<(std::ostream& os, const RIL_TD_SCDMA_SignalStrength& signal);
std::ostream& operator<<(std::ostream& os, const RIL_NR_SignalStrength& signal);

// "Operator Short Name: " and "Operator Long Name: "; the second line is left open.
std::ostream& operator<<(std::ostream& os, const RIL_CellIdentityOperatorNames& names);

// The six PLMN lines with which every identity but CDMA's begins; the sixth is
// left open.
template <typename T>
std::ostream& printPlmnInfo(std::ostream& os, const T& identity) {
    os << "MCC: " << fixedText(identity.mcc) << std::endl;
    os << "MNC: " << fixedText(identity.mnc) << std::endl;
    os << "Registered PLMN MCC: " << fixedText(identity.registeredPlmnMcc) << std::endl;
    os << "Registered PLMN MNC: " << fixedText(identity.registeredPlmnMnc) << std::endl;
    os << "Primary PLMN MCC: " << fixedText(identity.primaryPlmnMcc) << std::endl;
    return os << "Primary PLMN MNC: " << fixedText(identity.primaryPlmnMnc);
}
