// How single field values are written, by the full record printer and by the
// identity summary. Each case changes one field of a sample record and checks
// that exactly one line of each output changes, and to what; outputs that do
// not show the field must not change at all.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hostile_text.h"
#include "sample_cells.h"

namespace {

// One change to check: the factory for the starting record, a function that edits one field, and
// the line expected to differ in the full record text and in the summary.
struct ValueCase {
    const char* name;
    RIL_CellInfo_v12 (*record)();
    void (*change)(RIL_CellInfo_v12&);
    std::optional<std::string> recordLine;   // nullopt: the record text is unchanged
    std::optional<std::string> summaryLine;  // nullopt: the summary is unchanged
};

// Splits on '\n' and keeps empty pieces: "a\nb\n" gives {"a", "b", ""}. A trailing newline
// therefore counts as a final empty line, and line counts compare exactly.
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

// Passes when expected is nullopt and the two texts are identical. Otherwise it passes only when
// both texts have the same number of lines and exactly one line differs, with its new text equal
// to expected.
testing::AssertionResult changedLineIs(const std::string& before, const std::string& after,
                                       const std::optional<std::string>& expected) {
    if (!expected) {
        if (before == after) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "expected no change, got:\n" << after;
    }
    const std::vector<std::string> old = splitLines(before);
    const std::vector<std::string> now = splitLines(after);
    // An unescaped line break inside a value would add a line, and the case would fail here before
    // any line is compared.
    if (old.size() != now.size()) {
        return testing::AssertionFailure()
               << "line count " << old.size() << " became " << now.size() << ":\n"
               << after;
    }
    // Collects the new text of every differing line, so a failure lists all of them and not only
    // the first.
    std::vector<std::string> changed;
    for (std::size_t i = 0; i < old.size(); ++i) {
        if (old[i] != now[i]) changed.push_back(now[i]);
    }
    // A change that leaves every line equal also fails, because changed is then empty.
    if (changed.size() == 1 && changed[0] == *expected) return testing::AssertionSuccess();
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << "expected the one changed line [" << *expected << "], changed lines:";
    for (const std::string& line : changed) failure << "\n[" << line << "]";
    return failure;
}

// Per the comment below, 512 characters fill a name array with no NUL, so the printer has to stop
// at the array's end; the single expected changed line checks that the next field's text is not
// joined to it.
const std::string kShort512(512, 'S');
const std::string kLong512(512, 'L');

// Every kind of byte that would drive a terminal if written raw, and a lone
// 0xFF, and how they are shown.
const std::string kHostile = testsupport::kControlText + "\xFF";
// Each byte of the control text becomes its shown form, and 0xFF becomes the four characters \xFF.
const std::string kHostileShown = testsupport::kControlTextShown + "\\xFF";
// A full 512-byte name without a NUL whose last character is cut.
const std::string kCutAtEnd512 = std::string(509, 'N') + "\xF0\x9F\x98";
// The three trailing bytes begin a multi-byte UTF-8 sequence that the array's end cuts off; 509 +
// 3 = 512 bytes, and each of the three is shown as \xNN.
const std::string kCutAtEnd512Shown = std::string(509, 'N') + "\\xF0\\x9F\\x98";

// The groups are byte-wide numbers, text arrays at their limits, escaping in each technology's
// text fields, and integer extremes. Fields the summary does not show have summaryLine nullopt:
// bsic, registered and primary PLMN, time stamp, registered, EVDO, and every NR field, since the
// NR summary is the header alone.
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
         // The length-4 string constructor keeps the embedded NUL, so the array holds '1', '2',
         // NUL, '4'. The printer stops at the NUL, which gives "MNC: 12" and hides the '4'.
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
         // The short name fills its array; the long name's line must stay unchanged, so no
         // alphaLong bytes may be read into the short line.
         setFixedText(c.gsm.cellIdentityGsm.operatorNames.alphaShort, kShort512);
     },
     "Operator Short Name: " + kShort512, "Operator Short: " + kShort512},
    {"long name of 512 characters, bandwidth follows", lteCell,
     [](RIL_CellInfo_v12& c) {
         // Per the case name, LTE's bandwidth follows the long name; the expected line is the name
         // alone, with nothing from the next field appended.
         setFixedText(c.lte.cellIdentityLte.operatorNames.alphaLong, kLong512);
     },
     "Operator Long Name: " + kLong512, "Operator Long: " + kLong512},
    {"long name of 512 characters, signal follows", cdmaCell,
     [](RIL_CellInfo_v12& c) {
         // Per the case name, CDMA's signal data follows the name array; the same one-line rule
         // holds.
         setFixedText(c.cdma.cellIdentityCdma.operatorNames.alphaLong, kLong512);
     },
     "Operator Long Name: " + kLong512, "Operator Long: " + kLong512},

    // Control bytes, DEL, C1 controls, backslashes, bidirectional controls,
    // line separators and ill-formed UTF-8 in any text field are shown as \xNN
    // on the field's own line; other well-formed text is kept.
    {"GSM mcc holding ESC [2J", gsmCell,
     [](RIL_CellInfo_v12& c) { setFixedText(c.gsm.cellIdentityGsm.mcc, "\x1B[2J"); },
     "MCC: \\x1B[2J", "MCC: \\x1B[2J"},
    {"GSM mnc holding CR, LF, TAB and DEL", gsmCell,
     [](RIL_CellInfo_v12& c) { setFixedText(c.gsm.cellIdentityGsm.mnc, "\r\n\t\x7F"); },
     "MNC: \\x0D\\x0A\\x09\\x7F", "MNC: \\x0D\\x0A\\x09\\x7F"},
    {"GSM mnc filled by a right-to-left override and a digit", gsmCell,
     [](RIL_CellInfo_v12& c) { setFixedText(c.gsm.cellIdentityGsm.mnc, "\u202E1"); },
     "MNC: \\xE2\\x80\\xAE1", "MNC: \\xE2\\x80\\xAE1"},
    {"GSM registered PLMN MCC holding U+0085 and a lone 0xFF", gsmCell,
     [](RIL_CellInfo_v12& c) {
         // The literal is split so that "1" is not taken into the \xFF hex escape, which would
         // otherwise swallow it. The array gets three bytes and then the digit.
         setFixedText(c.gsm.cellIdentityGsm.registeredPlmnMcc,
                      "\xC2\x85\xFF"
                      "1");
     },
     "Registered PLMN MCC: \\xC2\\x85\\xFF1", std::nullopt},
    {"GSM registered PLMN MNC cut at the end of its array", gsmCell,
     [](RIL_CellInfo_v12& c) {
         // After "12" come two bytes that start a three-byte UTF-8 sequence and end at the array's
         // end; being ill-formed, each is escaped.
         setFixedText(c.gsm.cellIdentityGsm.registeredPlmnMnc, "12\xE4\xB8");
     },
     "Registered PLMN MNC: 12\\xE4\\xB8", std::nullopt},
    {"GSM primary PLMN MCC filled by one emoji", gsmCell,
     [](RIL_CellInfo_v12& c) { setFixedText(c.gsm.cellIdentityGsm.primaryPlmnMcc, "😀"); },
     "Primary PLMN MCC: 😀", std::nullopt},
    {"GSM primary PLMN MNC holding BEL", gsmCell,
     [](RIL_CellInfo_v12& c) { setFixedText(c.gsm.cellIdentityGsm.primaryPlmnMnc, "\x07é1"); },
     "Primary PLMN MNC: \\x07é1", std::nullopt},
    {"GSM short name", gsmCell,
     [](RIL_CellInfo_v12& c) {
         // kHostile goes into name fields across all five technologies, so each printer's name
         // path is checked for escaping.
         setFixedText(c.gsm.cellIdentityGsm.operatorNames.alphaShort, kHostile);
     },
     "Operator Short Name: " + kHostileShown, "Operator Short: " + kHostileShown},
    {"GSM long name cut at the end of its array", gsmCell,
     [](RIL_CellInfo_v12& c) {
         setFixedText(c.gsm.cellIdentityGsm.operatorNames.alphaLong, kCutAtEnd512);
     },
     "Operator Long Name: " + kCutAtEnd512Shown, "Operator Long: " + kCutAtEnd512Shown},
    {"CDMA short name", cdmaCell,
     [](RIL_CellInfo_v12& c) {
         setFixedText(c.cdma.cellIdentityCdma.operatorNames.alphaShort, kHostile);
     },
     "Operator Short Name: " + kHostileShown, "Operator Short: " + kHostileShown},
    {"CDMA long name cut at the end of its array", cdmaCell,
     [](RIL_CellInfo_v12& c) {
         setFixedText(c.cdma.cellIdentityCdma.operatorNames.alphaLong, kCutAtEnd512);
     },
     "Operator Long Name: " + kCutAtEnd512Shown, "Operator Long: " + kCutAtEnd512Shown},
    {"LTE mcc cut at the end of its array", lteCell,
     [](RIL_CellInfo_v12& c) { setFixedText(c.lte.cellIdentityLte.mcc, "12\xE4\xB8"); },
     "MCC: 12\\xE4\\xB8", "MCC: 12\\xE4\\xB8"},
    {"LTE mnc filled by one emoji", lteCell,
     [](RIL_CellInfo_v12& c) { setFixedText(c.lte.cellIdentityLte.mnc, "😀"); }, "MNC: 😀", "MNC: 😀"},
    {"LTE short name cut at the end of its array", lteCell,
     [](RIL_CellInfo_v12& c) {
         setFixedText(c.lte.cellIdentityLte.operatorNames.alphaShort, kCutAtEnd512);
     },
     "Operator Short Name: " + kCutAtEnd512Shown, "Operator Short: " + kCutAtEnd512Shown},
    {"LTE long name", lteCell,
     [](RIL_CellInfo_v12& c) {
         setFixedText(c.lte.cellIdentityLte.operatorNames.alphaLong, kHostile);
     },
     "Operator Long Name: " + kHostileShown, "Operator Long: " + kHostileShown},
    {"WCDMA mcc holding a CJK character and ESC", wcdmaCell,
     [](RIL_CellInfo_v12& c) { setFixedText(c.wcdma.cellIdentityWcdma.mcc, "中\x1B"); },
     "MCC: 中\\x1B", "MCC: 中\\x1B"},
    {"WCDMA mnc holding ESC [2J", wcdmaCell,
     [](RIL_CellInfo_v12& c) { setFixedText(c.wcdma.cellIdentityWcdma.mnc, "\x1B[2J"); },
     "MNC: \\x1B[2J", "MNC: \\x1B[2J"},
    {"WCDMA primary PLMN MNC holding CR, LF, TAB and DEL", wcdmaCell,
     [](RIL_CellInfo_v12& c) {
         setFixedText(c.wcdma.cellIdentityWcdma.primaryPlmnMnc, "\r\n\t\x7F");
     },
     "Primary PLMN MNC: \\x0D\\x0A\\x09\\x7F", std::nullopt},
    {"WCDMA short name", wcdmaCell,
     [](RIL_CellInfo_v12& c) {
         setFixedText(c.wcdma.cellIdentityWcdma.operatorNames.alphaShort, kHostile);
     },
     "Operator Short Name: " + kHostileShown, "Operator Short: " + kHostileShown},
    {"TD-SCDMA mcc holding BEL", tdscdmaCell,
     [](RIL_CellInfo_v12& c) { setFixedText(c.tdscdma.cellIdentityTdscdma.mcc, "\x07é1"); },
     "MCC: \\x07é1", "MCC: \\x07é1"},
    {"TD-SCDMA mnc holding U+0085 and a lone 0xFF", tdscdmaCell,
     [](RIL_CellInfo_v12& c) {
         // Split for the same reason as the GSM case above, so the digit stays a separate
         // character.
         setFixedText(c.tdscdma.cellIdentityTdscdma.mnc,
                      "\xC2\x85\xFF"
                      "1");
     },
     "MNC: \\xC2\\x85\\xFF1", "MNC: \\xC2\\x85\\xFF1"},
    {"TD-SCDMA registered PLMN MCC holding ESC [2J", tdscdmaCell,
     [](RIL_CellInfo_v12& c) {
         setFixedText(c.tdscdma.cellIdentityTdscdma.registeredPlmnMcc, "\x1B[2J");
     },
     "Registered PLMN MCC: \\x1B[2J", std::nullopt},
    {"TD-SCDMA long name", tdscdmaCell,
     [](RIL_CellInfo_v12& c) {
         setFixedText(c.tdscdma.cellIdentityTdscdma.operatorNames.alphaLong, kHostile);
     },
     "Operator Long Name: " + kHostileShown, "Operator Long: " + kHostileShown},
    {"NR mcc holding ESC [2J", nrCell,
     [](RIL_CellInfo_v12& c) { setFixedText(c.nr.cellIdentityNr.mcc, "\x1B[2J"); }, "MCC: \\x1B[2J",
     std::nullopt},
    {"NR mnc cut at the end of its array", nrCell,
     [](RIL_CellInfo_v12& c) { setFixedText(c.nr.cellIdentityNr.mnc, "12\xE4\xB8"); },
     "MNC: 12\\xE4\\xB8", std::nullopt},
    {"NR registered PLMN MNC filled by one emoji", nrCell,
     [](RIL_CellInfo_v12& c) { setFixedText(c.nr.cellIdentityNr.registeredPlmnMnc, "😀"); },
     "Registered PLMN MNC: 😀", std::nullopt},
    {"NR primary PLMN MCC holding CR, LF, TAB and DEL", nrCell,
     [](RIL_CellInfo_v12& c) { setFixedText(c.nr.cellIdentityNr.primaryPlmnMcc, "\r\n\t\x7F"); },
     "Primary PLMN MCC: \\x0D\\x0A\\x09\\x7F", std::nullopt},
    {"NR short name", nrCell,
     [](RIL_CellInfo_v12& c) {
         // NR names change only the record text; the NR summary is the header alone and does not
         // move.
         setFixedText(c.nr.cellIdentityNr.operatorNames.alphaShort, kHostile);
     },
     "Operator Short Name: " + kHostileShown, std::nullopt},
    {"NR long name cut at the end of its array", nrCell,
     [](RIL_CellInfo_v12& c) {
         setFixedText(c.nr.cellIdentityNr.operatorNames.alphaLong, kCutAtEnd512);
     },
     "Operator Long Name: " + kCutAtEnd512Shown, std::nullopt},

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

// Each case edits a copy of a freshly built record, so no case sees another's change. SCOPED_TRACE
// adds the case name to any failure.
TEST(FieldValues, EachValueChangesExactlyItsOwnLine) {
    for (const ValueCase& test : kCases) {
        SCOPED_TRACE(test.name);
        const RIL_CellInfo_v12 before = test.record();
        RIL_CellInfo_v12 after = before;
        test.change(after);
        // identityOf fills unused bytes the same way on every call, so only the edited field can
        // make the before and after summaries differ.
        EXPECT_TRUE(changedLineIs(render(before), render(after), test.recordLine));
        EXPECT_TRUE(changedLineIs(summary(identityOf(before)), summary(identityOf(after)),
                                  test.summaryLine));
    }
}

}  // namespace
