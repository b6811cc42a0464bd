/*
 * Declares the enumerations stored inside RIL records, each with explicit values so that a number
 * read from the daemon maps to the same name on both sides. The static asserts at the end pin each
 * type to 4 bytes with alignment 4, which the field offsets in ril_layout_checks.cpp rely on. The
 * underlying type itself is checked there for the enumerations that appear in records.
 */
#pragma once

#include <cstdint>

// Every enumeration is a fixed signed 32-bit type so that any value the daemon
// delivers is a valid value of it, listed or not.

enum Status : int32_t {
    SUCCESS = 0,
    FAILURE = 1,
};

enum RIL_Errno : int32_t {
    // Only success is named; any other error code is still a value of this type, just an unnamed
    // one.
    RIL_E_SUCCESS = 0,
};

enum RIL_RegState : int32_t {
    RIL_NOT_REG_AND_NOT_SEARCHING = 0,
    RIL_REG_HOME = 1,
    RIL_NOT_REG_AND_SEARCHING = 2,
    RIL_REG_DENIED = 3,
    RIL_UNKNOWN = 4,
    RIL_REG_ROAMING = 5,
    // The values are not contiguous: 6 to 9 and 11 are unnamed, so a lookup from value to name
    // cannot be a dense array indexed by value.
    RIL_NOT_REG_AND_EMERGENCY_AVAILABLE_AND_NOT_SEARCHING = 10,
    RIL_NOT_REG_AND_EMERGENCY_AVAILABLE_AND_SEARCHING = 12,
    RIL_REG_DENIED_AND_EMERGENCY_AVAILABLE = 13,
    RIL_UNKNOWN_AND_EMERGENCY_AVAILABLE = 14,
};

enum RIL_RadioTechnology : int32_t {
    RADIO_TECH_UNKNOWN = 0,
    RADIO_TECH_GPRS = 1,
    RADIO_TECH_EDGE = 2,
    RADIO_TECH_UMTS = 3,
    RADIO_TECH_IS95A = 4,
    RADIO_TECH_IS95B = 5,
    RADIO_TECH_1xRTT = 6,
    RADIO_TECH_EVDO_0 = 7,
    RADIO_TECH_EVDO_A = 8,
    RADIO_TECH_HSDPA = 9,
    RADIO_TECH_HSUPA = 10,
    RADIO_TECH_HSPA = 11,
    RADIO_TECH_EVDO_B = 12,
    RADIO_TECH_EHRPD = 13,
    RADIO_TECH_LTE = 14,
    RADIO_TECH_HSPAP = 15,
    RADIO_TECH_GSM = 16,
    RADIO_TECH_TD_SCDMA = 17,
    RADIO_TECH_IWLAN = 18,
    RADIO_TECH_LTE_CA = 19,
    RADIO_TECH_5G = 20,
    RADIO_TECH_WIFI = 21,
    RADIO_TECH_ANY = 22,
    RADIO_TECH_AUTO = 23,
};

enum RIL_CellInfoType : int32_t {
    RIL_CELL_INFO_TYPE_NONE = 0,
    RIL_CELL_INFO_TYPE_GSM = 1,
    RIL_CELL_INFO_TYPE_CDMA = 2,
    RIL_CELL_INFO_TYPE_LTE = 3,
    RIL_CELL_INFO_TYPE_WCDMA = 4,
    RIL_CELL_INFO_TYPE_TD_SCDMA = 5,
    RIL_CELL_INFO_TYPE_NR = 6,
};

enum RIL_TimeStampType : int32_t {
    RIL_TIMESTAMP_TYPE_UNKNOWN = 0,
    RIL_TIMESTAMP_TYPE_ANTENNA = 1,
    RIL_TIMESTAMP_TYPE_MODEM = 2,
    RIL_TIMESTAMP_TYPE_OEM_RIL = 3,
    RIL_TIMESTAMP_TYPE_JAVA_RIL = 4,
};

enum _RIL_CellConnectionStatus : int32_t {
    RIL_CELL_CONNECTION_NONE = 0,
    RIL_CELL_CONNECTION_PRIMARY_SERVING = 1,
    RIL_CELL_CONNECTION_SECONDARY_SERVING = 2,
};

// The four-byte width is what places, for instance, RIL_CellInfo_v12::registered at offset 4 and
// timeStampType at 8.
static_assert(sizeof(Status) == 4 && alignof(Status) == 4);
static_assert(sizeof(RIL_Errno) == 4 && alignof(RIL_Errno) == 4);
static_assert(sizeof(RIL_RegState) == 4 && alignof(RIL_RegState) == 4);
static_assert(sizeof(RIL_RadioTechnology) == 4 && alignof(RIL_RadioTechnology) == 4);
static_assert(sizeof(RIL_CellInfoType) == 4 && alignof(RIL_CellInfoType) == 4);
static_assert(sizeof(RIL_TimeStampType) == 4 && alignof(RIL_TimeStampType) == 4);
static_assert(sizeof(_RIL_CellConnectionStatus) == 4 && alignof(_RIL_CellConnectionStatus) == 4);
