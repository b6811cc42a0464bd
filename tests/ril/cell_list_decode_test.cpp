// The cell-list decoder fills the records of a list that it reuses from one
// message to the next (as the session's reader does): no byte of an earlier
// message may show through a later one.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ril_wire_messages.h"
#include "set_fixed_text.h"

namespace {

using namespace rilwire;
using testsupport::setFixedText;

CellInfoEntry entry(int type, Member member) {
    CellInfoEntry e;
    std::memset(&e.info, 0, sizeof e.info);
    e.info.cellInfoType = static_cast<RIL_CellInfoType>(type);
    e.info.registered = type;
    e.info.timeStamp = 0xFFFFFFFFFFFFFFFFull - static_cast<uint64_t>(type);
    e.member = member;
    return e;
}

// An NR record with both names full: it covers nearly all of the record.
CellInfoEntry fullNr() {
    CellInfoEntry e = entry(6, 6);
    RIL_CellIdentityNr& id = e.info.nr.cellIdentityNr;
    setFixedText(id.mcc, "3101");
    setFixedText(id.mnc, "4100");
    setFixedText(id.operatorNames.alphaShort, std::string(RIL_OPERATOR_NAME_SIZE, 'S'));
    setFixedText(id.operatorNames.alphaLong, std::string(RIL_OPERATOR_NAME_SIZE, 'L'));
    id.nci = 68719476735u;
    id.band = 78;
    e.info.nr.signalStrengthNr.csiSinr = -1;
    return e;
}

CellInfoEntry shortGsm() {
    CellInfoEntry e = entry(1, 1);
    setFixedText(e.info.gsm.cellIdentityGsm.mcc, "1");
    setFixedText(e.info.gsm.cellIdentityGsm.operatorNames.alphaLong, "G");
    e.info.gsm.cellIdentityGsm.bsic = 7;
    return e;
}

CellInfoEntry cdma() {
    CellInfoEntry e = entry(2, 2);
    e.info.cdma.cellIdentityCdma.latitude = -5;
    e.info.cdma.signalStrengthEvdo.signalNoiseRatio = 8;
    return e;
}

TEST(CellListDecode, EachMessageArrivesByteForByteOverTheLastOne) {
    const std::vector<std::vector<CellInfoEntry>> messages = {
        {fullNr(), fullNr(), cdma()},
        // Smaller members, no member at all, a member that does not match the type.
        {shortGsm(), entry(7, kNoMember), entry(3, 2)},
        {},
        {cdma(), shortGsm(), fullNr(), shortGsm()},
        {entry(0, kNoMember)},
    };
    CellInfoList list;
    for (size_t m = 0; m < messages.size(); ++m) {
        SCOPED_TRACE("message " + std::to_string(m));
        std::vector<uint8_t> payload = encodeCellInfoIndication(&messages[m]);
        Frame frame;
        frame.type = kCellInfoIndication;
        frame.payload = payload.data();
        frame.payloadSize = payload.size();
        ASSERT_TRUE(decodeCellInfoIndication(frame, list));
        ASSERT_EQ(list.count, messages[m].size());
        const RIL_CellInfo_v12* cells = list.array();
        ASSERT_NE(cells, nullptr);
        for (size_t i = 0; i < messages[m].size(); ++i) {
            EXPECT_EQ(std::memcmp(&cells[i], &messages[m][i].info, sizeof cells[i]), 0)
                << "record " << i;
        }
    }
}

}  // namespace
