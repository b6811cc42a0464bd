// The wire decoder alone: one cell-information indication of N records of all
// six technologies, decoded again and again into the same list, as the
// session's reader does. The counter "per_record" is the time of one record.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "ril_wire_messages.h"
#include "set_fixed_text.h"

namespace {

using namespace rilwire;
using testsupport::setFixedText;

// Fills the PLMN and operator names of any identity type; even i gets the three-character mcc
// "310", odd i the four-character "3101", so the texts alternate in length.
template <class Identity>
void fillPlmn(Identity& id, size_t i) {
    setFixedText(id.mcc, i % 2 == 0 ? "310" : "3101");
    setFixedText(id.mnc, "260");
    setFixedText(id.operatorNames.alphaShort, "TestNet");
    setFixedText(id.operatorNames.alphaLong, "Test Network");
}

// Builds record i: the type cycles 1 to 6 with i (i = 7 gives type 2), only record 0 is
// registered, and timestamps rise from 1000000.
CellInfoEntry record(size_t i) {
    CellInfoEntry e;
    // Zeroes the whole info so that every field not set below is zero and each payload built from
    // the same count is identical.
    std::memset(&e.info, 0, sizeof e.info);
    auto type = static_cast<RIL_CellInfoType>(i % 6 + 1);
    e.info.cellInfoType = type;
    e.info.registered = i == 0;
    e.info.timeStamp = 1000000 + i;
    e.member = memberForType(type);
    auto n = static_cast<int32_t>(i);
    // Fills whichever member memberForType returned; any value other than 1 to 5 falls to the NR
    // branch.
    switch (e.member) {
        case 1:
            fillPlmn(e.info.gsm.cellIdentityGsm, i);
            e.info.gsm.cellIdentityGsm.cid = n;
            e.info.gsm.signalStrengthGsm.signalStrength = 20;
            break;
        case 2:
            e.info.cdma.cellIdentityCdma.networkId = n;
            setFixedText(e.info.cdma.cellIdentityCdma.operatorNames.alphaLong, "Test Network");
            e.info.cdma.signalStrengthCdma.dbm = 75;
            break;
        case 3:
            fillPlmn(e.info.lte.cellIdentityLte, i);
            e.info.lte.cellIdentityLte.ci = n;
            e.info.lte.signalStrengthLte.rsrp = 95;
            break;
        case 4:
            fillPlmn(e.info.wcdma.cellIdentityWcdma, i);
            e.info.wcdma.cellIdentityWcdma.cid = n;
            break;
        case 5:
            fillPlmn(e.info.tdscdma.cellIdentityTdscdma, i);
            e.info.tdscdma.cellIdentityTdscdma.cpid = n;
            break;
        default:
            fillPlmn(e.info.nr.cellIdentityNr, i);
            // nci counts down from 68719476735, a value above the 32-bit range, so each NR record
            // carries a distinct wide identity.
            e.info.nr.cellIdentityNr.nci = 68719476735u - i;
            e.info.nr.signalStrengthNr.ssRsrp = 80;
            break;
    }
    return e;
}

void BM_DecodeCellInfoIndication(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    std::vector<CellInfoEntry> records;
    for (size_t i = 0; i < count; ++i) records.push_back(record(i));
    // Encodes once, outside the timed loop, so the loop times only the decode.
    const std::vector<uint8_t> payload = encodeCellInfoIndication(&records);
    Frame frame;
    frame.type = kCellInfoIndication;
    frame.requestId = 0;
    frame.payload = payload.data();
    frame.payloadSize = payload.size();

    CellInfoList list;
    for (auto _ : state) {
        // Checking the decoded count on every iteration catches a decode into the reused list that
        // stops short.
        if (!decodeCellInfoIndication(frame, list) || list.count != count) {
            state.SkipWithError("the indication did not decode");
            break;
        }
        // Keeps the compiler from discarding a decode whose result is otherwise unused.
        benchmark::DoNotOptimize(list.records.data());
        benchmark::ClobberMemory();
    }
    // The inverted iteration-invariant rate gives seconds per record: count 100 at 2 µs per
    // iteration reads 20 ns.
    state.counters["per_record"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["payload_bytes"] = static_cast<double>(payload.size());
}
BENCHMARK(BM_DecodeCellInfoIndication)->Arg(1)->Arg(20)->Arg(100)->Arg(512);

}  // namespace

BENCHMARK_MAIN();
