/*
 * Pairs each technology's identity record with its signal-strength records, and wraps the pairs in
 * RIL_CellInfo_v12, a tagged union whose cellInfoType picks the live member. The WCDMA pair
 * carries the identity alone.
 */
#pragma once

#include <cstdint>

#include "ril_cell_identity.h"
#include "ril_enums.h"
#include "ril_signal_strength.h"

struct RIL_CellInfoGsm_v12 {
    RIL_CellIdentityGsm_v12 cellIdentityGsm;
    RIL_GSM_SignalStrength_v12 signalStrengthGsm;
};

struct RIL_CellInfoCdma {
    RIL_CellIdentityCdma cellIdentityCdma;
    RIL_CDMA_SignalStrength signalStrengthCdma;
    RIL_EVDO_SignalStrength signalStrengthEvdo;
};

struct RIL_CellInfoLte_v12 {
    RIL_CellIdentityLte_v12 cellIdentityLte;
    RIL_LTE_SignalStrength_v8 signalStrengthLte;
};

struct RIL_CellInfoWcdma_v12 {
    RIL_CellIdentityWcdma_v12 cellIdentityWcdma;
};

struct RIL_CellInfoTdscdma {
    RIL_CellIdentityTdscdma cellIdentityTdscdma;
    RIL_TD_SCDMA_SignalStrength signalStrengthTdscdma;
};

struct RIL_CellInfoNr {
    RIL_CellIdentityNr cellIdentityNr;
    RIL_NR_SignalStrength signalStrengthNr;
};

// One cell-information record; cellInfoType selects the union member.
struct RIL_CellInfo_v12 {
    RIL_CellInfoType cellInfoType;
    int32_t registered;
    RIL_TimeStampType timeStampType;
    // The 8-byte alignment of timeStamp leaves 4 padding bytes after timeStampType, so timeStamp
    // lands at 16, not 12.
    uint64_t timeStamp;
    _RIL_CellConnectionStatus connectionStatus;
    // Starts at 32, since connectionStatus ends at 28 and NR needs alignment 8. NR is the largest
    // member at 1104, giving 1136 bytes in all.
    union {
        RIL_CellInfoGsm_v12 gsm;
        RIL_CellInfoCdma cdma;
        RIL_CellInfoLte_v12 lte;
        RIL_CellInfoWcdma_v12 wcdma;
        RIL_CellInfoTdscdma tdscdma;
        RIL_CellInfoNr nr;
    };
};
