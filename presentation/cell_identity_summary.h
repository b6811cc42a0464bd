#pragma once

#include <ostream>

#include "ril_types.h"

// Short summary of a serving cell's identity, as the registration responses
// show it: a header line naming the technology, then a few labelled lines.
// Every line is ended.

// Header line, then the summary of the member that cellInfoType selects.
// Types without a summary (none, NR, unknown values) get the header alone.
// The answers that end with it compose their whole text first, so it writes to
// the stream it is given.
void printCellInfo(std::ostream& os, RIL_CellIdentity_v16 identity);

void printCellIdentity(std::ostream& os, RIL_CellIdentityGsm_v12 identity);
void printCellIdentity(std::ostream& os, RIL_CellIdentityCdma identity);
void printCellIdentity(std::ostream& os, RIL_CellIdentityLte_v12 identity);
void printCellIdentity(std::ostream& os, RIL_CellIdentityWcdma_v12 identity);
void printCellIdentity(std::ostream& os, RIL_CellIdentityTdscdma identity);
