/*
 * Pins, byte for byte, the full text the cell-info inserters write for each technology, blank
 * lines at the end included. A parameterized golden test streams each sample record followed by
 * std::endl. A second test checks that std::cout output matches a string stream, and a third
 * checks that the inner inserters end without a newline. kCommonLines and kPlmnLines hold the text
 * shared by every record and by every identity that has PLMN fields.
 */
#include "cell_info_printers.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "console_capture.h"
#include "sample_cells.h"

namespace {

// The lines every record starts with, whatever its type. The values mirror blankCell's defaults:
// registered 1, modem time stamp 123456789, primary serving connection.
const std::string kCommonLines = R"(==== Cell Info ====
Registered: 1
Time Stamp Type: Modem
Time Stamp: 123456789
Cell Connection Status: Primary
)";

// The six PLMN lines from the sample's setPlmn values 310/260, 311/480 and 312/530, in print
// order. CDMA has no PLMN fields, so its golden text does not include them.
const std::string kPlmnLines = R"(MCC: 310
MNC: 260
Registered PLMN MCC: 311
Registered PLMN MNC: 480
Primary PLMN MCC: 312
Primary PLMN MNC: 530
)";

struct GoldenCase {
    const char* name;
    RIL_CellInfo_v12 (*record)();
    // The expectation includes the std::endl the test adds after the inserter's own text.
    std::string expected;  // as the cell-information response shows it
};

void PrintTo(const GoldenCase& test, std::ostream* os) {
    *os << test.name;
}

class CellInfoGolden : public testing::TestWithParam<GoldenCase> {};

// The response writes each record and then one more line end; what that gives
// (the last line and the empty lines after it) is part of the output format.
TEST_P(CellInfoGolden, RecordAsTheResponseShowsIt) {
    const RIL_CellInfo_v12 info = GetParam().record();
    std::ostringstream os;
    // The inserter must return the stream it was given so callers can chain further writes.
    std::ostream& returned = os << info;
    EXPECT_EQ(&returned, &os);
    // This extra line end stands in for the one the response adds; every expected string therefore
    // ends with one more newline than the inserter writes.
    returned << std::endl;
    EXPECT_EQ(os.str(), GetParam().expected);
}

// Same idea as in the summary test, but with -1 as the negative value; only the common lines are
// expected.
RIL_CellInfo_v12 noneCell() {
    return cellOfType(RIL_CELL_INFO_TYPE_NONE);
}
RIL_CellInfo_v12 typeSevenCell() {
    return cellOfType(static_cast<RIL_CellInfoType>(7));
}
RIL_CellInfo_v12 negativeTypeCell() {
    return cellOfType(static_cast<RIL_CellInfoType>(-1));
}

