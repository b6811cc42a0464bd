#pragma once

#include "ril_types.h"

// The session error callback's notice: "Error detected in session. Error: "
// and the status, printed whole with no line end, but flushed, so that it
// shows as soon as the session fails rather than with the next thing the
// console writes.
void printSessionErrorNotice(Status status);
