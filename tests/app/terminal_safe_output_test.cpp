// A daemon that answers every request, and sends indications, with texts full
// of control bytes, backslashes, bidirectional controls, line separators and
// ill-formed UTF-8: nothing of them may reach the terminal raw. The only
// control bytes in the whole output are the line ends of the console's own
// lines, and every backslash begins a \xNN.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "child_process.h"
#include "hostile_text.h"
#include "tarvod_socket_dir.h"
#include "test_daemon.h"

namespace {

using nlohmann::json;
using testsupport::kControlText;

const json kIllFormed = {{"hex", testsupport::kIllFormedHex}};

json hostileNames() {
    return {{"alphaShort", kControlText}, {"alphaLong", kIllFormed}};
}

json hostilePlmn(json identity) {
    identity.update({{"mcc", {{"hex", "1B5B324A"}}},
                     {"mnc", "\r\n\t\x7F"},
                     {"registeredPlmnMcc", "\xC2\x85"},
                     {"registeredPlmnMnc", {{"hex", "FF313233"}}},
                     {"primaryPlmnMcc", {{"hex", "3132E4B8"}}},
                     {"primaryPlmnMnc", "\x1B]0;"},
                     {"operatorNames", hostileNames()}});
    return identity;
}

json hostileScenario() {
    const json gsm = hostilePlmn({{"lac", 1}});
    const json lte = hostilePlmn({{"ci", 2}});
    const json nr = hostilePlmn({{"nci", 3}});
    const json cdma = {{"networkId", 4}, {"operatorNames", hostileNames()}};
    return {
        {"voiceRegStatus",
         {{"response", {{"cellIdentity", {{"cellInfoType", 1}, {"cellIdentityGsm", gsm}}}}}}},
        {"dataRegStatus",
         {{"response", {{"cellIdentity", {{"cellInfoType", 2}, {"cellIdentityCdma", cdma}}}}}}},
        {"operatorName", {{"response", {kControlText, kIllFormed, "\x1B]0;T\x07"}}}},
        {"cellInfo",
         {{"response",
           {{{"cellInfoType", 3}, {"lte", {{"cellIdentityLte", lte}}}},
            {{"cellInfoType", 6}, {"nr", {{"cellIdentityNr", nr}}}},
            {{"cellInfoType", 2}, {"cdma", {{"cellIdentityCdma", cdma}}}}}}}},
        {"indications",
         {{{"type", "cellInfo"},
           {"records", {{{"cellInfoType", 1}, {"gsm", {{"cellIdentityGsm", gsm}}}}}}}}},
        {"simStatus",
         {{"response",
           {{"atr", kControlText},
            {"iccid", kIllFormed},
            {"num_applications", 1},
            {"applications", {{{"aid_ptr", kIllFormed}, {"app_label_ptr", kControlText}}}}}}}},
        {"imsi", {{"response", kControlText}}},
        {"simIo", {{"response", {{"sw1", 144}, {"simResponse", kIllFormed}}}}},
    };
}

bool isCapitalHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// The offset of the first byte that could drive a terminal or be misread: a
// control byte other than a line end, DEL, a C1 control, a byte of ill-formed
// UTF-8, a bidirectional control (U+061C, U+200E, U+200F, U+202A to U+202E,
// U+2066 to U+2069), a line or paragraph separator (U+2028, U+2029), or a
// backslash that does not begin \xNN (the console shows a daemon's backslash
// as \x5C, so any other is one that got through raw); npos when there is none.
// Written apart from the console's own escaping, so that a fault there cannot
// hide here.
std::size_t firstUnsafeByte(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\\') {
            if (i + 3 >= text.size() || text[i + 1] != 'x' || !isCapitalHexDigit(text[i + 2]) ||
                !isCapitalHexDigit(text[i + 3])) {
                return i;
            }
            i += 4;
            continue;
        }
        if (byte == '\n' || (byte >= 0x20 && byte < 0x7F)) {
            ++i;
            continue;
        }
        std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 0;
        if (byte > 0xF4 || length == 0 || i + length > text.size()) return i;
        uint32_t codePoint = byte & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return i;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        const uint32_t min = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (codePoint < min || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint <= 0x9F) {
            return i;
        }
        if (codePoint == 0x061C || codePoint == 0x200E || codePoint == 0x200F ||
            (codePoint >= 0x2028 && codePoint <= 0x202E) ||
            (codePoint >= 0x2066 && codePoint <= 0x2069)) {
            return i;
        }
        i += length;
    }
    return std::string::npos;
}

bool holdsAll(const std::string& output, std::initializer_list<const char*> texts) {
    for (const char* text : texts) {
        if (output.find(text) == std::string::npos) return false;
    }
    return true;
}

using TerminalSafeOutputTest = TarvodTest;

TEST_F(TerminalSafeOutputTest, NoDaemonTextDrivesTheTerminal) {
    riltest::TestDaemon daemon(TarvodSocketDir::socketPath(0), hostileScenario().dump());
    testsupport::ChildProcess console(RIL_CONSOLE, {});
    ASSERT_TRUE(console.waitFor("ril> "));

    console.write("1\n1\n2\n3\n4\n6\n5\n");
    ASSERT_TRUE(console.waitUntil([](const std::string& output) {
        return holdsAll(
            output, {"Got response for Voice Reg request: ", "Got response for Data Reg request: ",
                     "Got response for voice radio tech request: ",
                     "Got response for Operator Name request: ",
                     "information about serving/neighboring cells.",
                     "1 elements in the cell info array.\ncellInfoType: 1"});
    })) << console.output();
    console.write("q\nSimcard\ncard_services\n1\n2 A0\n3 B0 6F07 3F00 0 0 9 - - -\n");
    ASSERT_TRUE(console.waitUntil([](const std::string& output) {
        return holdsAll(output, {"cardStatusInfo.applications[cnt].pin2 ", "IMSI value ",
                                 "StatusWord1144Statusword20simresponse"});
    })) << console.output();
    console.closeInput();
    EXPECT_EQ(console.wait(), 0);

    const std::string output = console.output();
    const std::size_t unsafe = firstUnsafeByte(output);
    EXPECT_EQ(unsafe, std::string::npos)
        << "unsafe byte at " << unsafe
        << " after: " << output.substr(unsafe < 80 ? 0 : unsafe - 80, unsafe < 80 ? unsafe : 80);
    // Every text arrived, shown rather than dropped: the well-formed part of
    // the control text, and each kind of escape.
    for (const std::string& shown :
         {testsupport::kControlTextShown, testsupport::kIllFormedShown, std::string("\\x1B[2J"),
          std::string("\\x0D\\x0A\\x09\\x7F")}) {
        EXPECT_NE(output.find(shown), std::string::npos) << shown;
    }
    // No forged line: the word stands only inside a shown text.
    EXPECT_EQ(output.find("\nFORGED"), std::string::npos);
}

}  // namespace
