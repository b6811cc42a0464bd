// Compile-time checks that every record has the 64-bit layout the daemon
// and the client library agree on: offset, width and alignment of every field.
#include <cstddef>
#include <type_traits>

#include "ril_types.h"

#define RIL_CHECK_FIELD(T, f, off, width, align)                  \
    static_assert(offsetof(T, f) == (off), #T "::" #f " offset"); \
    static_assert(sizeof(T::f) == (width), #T "::" #f " width");  \
    static_assert(alignof(decltype(T::f)) == (align), #T "::" #f " alignment")

#define RIL_CHECK_RECORD(T, size, align)                                           \
    static_assert(sizeof(T) == (size), #T " size");                                \
    static_assert(alignof(T) == (align), #T " alignment");                         \
    static_assert(std::is_standard_layout_v<T> && std::is_trivially_copyable_v<T>, \
                  #T " is plain data")

RIL_CHECK_RECORD(RIL_CellIdentityOperatorNames, 1024, 1);
RIL_CHECK_FIELD(RIL_CellIdentityOperatorNames, alphaShort, 0, 512, 1);
RIL_CHECK_FIELD(RIL_CellIdentityOperatorNames, alphaLong, 512, 512, 1);

RIL_CHECK_RECORD(RIL_CellIdentityGsm_v12, 1064, 4);
RIL_CHECK_FIELD(RIL_CellIdentityGsm_v12, mcc, 0, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityGsm_v12, mnc, 4, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityGsm_v12, registeredPlmnMcc, 8, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityGsm_v12, registeredPlmnMnc, 12, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityGsm_v12, primaryPlmnMcc, 16, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityGsm_v12, primaryPlmnMnc, 20, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityGsm_v12, lac, 24, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityGsm_v12, cid, 28, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityGsm_v12, arfcn, 32, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityGsm_v12, bsic, 36, 1, 1);
RIL_CHECK_FIELD(RIL_CellIdentityGsm_v12, operatorNames, 37, 1024, 1);

RIL_CHECK_RECORD(RIL_CellIdentityCdma, 1044, 4);
RIL_CHECK_FIELD(RIL_CellIdentityCdma, networkId, 0, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityCdma, systemId, 4, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityCdma, basestationId, 8, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityCdma, longitude, 12, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityCdma, latitude, 16, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityCdma, operatorNames, 20, 1024, 1);

RIL_CHECK_RECORD(RIL_CellIdentityLte_v12, 1072, 4);
RIL_CHECK_FIELD(RIL_CellIdentityLte_v12, mcc, 0, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityLte_v12, mnc, 4, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityLte_v12, registeredPlmnMcc, 8, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityLte_v12, registeredPlmnMnc, 12, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityLte_v12, primaryPlmnMcc, 16, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityLte_v12, primaryPlmnMnc, 20, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityLte_v12, ci, 24, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityLte_v12, pci, 28, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityLte_v12, tac, 32, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityLte_v12, earfcn, 36, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityLte_v12, operatorNames, 40, 1024, 1);
RIL_CHECK_FIELD(RIL_CellIdentityLte_v12, bandwidth, 1064, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityLte_v12, band, 1068, 4, 4);

RIL_CHECK_RECORD(RIL_CellIdentityWcdma_v12, 1064, 4);
RIL_CHECK_FIELD(RIL_CellIdentityWcdma_v12, mcc, 0, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityWcdma_v12, mnc, 4, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityWcdma_v12, registeredPlmnMcc, 8, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityWcdma_v12, registeredPlmnMnc, 12, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityWcdma_v12, primaryPlmnMcc, 16, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityWcdma_v12, primaryPlmnMnc, 20, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityWcdma_v12, lac, 24, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityWcdma_v12, cid, 28, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityWcdma_v12, psc, 32, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityWcdma_v12, uarfcn, 36, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityWcdma_v12, operatorNames, 40, 1024, 1);

RIL_CHECK_RECORD(RIL_CellIdentityTdscdma, 1060, 4);
RIL_CHECK_FIELD(RIL_CellIdentityTdscdma, mcc, 0, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityTdscdma, mnc, 4, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityTdscdma, registeredPlmnMcc, 8, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityTdscdma, registeredPlmnMnc, 12, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityTdscdma, primaryPlmnMcc, 16, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityTdscdma, primaryPlmnMnc, 20, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityTdscdma, lac, 24, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityTdscdma, cid, 28, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityTdscdma, cpid, 32, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityTdscdma, operatorNames, 36, 1024, 1);

RIL_CHECK_RECORD(RIL_CellIdentityNr, 1080, 8);
RIL_CHECK_FIELD(RIL_CellIdentityNr, mcc, 0, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityNr, mnc, 4, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityNr, registeredPlmnMcc, 8, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityNr, registeredPlmnMnc, 12, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityNr, primaryPlmnMcc, 16, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityNr, primaryPlmnMnc, 20, 4, 1);
RIL_CHECK_FIELD(RIL_CellIdentityNr, nci, 24, 8, 8);
RIL_CHECK_FIELD(RIL_CellIdentityNr, pci, 32, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityNr, tac, 36, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityNr, nrarfcn, 40, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityNr, operatorNames, 44, 1024, 1);
RIL_CHECK_FIELD(RIL_CellIdentityNr, bandwidth, 1068, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentityNr, band, 1072, 4, 4);

RIL_CHECK_RECORD(RIL_CellIdentity_v16, 1088, 8);
RIL_CHECK_FIELD(RIL_CellIdentity_v16, cellInfoType, 0, 4, 4);
RIL_CHECK_FIELD(RIL_CellIdentity_v16, cellIdentityGsm, 8, 1064, 4);
RIL_CHECK_FIELD(RIL_CellIdentity_v16, cellIdentityCdma, 8, 1044, 4);
RIL_CHECK_FIELD(RIL_CellIdentity_v16, cellIdentityLte, 8, 1072, 4);
RIL_CHECK_FIELD(RIL_CellIdentity_v16, cellIdentityWcdma, 8, 1064, 4);
RIL_CHECK_FIELD(RIL_CellIdentity_v16, cellIdentityTdscdma, 8, 1060, 4);
RIL_CHECK_FIELD(RIL_CellIdentity_v16, cellIdentityNr, 8, 1080, 8);

RIL_CHECK_RECORD(RIL_GSM_SignalStrength_v12, 12, 4);
RIL_CHECK_FIELD(RIL_GSM_SignalStrength_v12, signalStrength, 0, 4, 4);
RIL_CHECK_FIELD(RIL_GSM_SignalStrength_v12, bitErrorRate, 4, 4, 4);
RIL_CHECK_FIELD(RIL_GSM_SignalStrength_v12, timingAdvance, 8, 4, 4);

RIL_CHECK_RECORD(RIL_CDMA_SignalStrength, 8, 4);
RIL_CHECK_FIELD(RIL_CDMA_SignalStrength, dbm, 0, 4, 4);
RIL_CHECK_FIELD(RIL_CDMA_SignalStrength, ecio, 4, 4, 4);

RIL_CHECK_RECORD(RIL_EVDO_SignalStrength, 12, 4);
RIL_CHECK_FIELD(RIL_EVDO_SignalStrength, dbm, 0, 4, 4);
RIL_CHECK_FIELD(RIL_EVDO_SignalStrength, ecio, 4, 4, 4);
RIL_CHECK_FIELD(RIL_EVDO_SignalStrength, signalNoiseRatio, 8, 4, 4);

RIL_CHECK_RECORD(RIL_LTE_SignalStrength_v8, 24, 4);
RIL_CHECK_FIELD(RIL_LTE_SignalStrength_v8, signalStrength, 0, 4, 4);
RIL_CHECK_FIELD(RIL_LTE_SignalStrength_v8, rsrp, 4, 4, 4);
RIL_CHECK_FIELD(RIL_LTE_SignalStrength_v8, rsrq, 8, 4, 4);
RIL_CHECK_FIELD(RIL_LTE_SignalStrength_v8, rssnr, 12, 4, 4);
RIL_CHECK_FIELD(RIL_LTE_SignalStrength_v8, cqi, 16, 4, 4);
RIL_CHECK_FIELD(RIL_LTE_SignalStrength_v8, timingAdvance, 20, 4, 4);

RIL_CHECK_RECORD(RIL_TD_SCDMA_SignalStrength, 4, 4);
RIL_CHECK_FIELD(RIL_TD_SCDMA_SignalStrength, rscp, 0, 4, 4);

RIL_CHECK_RECORD(RIL_NR_SignalStrength, 24, 4);
RIL_CHECK_FIELD(RIL_NR_SignalStrength, ssRsrp, 0, 4, 4);
RIL_CHECK_FIELD(RIL_NR_SignalStrength, ssRsrq, 4, 4, 4);
RIL_CHECK_FIELD(RIL_NR_SignalStrength, ssSinr, 8, 4, 4);
RIL_CHECK_FIELD(RIL_NR_SignalStrength, csiRsrp, 12, 4, 4);
RIL_CHECK_FIELD(RIL_NR_SignalStrength, csiRsrq, 16, 4, 4);
RIL_CHECK_FIELD(RIL_NR_SignalStrength, csiSinr, 20, 4, 4);

RIL_CHECK_RECORD(RIL_CellInfoGsm_v12, 1076, 4);
RIL_CHECK_FIELD(RIL_CellInfoGsm_v12, cellIdentityGsm, 0, 1064, 4);
RIL_CHECK_FIELD(RIL_CellInfoGsm_v12, signalStrengthGsm, 1064, 12, 4);

RIL_CHECK_RECORD(RIL_CellInfoCdma, 1064, 4);
RIL_CHECK_FIELD(RIL_CellInfoCdma, cellIdentityCdma, 0, 1044, 4);
RIL_CHECK_FIELD(RIL_CellInfoCdma, signalStrengthCdma, 1044, 8, 4);
RIL_CHECK_FIELD(RIL_CellInfoCdma, signalStrengthEvdo, 1052, 12, 4);

RIL_CHECK_RECORD(RIL_CellInfoLte_v12, 1096, 4);
RIL_CHECK_FIELD(RIL_CellInfoLte_v12, cellIdentityLte, 0, 1072, 4);
RIL_CHECK_FIELD(RIL_CellInfoLte_v12, signalStrengthLte, 1072, 24, 4);

RIL_CHECK_RECORD(RIL_CellInfoWcdma_v12, 1064, 4);
RIL_CHECK_FIELD(RIL_CellInfoWcdma_v12, cellIdentityWcdma, 0, 1064, 4);

RIL_CHECK_RECORD(RIL_CellInfoTdscdma, 1064, 4);
RIL_CHECK_FIELD(RIL_CellInfoTdscdma, cellIdentityTdscdma, 0, 1060, 4);
RIL_CHECK_FIELD(RIL_CellInfoTdscdma, signalStrengthTdscdma, 1060, 4, 4);

RIL_CHECK_RECORD(RIL_CellInfoNr, 1104, 8);
RIL_CHECK_FIELD(RIL_CellInfoNr, cellIdentityNr, 0, 1080, 8);
RIL_CHECK_FIELD(RIL_CellInfoNr, signalStrengthNr, 1080, 24, 4);

RIL_CHECK_RECORD(RIL_CellInfo_v12, 1136, 8);
RIL_CHECK_FIELD(RIL_CellInfo_v12, cellInfoType, 0, 4, 4);
RIL_CHECK_FIELD(RIL_CellInfo_v12, registered, 4, 4, 4);
RIL_CHECK_FIELD(RIL_CellInfo_v12, timeStampType, 8, 4, 4);
RIL_CHECK_FIELD(RIL_CellInfo_v12, timeStamp, 16, 8, 8);
RIL_CHECK_FIELD(RIL_CellInfo_v12, connectionStatus, 24, 4, 4);
RIL_CHECK_FIELD(RIL_CellInfo_v12, gsm, 32, 1076, 4);
RIL_CHECK_FIELD(RIL_CellInfo_v12, cdma, 32, 1064, 4);
RIL_CHECK_FIELD(RIL_CellInfo_v12, lte, 32, 1096, 4);
RIL_CHECK_FIELD(RIL_CellInfo_v12, wcdma, 32, 1064, 4);
RIL_CHECK_FIELD(RIL_CellInfo_v12, tdscdma, 32, 1064, 4);
RIL_CHECK_FIELD(RIL_CellInfo_v12, nr, 32, 1104, 8);

RIL_CHECK_RECORD(RIL_VoiceRegistrationStateResponse, 1120, 8);
RIL_CHECK_FIELD(RIL_VoiceRegistrationStateResponse, regState, 0, 4, 4);
RIL_CHECK_FIELD(RIL_VoiceRegistrationStateResponse, rat, 4, 4, 4);
RIL_CHECK_FIELD(RIL_VoiceRegistrationStateResponse, reserved1, 8, 4, 4);
RIL_CHECK_FIELD(RIL_VoiceRegistrationStateResponse, roamingIndicator, 12, 4, 4);
RIL_CHECK_FIELD(RIL_VoiceRegistrationStateResponse, reserved2, 16, 16, 4);
RIL_CHECK_FIELD(RIL_VoiceRegistrationStateResponse, cellIdentity, 32, 1088, 8);

RIL_CHECK_RECORD(RIL_DataRegistrationStateResponse, 1112, 8);
RIL_CHECK_FIELD(RIL_DataRegistrationStateResponse, regState, 0, 4, 4);
RIL_CHECK_FIELD(RIL_DataRegistrationStateResponse, rat, 4, 4, 4);
RIL_CHECK_FIELD(RIL_DataRegistrationStateResponse, reserved1, 8, 4, 4);
RIL_CHECK_FIELD(RIL_DataRegistrationStateResponse, maxDataCalls, 12, 4, 4);
RIL_CHECK_FIELD(RIL_DataRegistrationStateResponse, cellIdentity, 16, 1088, 8);
RIL_CHECK_FIELD(RIL_DataRegistrationStateResponse, lteVopsInfoValid, 1104, 1, 1);
RIL_CHECK_FIELD(RIL_DataRegistrationStateResponse, lteVopsSupported, 1105, 1, 1);
RIL_CHECK_FIELD(RIL_DataRegistrationStateResponse, emcBearerSupported, 1106, 1, 1);
RIL_CHECK_FIELD(RIL_DataRegistrationStateResponse, nrIndicatorsValid, 1107, 1, 1);
RIL_CHECK_FIELD(RIL_DataRegistrationStateResponse, endcAvailable, 1108, 1, 1);
RIL_CHECK_FIELD(RIL_DataRegistrationStateResponse, reserved2, 1109, 1, 1);
RIL_CHECK_FIELD(RIL_DataRegistrationStateResponse, plmnInfoListR15Available, 1110, 1, 1);
RIL_CHECK_FIELD(RIL_DataRegistrationStateResponse, reserved3, 1111, 1, 1);

RIL_CHECK_RECORD(RIL_CardApplicationStatus, 48, 8);
RIL_CHECK_FIELD(RIL_CardApplicationStatus, app_type, 0, 4, 4);
RIL_CHECK_FIELD(RIL_CardApplicationStatus, app_state, 4, 4, 4);
RIL_CHECK_FIELD(RIL_CardApplicationStatus, perso_substate, 8, 4, 4);
RIL_CHECK_FIELD(RIL_CardApplicationStatus, aid_ptr, 16, 8, 8);
RIL_CHECK_FIELD(RIL_CardApplicationStatus, app_label_ptr, 24, 8, 8);
RIL_CHECK_FIELD(RIL_CardApplicationStatus, pin1_replaced, 32, 4, 4);
RIL_CHECK_FIELD(RIL_CardApplicationStatus, pin1, 36, 4, 4);
RIL_CHECK_FIELD(RIL_CardApplicationStatus, pin2, 40, 4, 4);

RIL_CHECK_RECORD(RIL_CardStatus_v6, 48 + 48 * RIL_CARD_MAX_APPS, 8);
RIL_CHECK_FIELD(RIL_CardStatus_v6, card_state, 0, 4, 4);
RIL_CHECK_FIELD(RIL_CardStatus_v6, physical_slot_id, 4, 4, 4);
RIL_CHECK_FIELD(RIL_CardStatus_v6, atr, 8, 8, 8);
RIL_CHECK_FIELD(RIL_CardStatus_v6, iccid, 16, 8, 8);
RIL_CHECK_FIELD(RIL_CardStatus_v6, universal_pin_state, 24, 4, 4);
RIL_CHECK_FIELD(RIL_CardStatus_v6, gsm_umts_subscription_app_index, 28, 4, 4);
RIL_CHECK_FIELD(RIL_CardStatus_v6, cdma_subscription_app_index, 32, 4, 4);
RIL_CHECK_FIELD(RIL_CardStatus_v6, ims_subscription_app_index, 36, 4, 4);
RIL_CHECK_FIELD(RIL_CardStatus_v6, num_applications, 40, 4, 4);
RIL_CHECK_FIELD(RIL_CardStatus_v6, applications, 48, 48 * RIL_CARD_MAX_APPS, 8);

RIL_CHECK_RECORD(RIL_SIM_IO_v6, 56, 8);
RIL_CHECK_FIELD(RIL_SIM_IO_v6, command, 0, 4, 4);
RIL_CHECK_FIELD(RIL_SIM_IO_v6, fileid, 4, 4, 4);
RIL_CHECK_FIELD(RIL_SIM_IO_v6, path, 8, 8, 8);
RIL_CHECK_FIELD(RIL_SIM_IO_v6, p1, 16, 4, 4);
RIL_CHECK_FIELD(RIL_SIM_IO_v6, p2, 20, 4, 4);
RIL_CHECK_FIELD(RIL_SIM_IO_v6, p3, 24, 4, 4);
RIL_CHECK_FIELD(RIL_SIM_IO_v6, data, 32, 8, 8);
RIL_CHECK_FIELD(RIL_SIM_IO_v6, pin2, 40, 8, 8);
RIL_CHECK_FIELD(RIL_SIM_IO_v6, aidPtr, 48, 8, 8);

RIL_CHECK_RECORD(RIL_SIM_IO_Response, 16, 8);
RIL_CHECK_FIELD(RIL_SIM_IO_Response, sw1, 0, 4, 4);
RIL_CHECK_FIELD(RIL_SIM_IO_Response, sw2, 4, 4, 4);
RIL_CHECK_FIELD(RIL_SIM_IO_Response, simResponse, 8, 8, 8);
