/*
 * Declares one plain signal-strength record per technology, each nested after its identity in the
 * ril_cell_info.h records. Every field is int32_t, so no record has padding and each is four bytes
 * per field, for example 24 bytes for LTE and NR.
 */
#pragma once

#include <cstdint>

struct RIL_GSM_SignalStrength_v12 {
    int32_t signalStrength;
    int32_t bitErrorRate;
    int32_t timingAdvance;
};

struct RIL_CDMA_SignalStrength {
    int32_t dbm;
    int32_t ecio;
};

struct RIL_EVDO_SignalStrength {
    int32_t dbm;
    int32_t ecio;
    int32_t signalNoiseRatio;
};

struct RIL_LTE_SignalStrength_v8 {
    int32_t signalStrength;
    int32_t rsrp;
    int32_t rsrq;
    int32_t rssnr;
    int32_t cqi;
    int32_t timingAdvance;
};

struct RIL_TD_SCDMA_SignalStrength {
    int32_t rscp;
};

struct RIL_NR_SignalStrength {
    int32_t ssRsrp;
    int32_t ssRsrq;
    int32_t ssSinr;
    int32_t csiRsrp;
    int32_t csiRsrq;
    int32_t csiSinr;
};
