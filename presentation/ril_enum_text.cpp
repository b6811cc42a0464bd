/*
 * Turns RIL enumerations into display text. The registration state and radio technology functions
 * return the enumerator's own name, and the cell type function a short technology word. A value
 * that matches no case leaves the switch and gets NONE. Two inserters put a label before the time
 * stamp type and connection status words. Those words come from helpers in the unnamed namespace
 * that give Unknown to unlisted values.
 */
#include "ril_enum_text.h"

namespace {

// With no default label, a value outside the listed enumerators leaves the switch and reaches the
// final return.
const char* timeStampTypeText(RIL_TimeStampType value) {
    switch (value) {
        case RIL_TIMESTAMP_TYPE_ANTENNA:
            return "Antenna";
        case RIL_TIMESTAMP_TYPE_MODEM:
            return "Modem";
        case RIL_TIMESTAMP_TYPE_OEM_RIL:
            return "OEM RIL";
        case RIL_TIMESTAMP_TYPE_JAVA_RIL:
            return "Java RIL";
        case RIL_TIMESTAMP_TYPE_UNKNOWN:
            // UNKNOWN shares the "Unknown" text with any unlisted value.
            break;
    }
    return "Unknown";
}

const char* connectionStatusText(_RIL_CellConnectionStatus value) {
    switch (value) {
        case RIL_CELL_CONNECTION_PRIMARY_SERVING:
            return "Primary";
        case RIL_CELL_CONNECTION_SECONDARY_SERVING:
            return "Secondary";
        // A NONE status prints as Unknown, the same as an unlisted value.
        case RIL_CELL_CONNECTION_NONE:
            break;
    }
    return "Unknown";
}

}  // namespace

// Each text is the enumerator's own name, so the output reads like the constant it stands for.
std::string getRegistrationStateFromValue(RIL_RegState value) {
    switch (value) {
        case RIL_NOT_REG_AND_NOT_SEARCHING:
            return "RIL_NOT_REG_AND_NOT_SEARCHING";
        case RIL_REG_HOME:
            return "RIL_REG_HOME";
        case RIL_NOT_REG_AND_SEARCHING:
            return "RIL_NOT_REG_AND_SEARCHING";
        case RIL_REG_DENIED:
            return "RIL_REG_DENIED";
        case RIL_UNKNOWN:
            return "RIL_UNKNOWN";
        case RIL_REG_ROAMING:
            return "RIL_REG_ROAMING";
        case RIL_NOT_REG_AND_EMERGENCY_AVAILABLE_AND_NOT_SEARCHING:
            return "RIL_NOT_REG_AND_EMERGENCY_AVAILABLE_AND_NOT_SEARCHING";
        case RIL_NOT_REG_AND_EMERGENCY_AVAILABLE_AND_SEARCHING:
            return "RIL_NOT_REG_AND_EMERGENCY_AVAILABLE_AND_SEARCHING";
        case RIL_REG_DENIED_AND_EMERGENCY_AVAILABLE:
            return "RIL_REG_DENIED_AND_EMERGENCY_AVAILABLE";
        case RIL_UNKNOWN_AND_EMERGENCY_AVAILABLE:
            return "RIL_UNKNOWN_AND_EMERGENCY_AVAILABLE";
    }
    return "NONE";
}

// RADIO_TECH_UNKNOWN has its own text, so NONE here means only that the value matched no case.
std::string getRatFromValue(RIL_RadioTechnology value) {
    switch (value) {
        case RADIO_TECH_UNKNOWN:
            return "RADIO_TECH_UNKNOWN";
        case RADIO_TECH_GPRS:
            return "RADIO_TECH_GPRS";
        case RADIO_TECH_EDGE:
            return "RADIO_TECH_EDGE";
        case RADIO_TECH_UMTS:
            return "RADIO_TECH_UMTS";
        case RADIO_TECH_IS95A:
            return "RADIO_TECH_IS95A";
        case RADIO_TECH_IS95B:
            return "RADIO_TECH_IS95B";
        case RADIO_TECH_1xRTT:
            return "RADIO_TECH_1xRTT";
        case RADIO_TECH_EVDO_0:
            return "RADIO_TECH_EVDO_0";
        case RADIO_TECH_EVDO_A:
            return "RADIO_TECH_EVDO_A";
        case RADIO_TECH_HSDPA:
            return "RADIO_TECH_HSDPA";
        case RADIO_TECH_HSUPA:
            return "RADIO_TECH_HSUPA";
        case RADIO_TECH_HSPA:
            return "RADIO_TECH_HSPA";
        case RADIO_TECH_EVDO_B:
            return "RADIO_TECH_EVDO_B";
        case RADIO_TECH_EHRPD:
            return "RADIO_TECH_EHRPD";
        case RADIO_TECH_LTE:
            return "RADIO_TECH_LTE";
        case RADIO_TECH_HSPAP:
            return "RADIO_TECH_HSPAP";
        case RADIO_TECH_GSM:
            return "RADIO_TECH_GSM";
        case RADIO_TECH_TD_SCDMA:
            return "RADIO_TECH_TD_SCDMA";
        case RADIO_TECH_IWLAN:
            return "RADIO_TECH_IWLAN";
        case RADIO_TECH_LTE_CA:
            return "RADIO_TECH_LTE_CA";
        case RADIO_TECH_5G:
            return "RADIO_TECH_5G";
        case RADIO_TECH_WIFI:
            return "RADIO_TECH_WIFI";
        case RADIO_TECH_ANY:
            return "RADIO_TECH_ANY";
        case RADIO_TECH_AUTO:
            return "RADIO_TECH_AUTO";
    }
    return "NONE";
}

// Unlike the other two, NONE here also covers known values: both RIL_CELL_INFO_TYPE_NONE and NR
// fall through to it.
std::string getTypeStringFromVal(RIL_CellInfoType value) {
    switch (value) {
        case RIL_CELL_INFO_TYPE_GSM:
            return "GSM";
        case RIL_CELL_INFO_TYPE_CDMA:
            return "CDMA";
        case RIL_CELL_INFO_TYPE_LTE:
            return "LTE";
        case RIL_CELL_INFO_TYPE_WCDMA:
            return "WCDMA";
        case RIL_CELL_INFO_TYPE_TD_SCDMA:
            return "TD_SCDMA";
        case RIL_CELL_INFO_TYPE_NONE:
        case RIL_CELL_INFO_TYPE_NR:  // NR cells are printed, but have no word here
            break;
    }
    return "NONE";
}

// The label and word are written with no line end; the RIL_CellInfo_v12 inserter adds it.
std::ostream& operator<<(std::ostream& os, RIL_TimeStampType value) {
    return os << "Time Stamp Type: " << timeStampTypeText(value);
}

// Same form as above: "Cell Connection Status: " followed by Primary, Secondary or Unknown.
std::ostream& operator<<(std::ostream& os, _RIL_CellConnectionStatus value) {
    return os << "Cell Connection Status: " << connectionStatusText(value);
}
