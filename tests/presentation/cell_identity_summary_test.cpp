/*
 * Checks the short identity summary for each cell type. Each case builds a sample record, turns it
 * into an identity with identityOf, and compares the summary() text with the expected string. NR,
 * type NONE, 7 and a negative type all produce only the "NONE" header line.
 */
#include "cell_identity_summary.h"

#include <gtest/gtest.h>

#include <string>

#include "sample_cells.h"

namespace {

// One parameter row: a name used for the test name and for printing, a factory that builds a fresh
// record on each run, and the exact text summary() must return.
struct SummaryCase {
    const char* name;
    RIL_CellInfo_v12 (*record)();
    std::string expected;
};

// gtest calls this to show a parameter in failure messages; printing only the name keeps the
// output short and avoids dumping the record's bytes.
void PrintTo(const SummaryCase& test, std::ostream* os) {
    *os << test.name;
}

class CellIdentitySummary : public testing::TestWithParam<SummaryCase> {};

TEST_P(CellIdentitySummary, PrintsTheHeaderAndTheSummaryLines) {
    EXPECT_EQ(summary(identityOf(GetParam().record())), GetParam().expected);
}

// These records have a type with no identity member; cellOfType fills the union with 'x' bytes, so
// the expected header-only text shows that none of those bytes are printed.
RIL_CellInfo_v12 typeNoneCell() {
    return cellOfType(RIL_CELL_INFO_TYPE_NONE);
}
RIL_CellInfo_v12 typeSevenCell() {
    // 7 and -5 fall outside the named cell info type values; both are cast from plain integers.
    return cellOfType(static_cast<RIL_CellInfoType>(7));
}
RIL_CellInfo_v12 negativeTypeCell() {
    return cellOfType(static_cast<RIL_CellInfoType>(-5));
}

// The lambda names each instance after its case, giving names like
// EachType/CellIdentitySummary.PrintsTheHeaderAndTheSummaryLines/Gsm.
INSTANTIATE_TEST_SUITE_P(
    EachType, CellIdentitySummary,
    testing::Values(SummaryCase{"Gsm", gsmCell, R"(Cell Identity for GSM
MCC: 310
MNC: 260
LAC: 4660
Operator Short: Velmor
Operator Long: Velmor Mobile
)"},
                    // systemId stands on the "Operator Id" line; latitude comes first.
                    SummaryCase{"Cdma", cdmaCell, R"(Cell Identity for CDMA
Network Id: 11
Operator Id: 4139
LAT: 162000
LONG: -438000
Base Station Id: 907
Operator Short: Kestrel
Operator Long: Kestrel Wireless
)"},
                    // The tracking area code stands on the "LAC" line.
                    SummaryCase{"Lte", lteCell, R"(Cell Identity for LTE
MCC: 310
MNC: 260
LAC: 12345
Bandwidth: 10000
Operator Short: Velmor
Operator Long: Velmor LTE
)"},
                    SummaryCase{"Wcdma", wcdmaCell, R"(Cell Identity for WCDMA
MCC: 310
MNC: 260
LAC: 8001
Operator Short: Velmor
Operator Long: Velmor 3G
)"},
                    SummaryCase{"Tdscdma", tdscdmaCell, R"(Cell Identity for TD_SCDMA
MCC: 310
MNC: 260
LAC: 9002
Operator Short: Velmor
Operator Long: Velmor TD
)"},
                    // No summary for these types: the header is the whole of it.
                    SummaryCase{"Nr", nrCell, "Cell Identity for NONE\n"},
                    SummaryCase{"TypeNone", typeNoneCell, "Cell Identity for NONE\n"},
                    SummaryCase{"TypeSeven", typeSevenCell, "Cell Identity for NONE\n"},
                    SummaryCase{"NegativeType", negativeTypeCell, "Cell Identity for NONE\n"}),
    [](const testing::TestParamInfo<SummaryCase>& info) { return std::string(info.param.name); });

}  // namespace
