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

Frame frameOf(const std::vector<uint8_t>& payload) {
    Frame frame;
    frame.payload = payload.data();
    frame.payloadSize = payload.size();
    return frame;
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
        ASSERT_TRUE(decodeCellInfoIndication(frameOf(payload), list));
        ASSERT_EQ(list.count, messages[m].size());
        const RIL_CellInfo_v12* cells = list.array();
        ASSERT_NE(cells, nullptr);
        for (size_t i = 0; i < messages[m].size(); ++i) {
            EXPECT_EQ(std::memcmp(&cells[i], &messages[m][i].info, sizeof cells[i]), 0)
                << "record " << i;
        }
    }
}

std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A list payload: present flag, then the count (big-endian).
std::vector<uint8_t> header(uint8_t present, uint32_t count) {
    return {present, static_cast<uint8_t>(count >> 24), static_cast<uint8_t>(count >> 16),
            static_cast<uint8_t>(count >> 8), static_cast<uint8_t>(count)};
}

struct FailureCase {
    const char* name;
    std::vector<uint8_t> list;  // the cell list as the indication carries it
};

std::vector<FailureCase> failureCases() {
    const std::vector<CellInfoEntry> two = {shortGsm(), shortGsm()};
    const std::vector<uint8_t> good = encodeCellInfoIndication(&two);
    // The header, then the first record's fixed fields; its member byte comes next.
    const size_t firstMember = 5 + 4 + 4 + 4 + 8 + 4;
    std::vector<uint8_t> badMember = good;
    badMember[firstMember] = kMaxMember + 1;
    const std::vector<uint8_t> cutRecord(good.begin(), good.end() - 1);
    std::vector<uint8_t> countAboveRecords = good;
    countAboveRecords[4] = 3;
    return {
        {"no bytes", {}},
        {"count cut short", {1, 0, 0}},
        {"present flag 2", header(2, 2) + std::vector<uint8_t>(good.begin() + 5, good.end())},
        // Bytes enough for the count: only the limit refuses it.
        {"count above the limit",
         header(1, kMaxCellRecords + 1) + std::vector<uint8_t>(100 * 1024, 0)},
        {"count more than the bytes can hold",
         header(1, 500) + std::vector<uint8_t>(good.begin() + 5, good.end())},
        {"count above the records sent", countAboveRecords},
        {"last record cut short", cutRecord},
        {"unknown member", badMember},
        {"byte left over", good + std::vector<uint8_t>{0}},
        {"null list with a byte left over",
         encodeCellInfoIndication(nullptr, 5) + std::vector<uint8_t>{0}},
    };
}

void expectNullAndEmpty(const CellInfoList& list) {
    EXPECT_FALSE(list.present);
    EXPECT_EQ(list.count, 0u);
    EXPECT_EQ(list.records.size(), 0u);
    EXPECT_EQ(list.array(), nullptr);
}

// Whichever field fails, the list is left null with a count of 0, also when it
// held records or a null list's count before: a caller never sees a count of
// records that are not there.
TEST(CellListDecode, AFailedDecodeLeavesTheListNullAndEmpty) {
    const std::vector<CellInfoEntry> three = {fullNr(), cdma(), shortGsm()};
    const std::vector<uint8_t> errorField = {0, 0, 0, 7};
    struct Before {
        const char* name;
        std::vector<uint8_t> list;  // empty: a new list
    };
    const Before befores[] = {
        {"new list", {}},
        {"after three records", encodeCellInfoIndication(&three)},
        {"after a null list of 5", encodeCellInfoIndication(nullptr, 5)},
    };
    std::vector<FailureCase> cases = failureCases();
    for (const FailureCase& c : cases) {
        for (const Before& before : befores) {
            for (bool answer : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + ", " + before.name +
                             (answer ? ", answer" : ", indication"));
                CellInfoList list;
                if (!before.list.empty()) {
                    ASSERT_TRUE(decodeCellInfoIndication(frameOf(before.list), list));
                }
                RIL_Errno error;
                EXPECT_FALSE(answer
                                 ? decodeCellInfoAnswer(frameOf(errorField + c.list), error, list)
                                 : decodeCellInfoIndication(frameOf(c.list), list));
                expectNullAndEmpty(list);
            }
        }
    }
    // An answer whose error field is cut short.
    CellInfoList list;
    ASSERT_TRUE(decodeCellInfoIndication(frameOf(encodeCellInfoIndication(&three)), list));
    RIL_Errno error;
    EXPECT_FALSE(decodeCellInfoAnswer(frameOf({0, 0}), error, list));
    expectNullAndEmpty(list);
}

}  // namespace
