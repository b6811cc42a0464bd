#pragma once

#include <ostream>
#include <string>

#include "ril_types.h"

// Texts for the RIL enumerations. The daemon may deliver any 32-bit value, so
// every value has a text: unlisted ones give "NONE" (or "Unknown" for the two
// inserters).

std::string getRegistrationStateFromValue(RIL_RegState value);
std::string getRatFromValue(RIL_RadioTechnology value);

// "GSM", "CDMA", "LTE", "WCDMA" or "TD_SCDMA"; "NONE" otherwise, NR included.
std::string getTypeStringFromVal(RIL_CellInfoType value);

// Write "Time Stamp Type: <text>" with no line end; the caller ends the line.
std::ostream& operator<<(std::ostream& os, RIL_TimeStampType value);

// Write "Cell Connection Status: <text>" with no line end; the caller ends the line.
std::ostream& operator<<(std::ostream& os, _RIL_CellConnectionStatus value);
