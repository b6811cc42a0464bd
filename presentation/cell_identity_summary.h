#pragma once

#include "ril_types.h"

// Short summary of a serving cell's identity, as the registration responses
// show it: a header line naming the technology, then a few labelled lines.
// Everything goes to std::cout and every line is ended.

// Header line, then the summary of the member that cellInfoType selects.
// Types without a summary (none, NR, unknown values) get the header alone.
void printCellInfo(RIL_CellIdentity_v16 identity);

void printCellIdentity(RIL_CellIdentityGsm_v12 identity);
void printCellIdentity(RIL_CellIdentityCdma identity);
void printCellIdentity(RIL_CellIdentityLte_v12 identity);
void printCellIdentity(RIL_CellIdentityWcdma_v12 identity);
void printCellIdentity(RIL_CellIdentityTdscdma identity);
