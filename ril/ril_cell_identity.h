/*
 * Declares one fixed-size cell identity record per radio technology, plus RIL_CellIdentity_v16,
 * which tags a union of them with a RIL_CellInfoType. Five of the six records open with the same
 * six 4-byte PLMN arrays, and every record embeds a RIL_CellIdentityOperatorNames. That shared
 * shape lets the visitors in ril_record_fields.h reuse plmnFields and one operator-names list.
 * Every offset is pinned in ril_layout_checks.cpp, so adding, moving or resizing a field breaks
 * the build until those checks change too.
 */
#pragma once

#include <cstdint>

#include "ril_enums.h"

// Text fields are fixed arrays that may be filled to the end without a NUL.
constexpr int RIL_PLMN_FIELD_SIZE = 4;
// Each name array is 512 bytes, so the operator-names record is 1024 bytes. The wire encoder
// writes a kept length of up to 512 as 16 bits, which fits.
constexpr int RIL_OPERATOR_NAME_SIZE = 512;

// Holds only char arrays, so its alignment is 1 and it can sit right after a one-byte field with
// no padding.
struct RIL_CellIdentityOperatorNames {
    char alphaShort[RIL_OPERATOR_NAME_SIZE];
    char alphaLong[RIL_OPERATOR_NAME_SIZE];
};

struct RIL_CellIdentityGsm_v12 {
    char mcc[RIL_PLMN_FIELD_SIZE];
    char mnc[RIL_PLMN_FIELD_SIZE];
    char registeredPlmnMcc[RIL_PLMN_FIELD_SIZE];
    char registeredPlmnMnc[RIL_PLMN_FIELD_SIZE];
    char primaryPlmnMcc[RIL_PLMN_FIELD_SIZE];
    char primaryPlmnMnc[RIL_PLMN_FIELD_SIZE];
    int32_t lac;
    int32_t cid;
    int32_t arfcn;
    // Being one byte wide, bsic ends at offset 37, where operatorNames starts. The record then
    // pads from 1061 to 1064 for its int32_t alignment.
    uint8_t bsic;
    RIL_CellIdentityOperatorNames operatorNames;
};

struct RIL_CellIdentityCdma {
    int32_t networkId;
    int32_t systemId;
    int32_t basestationId;
    int32_t longitude;
    int32_t latitude;
    RIL_CellIdentityOperatorNames operatorNames;
};

struct RIL_CellIdentityLte_v12 {
    char mcc[RIL_PLMN_FIELD_SIZE];
    char mnc[RIL_PLMN_FIELD_SIZE];
    char registeredPlmnMcc[RIL_PLMN_FIELD_SIZE];
    char registeredPlmnMnc[RIL_PLMN_FIELD_SIZE];
    char primaryPlmnMcc[RIL_PLMN_FIELD_SIZE];
    char primaryPlmnMnc[RIL_PLMN_FIELD_SIZE];
    int32_t ci;
    int32_t pci;
    int32_t tac;
    int32_t earfcn;
    RIL_CellIdentityOperatorNames operatorNames;
    int32_t bandwidth;
    int32_t band;
};

struct RIL_CellIdentityWcdma_v12 {
    char mcc[RIL_PLMN_FIELD_SIZE];
    char mnc[RIL_PLMN_FIELD_SIZE];
    char registeredPlmnMcc[RIL_PLMN_FIELD_SIZE];
    char registeredPlmnMnc[RIL_PLMN_FIELD_SIZE];
    char primaryPlmnMcc[RIL_PLMN_FIELD_SIZE];
    char primaryPlmnMnc[RIL_PLMN_FIELD_SIZE];
    int32_t lac;
    int32_t cid;
    int32_t psc;
    int32_t uarfcn;
    RIL_CellIdentityOperatorNames operatorNames;
};

struct RIL_CellIdentityTdscdma {
    char mcc[RIL_PLMN_FIELD_SIZE];
    char mnc[RIL_PLMN_FIELD_SIZE];
    char registeredPlmnMcc[RIL_PLMN_FIELD_SIZE];
    char registeredPlmnMnc[RIL_PLMN_FIELD_SIZE];
    char primaryPlmnMcc[RIL_PLMN_FIELD_SIZE];
    char primaryPlmnMnc[RIL_PLMN_FIELD_SIZE];
    int32_t lac;
    int32_t cid;
    int32_t cpid;
    RIL_CellIdentityOperatorNames operatorNames;
};

struct RIL_CellIdentityNr {
    char mcc[RIL_PLMN_FIELD_SIZE];
    char mnc[RIL_PLMN_FIELD_SIZE];
    char registeredPlmnMcc[RIL_PLMN_FIELD_SIZE];
    char registeredPlmnMnc[RIL_PLMN_FIELD_SIZE];
    char primaryPlmnMcc[RIL_PLMN_FIELD_SIZE];
    char primaryPlmnMnc[RIL_PLMN_FIELD_SIZE];
    // The one 64-bit field among the identities. It raises this record's alignment to 8, and with
    // it the alignment of the union in RIL_CellIdentity_v16.
    uint64_t nci;
    uint32_t pci;
    int32_t tac;
    int32_t nrarfcn;
    RIL_CellIdentityOperatorNames operatorNames;
    int32_t bandwidth;
    int32_t band;
};

// A cell identity with its type; cellInfoType selects the union member.
struct RIL_CellIdentity_v16 {
    // Only the union member matching this tag holds meaningful data; the other members overlay the
    // same bytes.
    RIL_CellInfoType cellInfoType;
    // Starts at offset 8, not 4, because the NR member needs 8-byte alignment. Its size is that of
    // the largest member, NR at 1080 bytes.
    union {
        RIL_CellIdentityGsm_v12 cellIdentityGsm;
        RIL_CellIdentityCdma cellIdentityCdma;
        RIL_CellIdentityLte_v12 cellIdentityLte;
        RIL_CellIdentityWcdma_v12 cellIdentityWcdma;
        RIL_CellIdentityTdscdma cellIdentityTdscdma;
        RIL_CellIdentityNr cellIdentityNr;
    };
};
