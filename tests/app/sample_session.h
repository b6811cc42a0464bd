/*
 * Holds a scenario for the test daemon and, beside it, the exact text the console prints for each
 * answer and indication, so tests build expected output from the same pieces. Each request's entry
 * pairs a delayMs with a response. The indications follow registration through phone menu entry 5.
 * Tests that want answers at once strip delayMs from each object entry.
 */
#pragma once

// A whole session's answers as the test daemon gives them, and the texts that
// the console prints for them.

#include <string>

namespace sample {

// Every answer and indication is held back a little, so that the prompt the
// console writes after sending always comes before the answer.
inline const char* const sessionScenario = R"({
  "voiceRegStatus": {"delayMs": 200, "response": {"regState": 1, "rat": 16, "roamingIndicator": 0,
    "cellIdentity": {"cellInfoType": 1, "cellIdentityGsm": {"mcc": "001", "mnc": "01", "lac": 7,
      "cid": 8, "arfcn": 9, "bsic": 10,
      "operatorNames": {"alphaShort": "Tst", "alphaLong": "Test Net"}}}}},
  "dataRegStatus": {"delayMs": 200, "response": {"regState": 5, "rat": 14, "maxDataCalls": 3,
    "cellIdentity": {"cellInfoType": 3, "cellIdentityLte": {"mcc": "310", "mnc": "260", "ci": 1,
      "pci": 2, "tac": 3, "earfcn": 4, "bandwidth": 5, "band": 6,
      "operatorNames": {"alphaShort": "S", "alphaLong": "L"}}},
    "lteVopsInfoValid": 1, "lteVopsSupported": 1, "emcBearerSupported": 0}},
  "voiceRadioTech": {"delayMs": 200, "response": 14},
  "operatorName": {"delayMs": 200, "response": ["Test Network", "TestNet", "00101"]},
  "cellInfo": {"delayMs": 200, "response": [
    {"cellInfoType": 5, "registered": 1, "timeStampType": 2, "timeStamp": 42,
     "connectionStatus": 1,
     "tdscdma": {"cellIdentityTdscdma": {"mcc": "460", "mnc": "00", "registeredPlmnMcc": "460",
       "registeredPlmnMnc": "00", "primaryPlmnMcc": "460", "primaryPlmnMnc": "00",
       "lac": 11, "cid": 12, "cpid": 13,
       "operatorNames": {"alphaShort": "CM", "alphaLong": "China Mobile"}},
       "signalStrengthTdscdma": {"rscp": 40}}}]},
  "indications": [
    {"type": "voiceNetworkState", "delayMs": 300},
    {"type": "cellInfo", "records": [
      {"cellInfoType": 1, "registered": 1,
       "gsm": {"cellIdentityGsm": {"mcc": "001", "mnc": "01"}}},
      {"cellInfoType": 2, "registered": 0}]}],
  "simStatus": {"delayMs": 200, "response": {"card_state": 1, "physical_slot_id": 0,
    "atr": "3B9F", "iccid": "8901", "universal_pin_state": 0,
    "gsm_umts_subscription_app_index": 0, "cdma_subscription_app_index": -1,
    "ims_subscription_app_index": -1,
    "applications": [{"app_type": 2, "app_state": 5, "perso_substate": 0,
      "aid_ptr": "A0000000871002", "app_label_ptr": "USIM", "pin1_replaced": 0,
      "pin1": 1, "pin2": 1}]}},
  "imsi": {"delayMs": 200, "response": "001010123456789"},
  "simIo": {"delayMs": 200, "response": {"sw1": 144, "sw2": 0, "simResponse": "0839"}}
})";

// Traced from voiceRegStatus: regState 1, rat 16 and cellInfoType 1 come out as RIL_REG_HOME,
// RADIO_TECH_GSM and GSM. Of the GSM identity, only MCC, MNC, LAC and the operator names are
// printed, not cid, arfcn or bsic.
inline const std::string voiceAnswer =
    "Got response for Voice Reg request: 0\n"
    "VOICE REGISTRATION:\n"
    "Registration State: RIL_REG_HOME\n"
    "Radio Access Technology: RADIO_TECH_GSM\n"
    "Roaming Indicator: 0\n"
    "Cell Identity for GSM\n"
    "MCC: 001\n"
    "MNC: 01\n"
    "LAC: 7\n"
    "Operator Short: Tst\n"
    "Operator Long: Test Net\n";
