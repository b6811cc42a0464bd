#pragma once

#include <string>

#include "ril_types.h"
#include "set_fixed_text.h"

using testsupport::setFixedText;

// One record of each technology with distinct values in every field; the
// expected texts in the tests are written from these.
RIL_CellInfo_v12 gsmCell();
RIL_CellInfo_v12 cdmaCell();
RIL_CellInfo_v12 lteCell();
RIL_CellInfo_v12 wcdmaCell();
RIL_CellInfo_v12 tdscdmaCell();
RIL_CellInfo_v12 nrCell();

// A record whose union is filled with a recognisable byte, so that a printer
// that reads it for an unlisted type shows up.
RIL_CellInfo_v12 cellOfType(RIL_CellInfoType type);

// The identity of a record as the registration responses carry it.
RIL_CellIdentity_v16 identityOf(const RIL_CellInfo_v12& info);

std::string render(const RIL_CellInfo_v12& info);

std::string summary(const RIL_CellIdentity_v16& identity);
