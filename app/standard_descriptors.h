#pragma once

// A service manager, cron or a careless script may start the console with
// standard input, output or error closed. The first descriptor opened after
// that (the daemon's socket) would then take its number, and the console
// would read its commands from the daemon or write its output to it. This
// opens /dev/null on each of descriptors 0, 1 and 2 that is closed; call it
// before anything else is opened. False when one could not be opened; that
// is then said in one line on standard error, if standard error is open.
// nullDevice stands in for /dev/null in tests.
bool openClosedStandardDescriptors(const char* nullDevice = "/dev/null");