// From dataRegStatus: regState 5 shows as RIL_REG_ROAMING, the LTE tac 3 is printed under LAC, and
// ci, pci, earfcn and band do not appear.
inline const std::string dataAnswer =
    "Got response for Data Reg request: 0\n"
    "DATA REGISTRATION:\n"
    "Registration State: RIL_REG_ROAMING\n"
    "Radio Access Technology: RADIO_TECH_LTE\n"
    "Max Data Calls: 3\n"
    "LTE VoPS: Supported: 1 and EMC Bearer Supported 0\n"
    "Cell Identity for LTE\n"
    "MCC: 310\n"
    "MNC: 260\n"
    "LAC: 3\n"
    "Bandwidth: 5\n"
    "Operator Short: S\n"
    "Operator Long: L\n";
// The bare integer response 14 of voiceRadioTech, printed as given.
inline const std::string radioTechAnswer =
    "Got response for voice radio tech request: 0\n"
    "Voice Radio Tech : 14\n";
// The three strings of the operatorName response, printed in order as long name, short name and
// numeric.
inline const std::string operatorAnswer =
    "Got response for Operator Name request: 0\n"
    "longName : Test Network\n"
    "shortName : TestNet\n"
    "numeric : 00101\n";
// Opens and closes with an empty line; timeStampType 2 shows as Modem and connectionStatus 1 as
// Primary.
inline const std::string cellInfoAnswer =
    "\n"
    "Successfully received information about serving/neighboring cells.\n"
    "==== Cell Info ====\n"
    "Registered: 1\n"
    "Time Stamp Type: Modem\n"
    "Time Stamp: 42\n"
    "Cell Connection Status: Primary\n"
    "=== TDSCDMA Cell Info ===\n"
    "== TDSCDMA Cell Identity ==\n"
    "MCC: 460\n"
    "MNC: 00\n"
    "Registered PLMN MCC: 460\n"
    "Registered PLMN MNC: 00\n"
    "Primary PLMN MCC: 460\n"
    "Primary PLMN MNC: 00\n"
    "LAC: 11\n"
    "Cell ID: 12\n"
    "CPID: 13\n"
    "Operator Short Name: CM\n"
    "Operator Long Name: China Mobile\n"
    "== TDSCDMA Signal Strength ==\n"
    "RSCP: 40\n"
    "\n";
// Both indications in scenario order. The CDMA record carries no identity, so its MCC and MNC
// print empty, leaving two spaces after mcc: and a trailing space after mnc:.
inline const std::string indications =
    "Received VoiceNetworkStateIndication\n"
    "Received cell info indication\n"
    "2 elements in the cell info array.\n"
    "cellInfoType: 1 registered: 1 mcc: 001 mnc: 01\n"
    "cellInfoType: 2 registered: 0 mcc:  mnc: \n";
// One line per field, then one block per application with the literal [cnt]. The card flood test
// splits at the num_applications line and repeats the block after it eight times.
inline const std::string cardStatusAnswer =
    "Got response for get card state 0\n"
    "cardStatusInfo.card_state 1\n"
    "cardStatusInfo.physical_slot_id 0\n"
    "cardStatusInfo.atr 3B9F\n"
    "cardStatusInfo.iccid 8901\n"
    "cardStatusInfo.universal_pin_state 0\n"
    "cardStatusInfo.gsm_umts_subscription_app_index 0\n"
    "cardStatusInfo.cdma_subscription_app_index -1\n"
    "cardStatusInfo.ims_subscription_app_index -1\n"
    "cardStatusInfo.num_applications 1\n"
    "cardStatusInfo.applications[cnt].app_type 2\n"
    "cardStatusInfo.applications[cnt].app_state 5\n"
    "cardStatusInfo.applications[cnt].perso_substate 0\n"
    "cardStatusInfo.applications[cnt].aid_ptr A0000000871002\n"
    "cardStatusInfo.applications[cnt].app_label_ptr USIM\n"
    "cardStatusInfo.applications[cnt].pin1_replaced 0\n"
    "cardStatusInfo.applications[cnt].pin1 1\n"
    "cardStatusInfo.applications[cnt].pin2 1\n";
inline const std::string imsiAnswer =
    "Got response for get imsi request : 0\n"
    "IMSI value 001010123456789\n";
// sw1 144, sw2 0 and the response 0839 are glued to their labels with no separator, and the
// heading ends in a space before its newline.
inline const std::string simIoAnswer =
    "Got response for get simIO request : \n"
    "StatusWord1144Statusword20simresponse0839\n";

}  // namespace sample
