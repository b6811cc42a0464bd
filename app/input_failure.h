#pragma once

// The one line on standard error for a read of standard input that failed
// (a directory given as input, an I/O error), naming the reason: such an end
// of the menus is no success.
void reportInputFailure(int error);
