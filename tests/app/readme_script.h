#pragma once

// The README's piped example (open the phone menu, ask for the voice
// registration, leave both menus) against a daemon that holds its answer back,
// so that the answer comes after the script's last prompt.

#include <string>

#include "console_text.h"

namespace readme {

inline const std::string script = "1\n1\nq\nq\n";

inline const char* const delayedVoiceScenario = R"({"voiceRegStatus":
    {"delayMs": 300, "response": {"regState": 1, "rat": 14, "roamingIndicator": 0,
     "cellIdentity": {"cellInfoType": 0}}}})";

// What the console prints for the script, up to its last prompt.
inline const std::string transcript =
    "Connecting to RIL instance 0.\n" + consoletext::topMenu + "ril> " + consoletext::phoneMenu +
    "phone> getVoiceRegistration:1\nphone> " + consoletext::topMenu + "ril> ";

inline const std::string delayedVoiceAnswer =
    "Got response for Voice Reg request: 0\n"
    "VOICE REGISTRATION:\n"
    "Registration State: RIL_REG_HOME\n"
    "Radio Access Technology: RADIO_TECH_LTE\n"
    "Roaming Indicator: 0\n"
    "Cell Identity for NONE\n";

}  // namespace readme
