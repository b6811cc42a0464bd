#pragma once

// Every RIL record and enumeration that the console reads.
#include "ril_cell_identity.h"
#include "ril_cell_info.h"
#include "ril_enums.h"
#include "ril_registration.h"
#include "ril_signal_strength.h"
#include "ril_sim.h"