// LTE and WCDMA end with two empty lines and the others with one; that difference is part of the
// pinned format.
INSTANTIATE_TEST_SUITE_P(
    EachTechnology, CellInfoGolden,
    testing::Values(GoldenCase{"Gsm", gsmCell, kCommonLines + R"(=== GSM Cell Info ===
== GSM Cell Identity ==
)" + kPlmnLines + R"(LAC: 4660
CID: 20
ARFCN: 512
BSIC: 7
Operator Short Name: Velmor
Operator Long Name: Velmor Mobile
== GSM Signal Strength ==
Signal Strength: 25
Bit Error Rate: 3
Timing Advance: 1

)"},
                    GoldenCase{"Cdma", cdmaCell, kCommonLines + R"(=== CDMA Cell Info ===
== CDMA Cell Identity ==
Network ID: 11
System ID: 4139
Base Station ID: 907
Longitude: -438000
Latitude: 162000
Operator Short Name: Kestrel
Operator Long Name: Kestrel Wireless
== CDMA Signal Strength ==
RSSI (DBM): -75
Ec/Io: -90
== EVDO Signal Strength ==
RSSI (DBM): -80
Ec/Io: -95
SNR: 6

)"},
                    GoldenCase{"Lte", lteCell, kCommonLines + R"(=== LTE Cell Info ===
== LTE Cell Identity ==
)" + kPlmnLines + R"(Cell ID: 26887169
Physical Cell ID: 301
TAC: 12345
E-ARFCN: 5230
Bandwidth: 10000
Band: 13
Operator Short Name: Velmor
Operator Long Name: Velmor LTE
== LTE Signal Strength ==
Signal Strength: 31
RSRP: 95
RSRQ: 9
RSSNR: 120
CQI: 15
Timing Advance: 4


)"},
                    GoldenCase{"Wcdma", wcdmaCell, kCommonLines + R"(=== WCDMA Cell Info ===
== WCDMA Cell Identity ==
)" + kPlmnLines + R"(LAC: 8001
Cell ID: 1300001
PSC: 170
U-ARFCN: 4385
Operator Short Name: Velmor
Operator Long Name: Velmor 3G


)"},
                    GoldenCase{"Tdscdma", tdscdmaCell, kCommonLines + R"(=== TDSCDMA Cell Info ===
== TDSCDMA Cell Identity ==
)" + kPlmnLines + R"(LAC: 9002
Cell ID: 65535
CPID: 84
Operator Short Name: Velmor
Operator Long Name: Velmor TD
== TDSCDMA Signal Strength ==
RSCP: -88

)"},
                    GoldenCase{"Nr", nrCell, kCommonLines + R"(=== 5G NR Cell Info ===
== 5G NR Cell Identity ==
)" + kPlmnLines + R"(NR Cell ID: 68719476735
Physical Cell ID: 1007
TAC: 70000
NR-ARFCN: 632628
Bandwidth: 100000
Band: 78
Operator Short Name: Velmor
Operator Long Name: Velmor 5G
== 5G NR Signal Strength ==
SS-RSRP: -90
SS-RSRQ: -11
SS-SINR: 20
CSI-RSRP: -92
CSI-RSRQ: -12
CSI-SINR: 18

)"},
                    // Types without a member: the common lines only, whatever the union holds.
                    GoldenCase{"TypeNone", noneCell, kCommonLines + "\n"},
                    GoldenCase{"TypeSeven", typeSevenCell, kCommonLines + "\n"},
                    GoldenCase{"NegativeType", negativeTypeCell, kCommonLines + "\n"}),
    [](const testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

// The console prints the records to standard output; a string stream must get
// the very same text.
TEST(CellInfoPrinters, StandardOutputGetsTheSameTextAsAStringStream) {
    // Covers the six technology factories only; the type-only records are left to the golden test.
    // The cellInfoType in the message shows which record failed.
    for (auto record : {gsmCell, cdmaCell, lteCell, wcdmaCell, tdscdmaCell, nrCell}) {
        const RIL_CellInfo_v12 info = record();
        std::string printed;
        {
            // output() is read while the capture is still alive; the block then ends its lifetime
            // before the string stream is written.
            ConsoleCapture capture;
            std::cout << info << std::endl;
            printed = capture.output();
        }
        std::ostringstream os;
        os << info << std::endl;
        EXPECT_EQ(printed, os.str()) << "cellInfoType " << info.cellInfoType;
    }
}

// The inner inserters leave their last line open, so a caller can go on
// writing on it.
TEST(CellInfoPrinters, InnerInsertersLeaveTheirLastLineOpen) {
    const RIL_CellInfo_v12 cdma = cdmaCell();
    const RIL_CellInfo_v12 gsm = gsmCell();
    std::ostringstream os;
    // Each inner inserter's text is followed directly by '|', so a trailing newline from any of
    // them would show up before a bar.
    os << cdma.cdma.signalStrengthCdma << '|' << gsm.gsm.cellIdentityGsm.operatorNames << '|';
    // printPlmnInfo returns the stream, which lets '|' chain after it. The substr drops
    // kPlmnLines' final newline because the last PLMN line stays open.
    printPlmnInfo(os, gsm.gsm.cellIdentityGsm) << '|';
    EXPECT_EQ(os.str(),
              "== CDMA Signal Strength ==\nRSSI (DBM): -75\nEc/Io: -90|"
              "Operator Short Name: Velmor\nOperator Long Name: Velmor Mobile|" +
                  kPlmnLines.substr(0, kPlmnLines.size() - 1) + "|");
}

}  // namespace
