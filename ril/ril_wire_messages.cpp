/*
 * Turns each message of the protocol into a payload with Encoder and back with Decoder, one
 * encode/decode pair per message type, each reading fields in exactly the order the encoder writes
 * them. Record structs with many fields go through the Out and In visitors, which visitFields
 * drives over one shared field list. A cell record's union is sent as a member byte followed by
 * that member's fields, and decoding starts from a zeroed record so unsent bytes stay zero. Every
 * decoder ends with Decoder::finish, so short data, bad flags or trailing bytes make it return
 * false. Decoded texts live in owned strings, and status() rebuilds the C pointers into them.
 */
#include "ril_wire_messages.h"

#include <cstring>
#include <type_traits>

#include "ril_record_fields.h"

namespace rilwire {
namespace {

// Field visitors: the same field list drives both directions, so the encoder
// and the decoder cannot drift apart.
struct Out {
    Encoder& e;
    void f(int32_t& v) { e.i32(v); }
    void f(uint32_t& v) { e.u32(v); }
    void f(uint64_t& v) { e.u64(v); }
    void f(uint8_t& v) { e.u8(v); }
    template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
    void f(E& v) {
        e.e32(v);
    }
    template <size_t N>
    void f(char (&a)[N]) {
        e.fixedText(a);
    }
    // The wire carries no names.
    template <class T>
    void f(const char*, T& v) {
        f(v);
    }
    // A nested record is written inline as its fields, with no tag or length, so its layout on the
    // wire is fixed only by the field list.
    template <class T>
    void sub(const char*, T& r) {
        visitFields(*this, r);
    }
};

// Must mirror Out overload for overload: the same C++ type reads the same width that Out wrote,
// for example an int32_t is always 4 bytes.
struct In {
    Decoder& d;
    void f(int32_t& v) { v = d.i32(); }
    void f(uint32_t& v) { v = d.u32(); }
    void f(uint64_t& v) { v = d.u64(); }
    void f(uint8_t& v) { v = d.u8(); }
    template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
    void f(E& v) {
        v = d.e32<E>();
    }
    template <size_t N>
    void f(char (&a)[N]) {
        d.fixedText(a);
    }
    template <class T>
    void f(const char*, T& v) {
        f(v);
    }
    template <class T>
    void sub(const char*, T& r) {
        visitFields(*this, r);
    }
};

// Calls f with the union member that m names; false for an unknown member.
template <class F>
bool withMember(RIL_CellInfo_v12& r, Member m, F&& f) {
    // The case numbers are the RIL_CellInfoType values (see memberForType). kNoMember succeeds
    // without touching the union, so a decoded record keeps it all zero.
    switch (m) {
        case kNoMember:
            return true;
        case 1:
            f(r.gsm);
            return true;
        case 2:
            f(r.cdma);
            return true;
        case 3:
            f(r.lte);
            return true;
        case 4:
            f(r.wcdma);
            return true;
        case 5:
            f(r.tdscdma);
            return true;
        case 6:
            f(r.nr);
            return true;
        default:
            return false;
    }
}

// Uses the same 1 to 6 numbering as the RIL_CellInfo_v12 overload, over the identity union's
// members.
template <class F>
bool withMember(RIL_CellIdentity_v16& r, Member m, F&& f) {
    switch (m) {
        case kNoMember:
            return true;
        case 1:
            f(r.cellIdentityGsm);
            return true;
        case 2:
            f(r.cellIdentityCdma);
            return true;
        case 3:
            f(r.cellIdentityLte);
            return true;
        case 4:
            f(r.cellIdentityWcdma);
            return true;
        case 5:
            f(r.cellIdentityTdscdma);
            return true;
        case 6:
            f(r.cellIdentityNr);
            return true;
        default:
            return false;
    }
}

// Decodes the member in place; the caller has zeroed the whole record, so
// the bytes that the member leaves alone (and those past it) stay zero.
struct DecodeMember {
    In& in;
    template <class M>
    void operator()(M& member) const {
        visitFields(in, member);
    }
};

struct EncodeMember {
    Out& out;
    template <class M>
    void operator()(M& member) const {
        visitFields(out, member);
    }
};

// The record is taken by value: the encoder visits its own copy.
void encodeIdentity(Encoder& e, RIL_CellIdentity_v16 r, Member m) {
    Out out{e};
    out.f(r.cellInfoType);
    e.u8(m);
    withMember(r, m, EncodeMember{out});
}

// The caller has zeroed r (with the answer that holds it).
void decodeIdentity(Decoder& d, RIL_CellIdentity_v16& r) {
    In in{d};
    in.f(r.cellInfoType);
    // The member comes from its own byte, not from cellInfoType, so a record whose type and member
    // disagree is rebuilt exactly as sent.
    Member m = d.u8();
    // Fails when the byte itself was short or when it names no member, that is, any value above 6.
    if (!d.ok() || !withMember(r, m, DecodeMember{in})) d.fail();
}

void encodeCellRecord(Encoder& e, RIL_CellInfo_v12 r, Member m) {
    Out out{e};
    out.f(r.cellInfoType);
    out.f(r.registered);
    out.f(r.timeStampType);
    out.f(r.timeStamp);
    out.f(r.connectionStatus);
    e.u8(m);
    withMember(r, m, EncodeMember{out});
}

// cellInfoType, registered, timeStampType, timeStamp, connectionStatus, member.
constexpr size_t kMinCellRecordSize = 4 + 4 + 4 + 8 + 4 + 1;

// Zeroes the record once, then fills it in place.
void decodeCellRecord(Decoder& d, RIL_CellInfo_v12& r) {
    // Covers the union bytes past the decoded member and any padding, which no field visit writes.
    std::memset(&r, 0, sizeof r);
    In in{d};
    in.f(r.cellInfoType);
    in.f(r.registered);
    in.f(r.timeStampType);
    in.f(r.timeStamp);
    in.f(r.connectionStatus);
    Member m = d.u8();
    if (!d.ok() || !withMember(r, m, DecodeMember{in})) d.fail();
}

// A null list still carries a count, so a sender can send a null array with a nonzero count and it
// arrives as sent.
void encodeCellList(Encoder& e, const std::vector<CellInfoEntry>* records, uint32_t nullCount) {
    if (records == nullptr) {
        e.u8(0);
        e.u32(nullCount);
        return;
    }
    e.u8(1);
    e.u32(static_cast<uint32_t>(records->size()));
    for (const CellInfoEntry& entry : *records) encodeCellRecord(e, entry.info, entry.member);
}

// Fills the list as far as the bytes allow; finishCellList empties it if the
// message fails anywhere.
void decodeCellList(Decoder& d, CellInfoList& list) {
    // The records are cleared before any check, so a list that fails here holds no records from a
    // previous message.
    uint8_t present = d.u8();
    list.count = d.u32();
    list.records.clear();
    if (!d.ok() || present > 1) {
        d.fail();
        return;
    }
    list.present = present == 1;
    // A null list keeps the count as sent, for example null with count 7.
    if (!list.present) return;
    // The count is checked against the bytes before anything is allocated.
    if (list.count > kMaxCellRecords || !d.canHold(list.count, kMinCellRecordSize)) {
        d.fail();
        return;
    }
    // New records are left uninitialized: decodeCellRecord writes every byte.
    list.records.resize(list.count);
    for (RIL_CellInfo_v12& r : list.records) {
        decodeCellRecord(d, r);
        // Stops at the first failure, which leaves later records unwritten; finishCellList then
        // empties the list.
        if (!d.ok()) return;
    }
}

// A refused message leaves the list null with a count of 0, whichever field
// failed: never a count of records that are not there, nor a record left
// unwritten. The records keep their capacity for the next message.
bool finishCellList(const Decoder& d, CellInfoList& list) {
    // finish also refuses a complete list that has bytes left over after it.
    if (d.finish()) return true;
    list.present = false;
    list.count = 0;
    list.records.clear();
    return false;
}

// 0 gives false and 1 gives true. Any other value fails the decoder and returns false, so finish
// refuses the message.
bool presentFlag(Decoder& d) {
    uint8_t flag = d.u8();
    if (flag > 1) d.fail();
    return flag == 1;
}

// The decoder reads the frame's payload in place, so it must be used before the parser is fed
// again.
Decoder payloadOf(const Frame& f) {
    return Decoder(f.payload, f.payloadSize);
}

}  // namespace

// Request types are one contiguous range, 0x10 to 0x17; a new request type must fall inside it for
// this test to count it.
bool isRequestType(uint32_t type) {
    return type >= kGetVoiceRegStatus && type <= kSimIo;
}

// Types 1 to 6 map to the member with the same number; any other value, including negative ones,
// gives kNoMember.
Member memberForType(RIL_CellInfoType type) {
    int32_t t = type;
    return t >= 1 && t <= kMaxMember ? static_cast<Member>(t) : kNoMember;
}

const RIL_CellInfo_v12* CellInfoList::array() const {
    // Gives a present but empty list a non-null pointer; with a count of 0 nothing behind it
    // should be read.
    static const RIL_CellInfo_v12 noRecords{};
    if (!present) return nullptr;
    return records.empty() ? &noRecords : records.data();
}

// The pointers are refreshed on every call and stay valid only until the owned strings change, for
// example on the next decode into this message.
const RIL_CardStatus_v6* CardStatusMessage::status() {
    record.atr = atr ? atr->c_str() : nullptr;
    record.iccid = iccid ? iccid->c_str() : nullptr;
    // Walks the whole capacity: slots past entries were reset by the decoder, so their pointers
    // come out null.
    for (uint32_t i = 0; i < RIL_CARD_MAX_APPS; ++i) {
        record.applications[i].aid_ptr = aids[i] ? aids[i]->c_str() : nullptr;
        record.applications[i].app_label_ptr = labels[i] ? labels[i]->c_str() : nullptr;
    }
    return &record;
}

std::vector<uint8_t> encodeVersion(uint32_t version) {
    Encoder e;
    e.u32(version);
    return std::move(e.out);
}

bool decodeVersion(const Frame& f, uint32_t& version) {
    Decoder d = payloadOf(f);
    version = d.u32();
    return d.finish();
}

std::vector<uint8_t> encodeSessionError(int32_t status) {
    Encoder e;
    e.i32(status);
    return std::move(e.out);
}

bool decodeSessionError(const Frame& f, int32_t& status) {
    Decoder d = payloadOf(f);
    status = d.i32();
    return d.finish();
}

// Only the size is checked, since these messages have no fields.
bool decodeEmpty(const Frame& f) {
    return f.payloadSize == 0;
}

std::vector<uint8_t> encodeImsiRequest(const char* aid) {
    Encoder e;
    e.text(aid);
    return std::move(e.out);
}

bool decodeImsiRequest(const Frame& f, std::optional<std::string>& aid) {
    Decoder d = payloadOf(f);
    aid = d.text();
    return d.finish();
}

// The field order here is the wire layout and must match decodeSimIoRequest read for read.
std::vector<uint8_t> encodeSimIoRequest(const RIL_SIM_IO_v6& r) {
    Encoder e;
    e.i32(r.command);
    e.i32(r.fileid);
    e.text(r.path);
    e.i32(r.p1);
    e.i32(r.p2);
    e.i32(r.p3);
    e.text(r.data);
    e.text(r.pin2);
    e.text(r.aidPtr);
    return std::move(e.out);
}

bool decodeSimIoRequest(const Frame& f, SimIoRequest& r) {
    Decoder d = payloadOf(f);
    r.command = d.i32();
    r.fileid = d.i32();
    r.path = d.text();
    r.p1 = d.i32();
    r.p2 = d.i32();
    r.p3 = d.i32();
    r.data = d.text();
    r.pin2 = d.text();
    r.aidPtr = d.text();
    return d.finish();
}

std::vector<uint8_t> encodeVoiceRegAnswer(RIL_Errno error,
                                          const RIL_VoiceRegistrationStateResponse& r,
                                          Member identityMember) {
    Encoder e;
    e.e32(error);
    e.e32(r.regState);
    e.e32(r.rat);
    e.i32(r.roamingIndicator);
    encodeIdentity(e, r.cellIdentity, identityMember);
    return std::move(e.out);
}

bool decodeVoiceRegAnswer(const Frame& f, RIL_Errno& error, RIL_VoiceRegistrationStateResponse& r) {
    // Zeroing first leaves the union bytes that the identity member does not cover as zeros, as
    // decodeIdentity expects.
    std::memset(&r, 0, sizeof r);
    Decoder d = payloadOf(f);
    error = d.e32<RIL_Errno>();
    r.regState = d.e32<RIL_RegState>();
    r.rat = d.e32<RIL_RadioTechnology>();
    r.roamingIndicator = d.i32();
    decodeIdentity(d, r.cellIdentity);
    return d.finish();
}

std::vector<uint8_t> encodeDataRegAnswer(RIL_Errno error,
                                         const RIL_DataRegistrationStateResponse& r,
                                         Member identityMember) {
    Encoder e;
    e.e32(error);
    e.e32(r.regState);
    e.e32(r.rat);
    e.i32(r.maxDataCalls);
    encodeIdentity(e, r.cellIdentity, identityMember);
    // Each flag takes one byte, in the order decodeDataRegAnswer reads them back.
    e.u8(r.lteVopsInfoValid);
    e.u8(r.lteVopsSupported);
    e.u8(r.emcBearerSupported);
    e.u8(r.nrIndicatorsValid);
    e.u8(r.endcAvailable);
    e.u8(r.plmnInfoListR15Available);
    return std::move(e.out);
}

bool decodeDataRegAnswer(const Frame& f, RIL_Errno& error, RIL_DataRegistrationStateResponse& r) {
    std::memset(&r, 0, sizeof r);
    Decoder d = payloadOf(f);
    error = d.e32<RIL_Errno>();
    r.regState = d.e32<RIL_RegState>();
    r.rat = d.e32<RIL_RadioTechnology>();
    r.maxDataCalls = d.i32();
    decodeIdentity(d, r.cellIdentity);
    r.lteVopsInfoValid = d.u8();
    r.lteVopsSupported = d.u8();
    r.emcBearerSupported = d.u8();
    r.nrIndicatorsValid = d.u8();
    r.endcAvailable = d.u8();
    r.plmnInfoListR15Available = d.u8();
    return d.finish();
}

std::vector<uint8_t> encodeVoiceRadioTechAnswer(RIL_Errno error, int32_t tech) {
    Encoder e;
    e.e32(error);
    e.i32(tech);
    return std::move(e.out);
}

bool decodeVoiceRadioTechAnswer(const Frame& f, RIL_Errno& error, int32_t& tech) {
    Decoder d = payloadOf(f);
    error = d.e32<RIL_Errno>();
    tech = d.i32();
    return d.finish();
}

std::vector<uint8_t> encodeOperatorNameAnswer(
    RIL_Errno error, const std::array<std::optional<std::string>, 3>* names) {
    Encoder e;
    e.e32(error);
    // A present array always sends exactly three texts, each of them nullable, while a null array
    // sends none.
    e.u8(names != nullptr ? 1 : 0);
    if (names != nullptr) {
        for (const auto& name : *names) e.text(name);
    }
    return std::move(e.out);
}

bool decodeOperatorNameAnswer(const Frame& f, RIL_Errno& error, OperatorNameMessage& m) {
    Decoder d = payloadOf(f);
    error = d.e32<RIL_Errno>();
    m.present = presentFlag(d);
    // When the array is null, every name is reset without reading, so names from a previous
    // message do not survive.
    for (auto& name : m.names) name = m.present ? d.text() : std::nullopt;
    return d.finish();
}

std::vector<uint8_t> encodeCellInfoAnswer(RIL_Errno error,
                                          const std::vector<CellInfoEntry>* records,
                                          uint32_t nullCount) {
    Encoder e;
    e.e32(error);
    encodeCellList(e, records, nullCount);
    return std::move(e.out);
}

bool decodeCellInfoAnswer(const Frame& f, RIL_Errno& error, CellInfoList& list) {
    Decoder d = payloadOf(f);
    error = d.e32<RIL_Errno>();
    decodeCellList(d, list);
    return finishCellList(d, list);
}

std::vector<uint8_t> encodeCellInfoIndication(const std::vector<CellInfoEntry>* records,
                                              uint32_t nullCount) {
    Encoder e;
    encodeCellList(e, records, nullCount);
    return std::move(e.out);
}

bool decodeCellInfoIndication(const Frame& f, CellInfoList& list) {
    Decoder d = payloadOf(f);
    decodeCellList(d, list);
    return finishCellList(d, list);
}

std::vector<uint8_t> encodeSimStatusAnswer(RIL_Errno error, const RIL_CardStatus_v6* s,
                                           uint32_t entries) {
    Encoder e;
    e.e32(error);
    e.u8(s != nullptr ? 1 : 0);
    if (s == nullptr) return std::move(e.out);
    // Clamping keeps applications[i] inside the array; num_applications still goes unchanged, so
    // it can differ from the entry count sent.
    if (entries > RIL_CARD_MAX_APPS) entries = RIL_CARD_MAX_APPS;
    e.i32(s->card_state);
    e.i32(s->physical_slot_id);
    e.text(s->atr);
    e.text(s->iccid);
    e.i32(s->universal_pin_state);
    e.i32(s->gsm_umts_subscription_app_index);
    e.i32(s->cdma_subscription_app_index);
    e.i32(s->ims_subscription_app_index);
    e.i32(s->num_applications);
    e.u32(entries);
    for (uint32_t i = 0; i < entries; ++i) {
        const RIL_CardApplicationStatus& a = s->applications[i];
        e.i32(a.app_type);
        e.i32(a.app_state);
        e.i32(a.perso_substate);
        e.text(a.aid_ptr);
        e.text(a.app_label_ptr);
        e.i32(a.pin1_replaced);
        e.i32(a.pin1);
        e.i32(a.pin2);
    }
    return std::move(e.out);
}

bool decodeSimStatusAnswer(const Frame& f, RIL_Errno& error, CardStatusMessage& m) {
    // Everything is reset first, so a null or refused message leaves no texts or fields from the
    // previous one.
    std::memset(&m.record, 0, sizeof m.record);
    m.atr.reset();
    m.iccid.reset();
    m.entries = 0;
    for (auto& s : m.aids) s.reset();
    for (auto& s : m.labels) s.reset();

    Decoder d = payloadOf(f);
    error = d.e32<RIL_Errno>();
    m.present = presentFlag(d);
    // For a null record, finish requires that nothing follows the flag.
    if (!m.present) return d.finish();
    RIL_CardStatus_v6& s = m.record;
    s.card_state = d.i32();
    s.physical_slot_id = d.i32();
    m.atr = d.text();
    m.iccid = d.text();
    s.universal_pin_state = d.i32();
    s.gsm_umts_subscription_app_index = d.i32();
    s.cdma_subscription_app_index = d.i32();
    s.ims_subscription_app_index = d.i32();
    s.num_applications = d.i32();
    uint32_t entries = d.u32();
    // An entry count above capacity is refused before anything is indexed, so applications[i]
    // stays in bounds; entries is only stored once it is accepted.
    if (!d.ok() || entries > RIL_CARD_MAX_APPS) return false;
    m.entries = entries;
    for (uint32_t i = 0; i < entries; ++i) {
        RIL_CardApplicationStatus& a = s.applications[i];
        a.app_type = d.i32();
        a.app_state = d.i32();
        a.perso_substate = d.i32();
        m.aids[i] = d.text();
        m.labels[i] = d.text();
        a.pin1_replaced = d.i32();
        a.pin1 = d.i32();
        a.pin2 = d.i32();
    }
    return d.finish();
}

std::vector<uint8_t> encodeImsiAnswer(RIL_Errno error, const char* imsi) {
    Encoder e;
    e.e32(error);
    e.text(imsi);
    return std::move(e.out);
}

bool decodeImsiAnswer(const Frame& f, RIL_Errno& error, std::optional<std::string>& imsi) {
    Decoder d = payloadOf(f);
    error = d.e32<RIL_Errno>();
    imsi = d.text();
    return d.finish();
}

std::vector<uint8_t> encodeSimIoAnswer(RIL_Errno error, const RIL_SIM_IO_Response* r) {
    Encoder e;
    e.e32(error);
    e.u8(r != nullptr ? 1 : 0);
    if (r != nullptr) {
        e.i32(r->sw1);
        e.i32(r->sw2);
        e.text(r->simResponse);
    }
    return std::move(e.out);
}

bool decodeSimIoAnswer(const Frame& f, RIL_Errno& error, SimIoAnswer& a) {
    Decoder d = payloadOf(f);
    error = d.e32<RIL_Errno>();
    a.present = presentFlag(d);
    // For an absent answer the fields are set to zero or null without reading, so a null answer is
    // just the error and the flag.
    a.sw1 = a.present ? d.i32() : 0;
    a.sw2 = a.present ? d.i32() : 0;
    a.simResponse = a.present ? d.text() : std::nullopt;
    return d.finish();
}

}  // namespace rilwire
