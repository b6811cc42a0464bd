#pragma once

// The fatal signals end the console with status 1 and no message.
void setupSignal();
void signalHandler(int);
