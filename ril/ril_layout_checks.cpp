// Compile-time checks that every record has the 64-bit layout the daemon
// and the client library agree on: type, offset, width and alignment of every
// field. The type is pinned too because a change of signedness keeps the
// layout but changes every value the console prints.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "ril_types.h"

// Checks one field four ways: exact declared type, offset, byte width and alignment. The type
// check catches a change such as int32_t to uint32_t even though the layout would still match.
// Each message names the record and the field. The macro ends without a semicolon, which each use
// supplies.
#define RIL_CHECK_FIELD(T, f, type, off, width, align)                              \
    static_assert(std::is_same_v<decltype(T::f), type>, #T "::" #f " type " #type); \
    static_assert(offsetof(T, f) == (off), #T "::" #f " offset");                   \
    static_assert(sizeof(T::f) == (width), #T "::" #f " width");                    \
    static_assert(alignof(decltype(T::f)) == (align), #T "::" #f " alignment")

// The enumerations stored in the records are signed 32-bit values on the wire.
#define RIL_CHECK_ENUM(E) \
    static_assert(std::is_same_v<std::underlying_type_t<E>, int32_t>, #E " is int32_t")

// Pins total size and alignment, so tail padding is checked too. It also requires standard layout,
// which makes offsetof on the record's fields well defined, and trivial copyability, so the record
// can be copied as raw bytes.
#define RIL_CHECK_RECORD(T, size, align)                                           \
    static_assert(sizeof(T) == (size), #T " size");                                \
    static_assert(alignof(T) == (align), #T " alignment");                         \
    static_assert(std::is_standard_layout_v<T> && std::is_trivially_copyable_v<T>, \
                  #T " is plain data")

// These five enumerations are the ones stored in the records checked below. A different underlying
// type would change the width or the signedness of every field typed by them.
RIL_CHECK_ENUM(RIL_CellInfoType);
RIL_CHECK_ENUM(RIL_TimeStampType);
RIL_CHECK_ENUM(_RIL_CellConnectionStatus);
RIL_CHECK_ENUM(RIL_RegState);
RIL_CHECK_ENUM(RIL_RadioTechnology);

// Two 512-byte char arrays with alignment 1 make exactly 1024 bytes with no padding.
RIL_CHECK_RECORD(RIL_CellIdentityOperatorNames, 1024, 1);
RIL_CHECK_FIELD(RIL_CellIdentityOperatorNames, alphaShort, char[512], 0, 512, 1);
RIL_CHECK_FIELD(RIL_CellIdentityOperatorNames, alphaLong, char[512], 512, 512, 1);

// Six 4-byte PLMN arrays fill offsets 0 to 24, and three int32_t fields reach 36. bsic takes byte
// 36, operatorNames runs from 37 to 1061, and tail padding rounds the size up to the next multiple
// of 4, 1064.
RIL_CHECK_RECORD(RIL_CellIdentityGsm_v12, 1064, 4);
RIL_CHECK_FIELD(RIL_CellIdentityGsm_v12, mcc, char[4], 0, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityGsm_v12, mnc, char[4], 4, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityGsm_v12, registeredPlmnMcc, char[4], 8, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityGsm_v12, registeredPlmnMnc, char[4], 12, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityGsm_v12, primaryPlmnMcc, char[4], 16, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityGsm_v12, primaryPlmnMnc, char[4], 20, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityGsm_v12, lac, int32_t, 24, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityGsm_v12, cid, int32_t, 28, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityGsm_v12, arfcn, int32_t, 32, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityGsm_v12, bsic, uint8_t, 36, 1, 1);
// Offset 37 is possible only because the operator-names record has alignment 1. Giving it any
// wider field would move this offset and every size that contains the record.
RIL_CHECK_FIELD(RIL_CellIdentityGsm_v12, operatorNames, RIL_CellIdentityOperatorNames, 37, 1024, 1);

// No PLMN fields here: five int32_t values take 20 bytes, and the names end at 1044, already a
// multiple of 4, so there is no tail padding.
RIL_CHECK_RECORD(RIL_CellIdentityCdma, 1044, 4);
RIL_CHECK_FIELD(RIL_CellIdentityCdma, networkId, int32_t, 0, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityCdma, systemId, int32_t, 4, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityCdma, basestationId, int32_t, 8, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityCdma, longitude, int32_t, 12, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityCdma, latitude, int32_t, 16, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityCdma, operatorNames, RIL_CellIdentityOperatorNames, 20, 1024, 1);

// 24 PLMN bytes plus four int32_t fields reach 40, and the names run to 1064. bandwidth and band
// follow at 1064 and 1068 and end the record at 1072.
RIL_CHECK_RECORD(RIL_CellIdentityLte_v12, 1072, 4);
RIL_CHECK_FIELD(RIL_CellIdentityLte_v12, mcc, char[4], 0, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityLte_v12, mnc, char[4], 4, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityLte_v12, registeredPlmnMcc, char[4], 8, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityLte_v12, registeredPlmnMnc, char[4], 12, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityLte_v12, primaryPlmnMcc, char[4], 16, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityLte_v12, primaryPlmnMnc, char[4], 20, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityLte_v12, ci, int32_t, 24, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityLte_v12, pci, int32_t, 28, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityLte_v12, tac, int32_t, 32, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityLte_v12, earfcn, int32_t, 36, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityLte_v12, operatorNames, RIL_CellIdentityOperatorNames, 40, 1024, 1);
RIL_CHECK_FIELD(RIL_CellIdentityLte_v12, bandwidth, int32_t, 1064, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityLte_v12, band, int32_t, 1068, 4, 4);

// Same shape as the LTE record up to the names, which end at 1064 with nothing after them.
RIL_CHECK_RECORD(RIL_CellIdentityWcdma_v12, 1064, 4);
RIL_CHECK_FIELD(RIL_CellIdentityWcdma_v12, mcc, char[4], 0, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityWcdma_v12, mnc, char[4], 4, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityWcdma_v12, registeredPlmnMcc, char[4], 8, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityWcdma_v12, registeredPlmnMnc, char[4], 12, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityWcdma_v12, primaryPlmnMcc, char[4], 16, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityWcdma_v12, primaryPlmnMnc, char[4], 20, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityWcdma_v12, lac, int32_t, 24, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityWcdma_v12, cid, int32_t, 28, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityWcdma_v12, psc, int32_t, 32, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityWcdma_v12, uarfcn, int32_t, 36, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityWcdma_v12, operatorNames, RIL_CellIdentityOperatorNames, 40, 1024,
                1);

// One int32_t fewer than WCDMA before the names, so they start at 36 and end at 1060.
RIL_CHECK_RECORD(RIL_CellIdentityTdscdma, 1060, 4);
RIL_CHECK_FIELD(RIL_CellIdentityTdscdma, mcc, char[4], 0, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityTdscdma, mnc, char[4], 4, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityTdscdma, registeredPlmnMcc, char[4], 8, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityTdscdma, registeredPlmnMnc, char[4], 12, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityTdscdma, primaryPlmnMcc, char[4], 16, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityTdscdma, primaryPlmnMnc, char[4], 20, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityTdscdma, lac, int32_t, 24, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityTdscdma, cid, int32_t, 28, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityTdscdma, cpid, int32_t, 32, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityTdscdma, operatorNames, RIL_CellIdentityOperatorNames, 36, 1024, 1);

// nci at 24 needs no padding because the PLMN arrays end exactly on an 8-byte boundary. band ends
// at 1076, and alignment 8 pads the record to 1080.
RIL_CHECK_RECORD(RIL_CellIdentityNr, 1080, 8);
RIL_CHECK_FIELD(RIL_CellIdentityNr, mcc, char[4], 0, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityNr, mnc, char[4], 4, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityNr, registeredPlmnMcc, char[4], 8, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityNr, registeredPlmnMnc, char[4], 12, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityNr, primaryPlmnMcc, char[4], 16, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityNr, primaryPlmnMnc, char[4], 20, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityNr, nci, uint64_t, 24, 8, 8);
// pci is unsigned here, unlike the int32_t pci of the LTE record; the type check keeps that
// difference from being lost.
RIL_CHECK_FIELD(RIL_CellIdentityNr, pci, uint32_t, 32, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityNr, tac, int32_t, 36, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityNr, nrarfcn, int32_t, 40, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityNr, operatorNames, RIL_CellIdentityOperatorNames, 44, 1024, 1);
RIL_CHECK_FIELD(RIL_CellIdentityNr, bandwidth, int32_t, 1068, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityNr, band, int32_t, 1072, 4, 4);

// The tag takes bytes 0 to 4 and 4 bytes of padding follow. The union sits at 8 because its NR
// member has alignment 8, so the size is 8 + 1080 = 1088.
RIL_CHECK_RECORD(RIL_CellIdentity_v16, 1088, 8);
RIL_CHECK_FIELD(RIL_CellIdentity_v16, cellInfoType, RIL_CellInfoType, 0, 4, 4);
// Every union member shares offset 8, and each line also confirms that member's own size and
// alignment inside the union.
RIL_CHECK_FIELD(RIL_CellIdentity_v16, cellIdentityGsm, RIL_CellIdentityGsm_v12, 8, 1064, 4);
RIL_CHECK_FIELD(RIL_CellIdentity_v16, cellIdentityCdma, RIL_CellIdentityCdma, 8, 1044, 4);
RIL_CHECK_FIELD(RIL_CellIdentity_v16, cellIdentityLte, RIL_CellIdentityLte_v12, 8, 1072, 4);
RIL_CHECK_FIELD(RIL_CellIdentity_v16, cellIdentityWcdma, RIL_CellIdentityWcdma_v12, 8, 1064, 4);
RIL_CHECK_FIELD(RIL_CellIdentity_v16, cellIdentityTdscdma, RIL_CellIdentityTdscdma, 8, 1060, 4);
RIL_CHECK_FIELD(RIL_CellIdentity_v16, cellIdentityNr, RIL_CellIdentityNr, 8, 1080, 8);

// The signal-strength records are all int32_t with alignment 4, so each size is four times its
// field count; 3 fields give 12 bytes here.
RIL_CHECK_RECORD(RIL_GSM_SignalStrength_v12, 12, 4);
RIL_CHECK_FIELD(RIL_GSM_SignalStrength_v12, signalStrength, int32_t, 0, 4, 4);
RIL_CHECK_FIELD(RIL_GSM_SignalStrength_v12, bitErrorRate, int32_t, 4, 4, 4);
RIL_CHECK_FIELD(RIL_GSM_SignalStrength_v12, timingAdvance, int32_t, 8, 4, 4);

RIL_CHECK_RECORD(RIL_CDMA_SignalStrength, 8, 4);
RIL_CHECK_FIELD(RIL_CDMA_SignalStrength, dbm, int32_t, 0, 4, 4);
RIL_CHECK_FIELD(RIL_CDMA_SignalStrength, ecio, int32_t, 4, 4, 4);

RIL_CHECK_RECORD(RIL_EVDO_SignalStrength, 12, 4);
RIL_CHECK_FIELD(RIL_EVDO_SignalStrength, dbm, int32_t, 0, 4, 4);
RIL_CHECK_FIELD(RIL_EVDO_SignalStrength, ecio, int32_t, 4, 4, 4);
RIL_CHECK_FIELD(RIL_EVDO_SignalStrength, signalNoiseRatio, int32_t, 8, 4, 4);

RIL_CHECK_RECORD(RIL_LTE_SignalStrength_v8, 24, 4);
RIL_CHECK_FIELD(RIL_LTE_SignalStrength_v8, signalStrength, int32_t, 0, 4, 4);
RIL_CHECK_FIELD(RIL_LTE_SignalStrength_v8, rsrp, int32_t, 4, 4, 4);
RIL_CHECK_FIELD(RIL_LTE_SignalStrength_v8, rsrq, int32_t, 8, 4, 4);
RIL_CHECK_FIELD(RIL_LTE_SignalStrength_v8, rssnr, int32_t, 12, 4, 4);
RIL_CHECK_FIELD(RIL_LTE_SignalStrength_v8, cqi, int32_t, 16, 4, 4);
RIL_CHECK_FIELD(RIL_LTE_SignalStrength_v8, timingAdvance, int32_t, 20, 4, 4);

RIL_CHECK_RECORD(RIL_TD_SCDMA_SignalStrength, 4, 4);
RIL_CHECK_FIELD(RIL_TD_SCDMA_SignalStrength, rscp, int32_t, 0, 4, 4);

RIL_CHECK_RECORD(RIL_NR_SignalStrength, 24, 4);
RIL_CHECK_FIELD(RIL_NR_SignalStrength, ssRsrp, int32_t, 0, 4, 4);
RIL_CHECK_FIELD(RIL_NR_SignalStrength, ssRsrq, int32_t, 4, 4, 4);
RIL_CHECK_FIELD(RIL_NR_SignalStrength, ssSinr, int32_t, 8, 4, 4);
RIL_CHECK_FIELD(RIL_NR_SignalStrength, csiRsrp, int32_t, 12, 4, 4);
RIL_CHECK_FIELD(RIL_NR_SignalStrength, csiRsrq, int32_t, 16, 4, 4);
RIL_CHECK_FIELD(RIL_NR_SignalStrength, csiSinr, int32_t, 20, 4, 4);

// The 1064-byte identity plus the 12-byte GSM signal record gives 1076, already a multiple of 4.
RIL_CHECK_RECORD(RIL_CellInfoGsm_v12, 1076, 4);
RIL_CHECK_FIELD(RIL_CellInfoGsm_v12, cellIdentityGsm, RIL_CellIdentityGsm_v12, 0, 1064, 4);
RIL_CHECK_FIELD(RIL_CellInfoGsm_v12, signalStrengthGsm, RIL_GSM_SignalStrength_v12, 1064, 12, 4);

// The CDMA and EVDO strengths follow the 1044-byte identity back to back: 1044 + 8 + 12 = 1064.
RIL_CHECK_RECORD(RIL_CellInfoCdma, 1064, 4);
RIL_CHECK_FIELD(RIL_CellInfoCdma, cellIdentityCdma, RIL_CellIdentityCdma, 0, 1044, 4);
RIL_CHECK_FIELD(RIL_CellInfoCdma, signalStrengthCdma, RIL_CDMA_SignalStrength, 1044, 8, 4);
RIL_CHECK_FIELD(RIL_CellInfoCdma, signalStrengthEvdo, RIL_EVDO_SignalStrength, 1052, 12, 4);

// The LTE identity ends at 1072, where the 24-byte signal record starts, so the record is 1096
// bytes in all.
RIL_CHECK_RECORD(RIL_CellInfoLte_v12, 1096, 4);
RIL_CHECK_FIELD(RIL_CellInfoLte_v12, cellIdentityLte, RIL_CellIdentityLte_v12, 0, 1072, 4);
RIL_CHECK_FIELD(RIL_CellInfoLte_v12, signalStrengthLte, RIL_LTE_SignalStrength_v8, 1072, 24, 4);

// With no signal record, the WCDMA info is exactly its identity, 1064 bytes.
RIL_CHECK_RECORD(RIL_CellInfoWcdma_v12, 1064, 4);
RIL_CHECK_FIELD(RIL_CellInfoWcdma_v12, cellIdentityWcdma, RIL_CellIdentityWcdma_v12, 0, 1064, 4);

// 1060 + 4 = 1064, so the TD-SCDMA info is the same size as the CDMA info.
RIL_CHECK_RECORD(RIL_CellInfoTdscdma, 1064, 4);
RIL_CHECK_FIELD(RIL_CellInfoTdscdma, cellIdentityTdscdma, RIL_CellIdentityTdscdma, 0, 1060, 4);
RIL_CHECK_FIELD(RIL_CellInfoTdscdma, signalStrengthTdscdma, RIL_TD_SCDMA_SignalStrength, 1060, 4,
                4);

// The NR identity's alignment of 8 carries over to this record; 1080 + 24 = 1104, already a
// multiple of 8.
RIL_CHECK_RECORD(RIL_CellInfoNr, 1104, 8);
RIL_CHECK_FIELD(RIL_CellInfoNr, cellIdentityNr, RIL_CellIdentityNr, 0, 1080, 8);
RIL_CHECK_FIELD(RIL_CellInfoNr, signalStrengthNr, RIL_NR_SignalStrength, 1080, 24, 4);

// Three int32_t fields reach 12, then 4 padding bytes let timeStamp start 8-aligned at 16.
// connectionStatus ends at 28, and 4 more padding bytes put the union at 32. The NR member is the
// largest at 1104, so the total is 32 + 1104 = 1136.
RIL_CHECK_RECORD(RIL_CellInfo_v12, 1136, 8);
RIL_CHECK_FIELD(RIL_CellInfo_v12, cellInfoType, RIL_CellInfoType, 0, 4, 4);
RIL_CHECK_FIELD(RIL_CellInfo_v12, registered, int32_t, 4, 4, 4);
RIL_CHECK_FIELD(RIL_CellInfo_v12, timeStampType, RIL_TimeStampType, 8, 4, 4);
RIL_CHECK_FIELD(RIL_CellInfo_v12, timeStamp, uint64_t, 16, 8, 8);
RIL_CHECK_FIELD(RIL_CellInfo_v12, connectionStatus, _RIL_CellConnectionStatus, 24, 4, 4);
// Each member's size shows how many of the union's 1104 bytes that member covers; gsm covers 1076
// of them.
RIL_CHECK_FIELD(RIL_CellInfo_v12, gsm, RIL_CellInfoGsm_v12, 32, 1076, 4);
RIL_CHECK_FIELD(RIL_CellInfo_v12, cdma, RIL_CellInfoCdma, 32, 1064, 4);
RIL_CHECK_FIELD(RIL_CellInfo_v12, lte, RIL_CellInfoLte_v12, 32, 1096, 4);
RIL_CHECK_FIELD(RIL_CellInfo_v12, wcdma, RIL_CellInfoWcdma_v12, 32, 1064, 4);
RIL_CHECK_FIELD(RIL_CellInfo_v12, tdscdma, RIL_CellInfoTdscdma, 32, 1064, 4);
RIL_CHECK_FIELD(RIL_CellInfo_v12, nr, RIL_CellInfoNr, 32, 1104, 8);

// Four int32_t values and the 16-byte reserved2 array fill bytes 0 to 32, already 8-aligned.
// cellIdentity therefore sits at 32 and ends at 1120, the record's size.
RIL_CHECK_RECORD(RIL_VoiceRegistrationStateResponse, 1120, 8);
RIL_CHECK_FIELD(RIL_VoiceRegistrationStateResponse, regState, RIL_RegState, 0, 4, 4);
RIL_CHECK_FIELD(RIL_VoiceRegistrationStateResponse, rat, RIL_RadioTechnology, 4, 4, 4);
RIL_CHECK_FIELD(RIL_VoiceRegistrationStateResponse, reserved1, int32_t, 8, 4, 4);
RIL_CHECK_FIELD(RIL_VoiceRegistrationStateResponse, roamingIndicator, int32_t, 12, 4, 4);
// These 16 bytes must stay, since they are what place cellIdentity at 32.
RIL_CHECK_FIELD(RIL_VoiceRegistrationStateResponse, reserved2, int32_t[4], 16, 16, 4);
RIL_CHECK_FIELD(RIL_VoiceRegistrationStateResponse, cellIdentity, RIL_CellIdentity_v16, 32, 1088,
                8);

// Here only 16 bytes precede cellIdentity, which runs from 16 to 1104. Eight one-byte flags then
// fill 1104 to 1112, a multiple of 8, so there is no tail padding.
RIL_CHECK_RECORD(RIL_DataRegistrationStateResponse, 1112, 8);
RIL_CHECK_FIELD(RIL_DataRegistrationStateResponse, regState, RIL_RegState, 0, 4, 4);
RIL_CHECK_FIELD(RIL_DataRegistrationStateResponse, rat, RIL_RadioTechnology, 4, 4, 4);
RIL_CHECK_FIELD(RIL_DataRegistrationStateResponse, reserved1, int32_t, 8, 4, 4);
RIL_CHECK_FIELD(RIL_DataRegistrationStateResponse, maxDataCalls, int32_t, 12, 4, 4);
RIL_CHECK_FIELD(RIL_DataRegistrationStateResponse, cellIdentity, RIL_CellIdentity_v16, 16, 1088, 8);
RIL_CHECK_FIELD(RIL_DataRegistrationStateResponse, lteVopsInfoValid, uint8_t, 1104, 1, 1);
RIL_CHECK_FIELD(RIL_DataRegistrationStateResponse, lteVopsSupported, uint8_t, 1105, 1, 1);
RIL_CHECK_FIELD(RIL_DataRegistrationStateResponse, emcBearerSupported, uint8_t, 1106, 1, 1);
RIL_CHECK_FIELD(RIL_DataRegistrationStateResponse, nrIndicatorsValid, uint8_t, 1107, 1, 1);
RIL_CHECK_FIELD(RIL_DataRegistrationStateResponse, endcAvailable, uint8_t, 1108, 1, 1);
// The reserved bytes hold the later flags at their offsets; without reserved2,
// plmnInfoListR15Available would move to 1109.
RIL_CHECK_FIELD(RIL_DataRegistrationStateResponse, reserved2, uint8_t, 1109, 1, 1);
RIL_CHECK_FIELD(RIL_DataRegistrationStateResponse, plmnInfoListR15Available, uint8_t, 1110, 1, 1);
RIL_CHECK_FIELD(RIL_DataRegistrationStateResponse, reserved3, uint8_t, 1111, 1, 1);

// These offsets hold only where pointers are 8 bytes. Three int32_t fields reach 12, 4 padding
// bytes put aid_ptr at 16 and app_label_ptr at 24, three more int32_t fields run from 32 to 44,
// and padding to alignment 8 gives 48.
RIL_CHECK_RECORD(RIL_CardApplicationStatus, 48, 8);
RIL_CHECK_FIELD(RIL_CardApplicationStatus, app_type, int32_t, 0, 4, 4);
RIL_CHECK_FIELD(RIL_CardApplicationStatus, app_state, int32_t, 4, 4, 4);
RIL_CHECK_FIELD(RIL_CardApplicationStatus, perso_substate, int32_t, 8, 4, 4);
RIL_CHECK_FIELD(RIL_CardApplicationStatus, aid_ptr, const char*, 16, 8, 8);
RIL_CHECK_FIELD(RIL_CardApplicationStatus, app_label_ptr, const char*, 24, 8, 8);
RIL_CHECK_FIELD(RIL_CardApplicationStatus, pin1_replaced, int32_t, 32, 4, 4);
RIL_CHECK_FIELD(RIL_CardApplicationStatus, pin1, int32_t, 36, 4, 4);
RIL_CHECK_FIELD(RIL_CardApplicationStatus, pin2, int32_t, 40, 4, 4);

// The size is written in terms of RIL_CARD_MAX_APPS, so it follows that constant. num_applications
// ends at 44, padding puts applications at 48, and with 8 slots the total is 48 + 384 = 432.
RIL_CHECK_RECORD(RIL_CardStatus_v6, 48 + 48 * RIL_CARD_MAX_APPS, 8);
RIL_CHECK_FIELD(RIL_CardStatus_v6, card_state, int32_t, 0, 4, 4);
RIL_CHECK_FIELD(RIL_CardStatus_v6, physical_slot_id, int32_t, 4, 4, 4);
RIL_CHECK_FIELD(RIL_CardStatus_v6, atr, const char*, 8, 8, 8);
RIL_CHECK_FIELD(RIL_CardStatus_v6, iccid, const char*, 16, 8, 8);
RIL_CHECK_FIELD(RIL_CardStatus_v6, universal_pin_state, int32_t, 24, 4, 4);
RIL_CHECK_FIELD(RIL_CardStatus_v6, gsm_umts_subscription_app_index, int32_t, 28, 4, 4);
RIL_CHECK_FIELD(RIL_CardStatus_v6, cdma_subscription_app_index, int32_t, 32, 4, 4);
RIL_CHECK_FIELD(RIL_CardStatus_v6, ims_subscription_app_index, int32_t, 36, 4, 4);
RIL_CHECK_FIELD(RIL_CardStatus_v6, num_applications, int32_t, 40, 4, 4);
// The width of the whole array, 48 bytes per entry, is checked, not just its first element.
RIL_CHECK_FIELD(RIL_CardStatus_v6, applications, RIL_CardApplicationStatus[RIL_CARD_MAX_APPS], 48,
                48 * RIL_CARD_MAX_APPS, 8);

// command and fileid fill bytes 0 to 8, path takes 8 to 16, and p1 to p3 take 16 to 28. Then 4
// padding bytes put data at 32, pin2 at 40 and aidPtr at 48, ending the record at 56.
RIL_CHECK_RECORD(RIL_SIM_IO_v6, 56, 8);
RIL_CHECK_FIELD(RIL_SIM_IO_v6, command, int32_t, 0, 4, 4);
RIL_CHECK_FIELD(RIL_SIM_IO_v6, fileid, int32_t, 4, 4, 4);
RIL_CHECK_FIELD(RIL_SIM_IO_v6, path, const char*, 8, 8, 8);
RIL_CHECK_FIELD(RIL_SIM_IO_v6, p1, int32_t, 16, 4, 4);
RIL_CHECK_FIELD(RIL_SIM_IO_v6, p2, int32_t, 20, 4, 4);
RIL_CHECK_FIELD(RIL_SIM_IO_v6, p3, int32_t, 24, 4, 4);
RIL_CHECK_FIELD(RIL_SIM_IO_v6, data, const char*, 32, 8, 8);
RIL_CHECK_FIELD(RIL_SIM_IO_v6, pin2, const char*, 40, 8, 8);
RIL_CHECK_FIELD(RIL_SIM_IO_v6, aidPtr, const char*, 48, 8, 8);

// Two int32_t fields and then a pointer at offset 8 make 16 bytes.
RIL_CHECK_RECORD(RIL_SIM_IO_Response, 16, 8);
RIL_CHECK_FIELD(RIL_SIM_IO_Response, sw1, int32_t, 0, 4, 4);
RIL_CHECK_FIELD(RIL_SIM_IO_Response, sw2, int32_t, 4, 4, 4);
RIL_CHECK_FIELD(RIL_SIM_IO_Response, simResponse, const char*, 8, 8, 8);
