/*
 * Checks the text for each registration state, radio technology and cell info type value, and the
 * text that two stream inserters write for time stamp types and connection statuses. Each table
 * lists named values and some values outside them, such as gaps, one past the end and negatives.
 * Those outside values give "NONE" or, for the inserters, "Unknown".
 */
#include "ril_enum_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The value is a raw int32 that is cast to the enum under test, so a table can hold values with no
// enumerator.
struct TextCase {
    int32_t value;
    std::string text;
};

// Every listed value, the gaps between them, -1 and one above the last.
const std::vector<TextCase> kRegStates = {
    {0, "RIL_NOT_REG_AND_NOT_SEARCHING"},
    {1, "RIL_REG_HOME"},
    {2, "RIL_NOT_REG_AND_SEARCHING"},
    {3, "RIL_REG_DENIED"},
    {4, "RIL_UNKNOWN"},
    {5, "RIL_REG_ROAMING"},
    {6, "NONE"},
    {9, "NONE"},
    {10, "RIL_NOT_REG_AND_EMERGENCY_AVAILABLE_AND_NOT_SEARCHING"},
    {11, "NONE"},
    {12, "RIL_NOT_REG_AND_EMERGENCY_AVAILABLE_AND_SEARCHING"},
    {13, "RIL_REG_DENIED_AND_EMERGENCY_AVAILABLE"},
    {14, "RIL_UNKNOWN_AND_EMERGENCY_AVAILABLE"},
    {15, "NONE"},
    {-1, "NONE"},
    {INT32_MIN, "NONE"},
};

// Values 0 to 23 each have their own name; 24, -1 and INT32_MAX fall outside and give NONE.
const std::vector<TextCase> kRadioTechnologies = {
    {0, "RADIO_TECH_UNKNOWN"},
    {1, "RADIO_TECH_GPRS"},
    {2, "RADIO_TECH_EDGE"},
    {3, "RADIO_TECH_UMTS"},
    {4, "RADIO_TECH_IS95A"},
    {5, "RADIO_TECH_IS95B"},
    {6, "RADIO_TECH_1xRTT"},
    {7, "RADIO_TECH_EVDO_0"},
    {8, "RADIO_TECH_EVDO_A"},
    {9, "RADIO_TECH_HSDPA"},
    {10, "RADIO_TECH_HSUPA"},
    {11, "RADIO_TECH_HSPA"},
    {12, "RADIO_TECH_EVDO_B"},
    {13, "RADIO_TECH_EHRPD"},
    {14, "RADIO_TECH_LTE"},
    {15, "RADIO_TECH_HSPAP"},
    {16, "RADIO_TECH_GSM"},
    {17, "RADIO_TECH_TD_SCDMA"},
    {18, "RADIO_TECH_IWLAN"},
    {19, "RADIO_TECH_LTE_CA"},
    {20, "RADIO_TECH_5G"},
    {21, "RADIO_TECH_WIFI"},
    {22, "RADIO_TECH_ANY"},
    {23, "RADIO_TECH_AUTO"},
    {24, "NONE"},
    {-1, "NONE"},
    {INT32_MAX, "NONE"},
};

// Both 6 and the out-of-range 7 and -1 give NONE, so this text cannot tell NR from an invalid
// type.
const std::vector<TextCase> kCellInfoTypes = {
    {0, "NONE"},  {1, "GSM"},      {2, "CDMA"}, {3, "LTE"},
    {4, "WCDMA"}, {5, "TD_SCDMA"}, {6, "NONE"},  // NR has no word of its own
    {7, "NONE"},  {-1, "NONE"},
};

// The inserters write the label and the text and leave the line open.
const std::vector<TextCase> kTimeStampTypes = {
    {0, "Time Stamp Type: Unknown"},  {1, "Time Stamp Type: Antenna"},
    {2, "Time Stamp Type: Modem"},    {3, "Time Stamp Type: OEM RIL"},
    {4, "Time Stamp Type: Java RIL"}, {5, "Time Stamp Type: Unknown"},
    {-1, "Time Stamp Type: Unknown"},
};

const std::vector<TextCase> kConnectionStatuses = {
    {0, "Cell Connection Status: Unknown"},   {1, "Cell Connection Status: Primary"},
    {2, "Cell Connection Status: Secondary"}, {3, "Cell Connection Status: Unknown"},
    {-1, "Cell Connection Status: Unknown"},
};

// Integers are cast straight to RIL_RegState, including 15 and INT32_MIN, to check the fallback
// for values the function does not list.
TEST(EnumText, RegistrationState) {
    for (const TextCase& c : kRegStates) {
        EXPECT_EQ(getRegistrationStateFromValue(static_cast<RIL_RegState>(c.value)), c.text)
            << "value " << c.value;
    }
}

TEST(EnumText, RadioTechnology) {
    for (const TextCase& c : kRadioTechnologies) {
        EXPECT_EQ(getRatFromValue(static_cast<RIL_RadioTechnology>(c.value)), c.text)
            << "value " << c.value;
    }
}

TEST(EnumText, CellInfoType) {
    for (const TextCase& c : kCellInfoTypes) {
        EXPECT_EQ(getTypeStringFromVal(static_cast<RIL_CellInfoType>(c.value)), c.text)
            << "value " << c.value;
    }
}

// Shared by both inserters. The returned reference must be the stream passed in, and the text is
// compared with no trailing newline because the inserter leaves its line open.
template <typename Enum>
void expectInsertedText(const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases) {
        std::ostringstream os;
        std::ostream& returned = os << static_cast<Enum>(c.value);
        EXPECT_EQ(&returned, &os);
        EXPECT_EQ(os.str(), c.text) << "value " << c.value;
    }
}

TEST(EnumText, TimeStampTypeInserter) {
    expectInsertedText<RIL_TimeStampType>(kTimeStampTypes);
}

TEST(EnumText, ConnectionStatusInserter) {
    // The tested type is _RIL_CellConnectionStatus, the enum tag itself; -1 and 3 give Unknown
    // like 0 does.
    expectInsertedText<_RIL_CellConnectionStatus>(kConnectionStatuses);
}

}  // namespace
