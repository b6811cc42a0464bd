#pragma once

// Flushes standard output and tells whether everything written to it got
// there: false once a write failed (a full disk, an output on /dev/full), so
// that lost output does not end as a success.
bool standardOutputWritten();

// The one line that says so on standard error.
void reportLostOutput();
