#pragma once

#include <cstdint>

#include "ril_cell_identity.h"
#include "ril_enums.h"

struct RIL_VoiceRegistrationStateResponse {
    RIL_RegState regState;
    RIL_RadioTechnology rat;
    int32_t reserved1;  // never read by the console
    int32_t roamingIndicator;
    int32_t reserved2[4];  // never read by the console
    RIL_CellIdentity_v16 cellIdentity;
};

struct RIL_DataRegistrationStateResponse {
    RIL_RegState regState;
    RIL_RadioTechnology rat;
    int32_t reserved1;  // never read by the console
    int32_t maxDataCalls;
    RIL_CellIdentity_v16 cellIdentity;
    uint8_t lteVopsInfoValid;
    uint8_t lteVopsSupported;
    uint8_t emcBearerSupported;
    uint8_t nrIndicatorsValid;
    uint8_t endcAvailable;
    uint8_t reserved2;  // never read by the console
    uint8_t plmnInfoListR15Available;
    uint8_t reserved3;  // never read by the console
};
