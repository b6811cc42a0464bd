// How single field values are written, by the full record printer and by the
// identity summary. Each case changes one field of a sample record and checks
// that exactly one line of each output changes, and to what; outputs that do
// not show the field must not change at all.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sample_cells.h"

namespace {

struct ValueCase {
    const char* name;
    RIL_CellInfo_v12 (*record)();
    void (*change)(RIL_CellInfo_v12&);
    std::optional<std::string> recordLine;   // nullopt: the record text is unchanged
    std::optional<std::string> summaryLine;  // nullopt: the summary is unchanged
};

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    for (std::string::size_type end; (end = text.find('\n', start)) != std::string::npos;
         start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

testing::AssertionResult changedLineIs(const std::string& before, const std::string& after,
                                       const std::optional<std::string>& expected) {
    if (!expected) {
        if (before == after) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "expected no change, got:\n" << after;
    }
    const std::vector<std::string> old = splitLines(before);
    const std::vector<std::string> now = splitLines(after);
    if (old.size() != now.size()) {
        return testing::AssertionFailure()
               << "line count " << old.size() << " became " << now.size() << ":\n"
               << after;
    }
    std::vector<std::string> changed;
    for (std::size_t i = 0; i < old.size(); ++i) {
        if (old[i] != now[i]) changed.push_back(now[i]);
    }
    if (changed.size() == 1 && changed[0] == *expected) return testing::AssertionSuccess();
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << "expected the one changed line [" << *expected << "], changed lines:";
    for (const std::string& line : changed) failure << "\n[" << line << "]";
    return failure;
}

const std::string kShort512(512, 'S');
const std::string kLong512(512, 'L');

const ValueCase kCases[] = {
    {"bsic 0", gsmCell, [](RIL_CellInfo_v12& c) { c.gsm.cellIdentityGsm.bsic = 0; }, "BSIC: 0",
     std::nullopt},
    {"bsic 63", gsmCell, [](RIL_CellInfo_v12& c) { c.gsm.cellIdentityGsm.bsic = 63; }, "BSIC: 63",
     std::nullopt},
    {"bsic 255", gsmCell, [](RIL_CellInfo_v12& c) { c.gsm.cellIdentityGsm.bsic = 255; },
     "BSIC: 255", std::nullopt},

    {"mcc of three digits", gsmCell,
     [](RIL_CellInfo_v12& c) { setFixedText(c.gsm.cellIdentityGsm.mcc, "123"); }, "MCC: 123",
     "MCC: 123"},
    {"mcc of four characters without a NUL, mnc follows", gsmCell,
     [](RIL_CellInfo_v12& c) { setFixedText(c.gsm.cellIdentityGsm.mcc, "1234"); }, "MCC: 1234",
     "MCC: 1234"},
    {"empty mcc", wcdmaCell,
     [](RIL_CellInfo_v12& c) { setFixedText(c.wcdma.cellIdentityWcdma.mcc, ""); },
     "MCC: ", "MCC: "},
    {"mnc ends at its first NUL", tdscdmaCell,
     [](RIL_CellInfo_v12& c) {
         setFixedText(c.tdscdma.cellIdentityTdscdma.mnc, std::string("12\0"
                                                                     "4",
                                                                     4));
     },
     "MNC: 12", "MNC: 12"},
    {"last PLMN field full, nci follows", nrCell,
     [](RIL_CellInfo_v12& c) { setFixedText(c.nr.cellIdentityNr.primaryPlmnMnc, "9999"); },
     "Primary PLMN MNC: 9999", std::nullopt},
    {"registered PLMN MCC full", lteCell,
     [](RIL_CellInfo_v12& c) { setFixedText(c.lte.cellIdentityLte.registeredPlmnMcc, "4567"); },
     "Registered PLMN MCC: 4567", std::nullopt},

    {"empty short name", gsmCell,
     [](RIL_CellInfo_v12& c) { setFixedText(c.gsm.cellIdentityGsm.operatorNames.alphaShort, ""); },
     "Operator Short Name: ", "Operator Short: "},
    {"short name of 512 characters, long name follows", gsmCell,
     [](RIL_CellInfo_v12& c) {
         setFixedText(c.gsm.cellIdentityGsm.operatorNames.alphaShort, kShort512);
     },
     "Operator Short Name: " + kShort512, "Operator Short: " + kShort512},
    {"long name of 512 characters, bandwidth follows", lteCell,
     [](RIL_CellInfo_v12& c) {
         setFixedText(c.lte.cellIdentityLte.operatorNames.alphaLong, kLong512);
     },
     "Operator Long Name: " + kLong512, "Operator Long: " + kLong512},
    {"long name of 512 characters, signal follows", cdmaCell,
     [](RIL_CellInfo_v12& c) {
         setFixedText(c.cdma.cellIdentityCdma.operatorNames.alphaLong, kLong512);
     },
     "Operator Long Name: " + kLong512, "Operator Long: " + kLong512},

    {"nci with all bits set", nrCell,
     [](RIL_CellInfo_v12& c) { c.nr.cellIdentityNr.nci = UINT64_MAX; },
     "NR Cell ID: 18446744073709551615", std::nullopt},
    {"NR pci with all bits set", nrCell,
     [](RIL_CellInfo_v12& c) { c.nr.cellIdentityNr.pci = UINT32_MAX; },
     "Physical Cell ID: 4294967295", std::nullopt},
    {"timeStamp above the signed range", gsmCell,
     [](RIL_CellInfo_v12& c) { c.timeStamp = 9223372036854775809ULL; },
     "Time Stamp: 9223372036854775809", std::nullopt},
    {"registered 5", lteCell, [](RIL_CellInfo_v12& c) { c.registered = 5; }, "Registered: 5",
     std::nullopt},

    {"lac -1", gsmCell, [](RIL_CellInfo_v12& c) { c.gsm.cellIdentityGsm.lac = -1; }, "LAC: -1",
     "LAC: -1"},
    {"tac 2147483647", lteCell, [](RIL_CellInfo_v12& c) { c.lte.cellIdentityLte.tac = INT32_MAX; },
     "TAC: 2147483647", "LAC: 2147483647"},
    {"networkId -1", cdmaCell, [](RIL_CellInfo_v12& c) { c.cdma.cellIdentityCdma.networkId = -1; },
     "Network ID: -1", "Network Id: -1"},
    {"systemId at the bottom of the range", cdmaCell,
     [](RIL_CellInfo_v12& c) { c.cdma.cellIdentityCdma.systemId = INT32_MIN; },
     "System ID: -2147483648", "Operator Id: -2147483648"},
    {"EVDO ecio -1", cdmaCell, [](RIL_CellInfo_v12& c) { c.cdma.signalStrengthEvdo.ecio = -1; },
     "Ec/Io: -1", std::nullopt},
};

TEST(FieldValues, EachValueChangesExactlyItsOwnLine) {
    for (const ValueCase& test : kCases) {
        SCOPED_TRACE(test.name);
        const RIL_CellInfo_v12 before = test.record();
        RIL_CellInfo_v12 after = before;
        test.change(after);
        EXPECT_TRUE(changedLineIs(render(before), render(after), test.recordLine));
        EXPECT_TRUE(changedLineIs(summary(identityOf(before)), summary(identityOf(after)),
                                  test.summaryLine));
    }
}

}  // namespace
