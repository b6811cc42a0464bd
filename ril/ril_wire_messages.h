#pragma once

// Message types and payload layouts of the session's wire protocol
// (WIRE_PROTOCOL.md). Every decoder is strict: it returns false unless the
// payload is exactly one valid message of its type.

#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ril_types.h"
#include "ril_wire_codec.h"

namespace rilwire {

enum MessageType : uint32_t {
    kHello = 0x01,         // client -> daemon: protocol version
    kHelloReply = 0x02,    // daemon -> client: protocol version
    kSessionError = 0x03,  // daemon -> client: the session is over, with a status

    // Requests (client -> daemon); the answer has the same type with kAnswerFlag.
    kGetVoiceRegStatus = 0x10,
    kGetDataRegStatus = 0x11,
    kVoiceRadioTech = 0x12,
    kOperatorName = 0x13,
    kGetCellInfo = 0x14,
    kSimGetSimStatus = 0x15,
    kSimGetImsi = 0x16,
    kSimIo = 0x17,

    // Indication registrations (client -> daemon), not answered.
    kRegisterVoiceNetworkState = 0x20,
    kRegisterCellInfo = 0x21,

    // Indications (daemon -> client).
    kVoiceNetworkStateIndication = 0x40,
    kCellInfoIndication = 0x41,
};

constexpr uint32_t kAnswerFlag = 0x80;

bool isRequestType(uint32_t type);

// Which union member a record carries on the wire: 0 none, else the
// RIL_CellInfoType value of the member (1 GSM ... 6 NR). It is sent apart from
// cellInfoType so that a record whose member does not match its type arrives
// byte for byte as sent.
using Member = uint8_t;
constexpr Member kNoMember = 0;
constexpr Member kMaxMember = 6;
// The member that a type selects (kNoMember for unlisted types).
Member memberForType(RIL_CellInfoType type);

struct CellInfoEntry {
    RIL_CellInfo_v12 info;
    Member member;
};

// Constructs elements by default-initialization, which leaves a record's
// bytes as they are, instead of zeroing them: the decoder fills each record
// itself, once.
template <class T>
struct UninitializedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <class U>
    UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// A cell-information array as sent: null (present == false) with a count, or
// the records (count is then their number). A decode that fails leaves it
// null with a count of 0 and no records.
struct CellInfoList {
    bool present = false;
    uint32_t count = 0;
    std::vector<RIL_CellInfo_v12, UninitializedAllocator<RIL_CellInfo_v12>> records;

    // The array as callbacks get it: null when sent null, never null when sent
    // present (an empty array is not a null one).
    const RIL_CellInfo_v12* array() const;
};

// Owned copies of the texts of a card status; status() points into them.
struct CardStatusMessage {
    bool present = false;
    RIL_CardStatus_v6 record;  // text pointers are filled by status()
    std::optional<std::string> atr;
    std::optional<std::string> iccid;
    uint32_t entries = 0;  // filled entries of applications (at most the capacity)
    std::array<std::optional<std::string>, RIL_CARD_MAX_APPS> aids;
    std::array<std::optional<std::string>, RIL_CARD_MAX_APPS> labels;

    const RIL_CardStatus_v6* status();
};

struct OperatorNameMessage {
    bool present = false;
    std::array<std::optional<std::string>, 3> names;  // long, short, numeric
};

struct SimIoAnswer {
    bool present = false;
    int32_t sw1 = 0;
    int32_t sw2 = 0;
    std::optional<std::string> simResponse;
};

struct SimIoRequest {
    int32_t command = 0;
    int32_t fileid = 0;
    std::optional<std::string> path;
    int32_t p1 = 0;
    int32_t p2 = 0;
    int32_t p3 = 0;
    std::optional<std::string> data;
    std::optional<std::string> pin2;
    std::optional<std::string> aidPtr;
};

// Hello and hello reply: the protocol version.
std::vector<uint8_t> encodeVersion(uint32_t version);
bool decodeVersion(const Frame& f, uint32_t& version);

std::vector<uint8_t> encodeSessionError(int32_t status);
bool decodeSessionError(const Frame& f, int32_t& status);

// Requests without data, registrations and the voice network state indication
// have an empty payload.
bool decodeEmpty(const Frame& f);

std::vector<uint8_t> encodeImsiRequest(const char* aid);
bool decodeImsiRequest(const Frame& f, std::optional<std::string>& aid);

std::vector<uint8_t> encodeSimIoRequest(const RIL_SIM_IO_v6& request);
bool decodeSimIoRequest(const Frame& f, SimIoRequest& request);

// Answers: the RIL_Errno first, then the data.
std::vector<uint8_t> encodeVoiceRegAnswer(RIL_Errno error,
                                          const RIL_VoiceRegistrationStateResponse& response,
                                          Member identityMember);
bool decodeVoiceRegAnswer(const Frame& f, RIL_Errno& error,
                          RIL_VoiceRegistrationStateResponse& response);

std::vector<uint8_t> encodeDataRegAnswer(RIL_Errno error,
                                         const RIL_DataRegistrationStateResponse& response,
                                         Member identityMember);
bool decodeDataRegAnswer(const Frame& f, RIL_Errno& error,
                         RIL_DataRegistrationStateResponse& response);

std::vector<uint8_t> encodeVoiceRadioTechAnswer(RIL_Errno error, int32_t tech);
bool decodeVoiceRadioTechAnswer(const Frame& f, RIL_Errno& error, int32_t& tech);

// names == nullptr sends a null array.
std::vector<uint8_t> encodeOperatorNameAnswer(
    RIL_Errno error, const std::array<std::optional<std::string>, 3>* names);
bool decodeOperatorNameAnswer(const Frame& f, RIL_Errno& error, OperatorNameMessage& names);

// records == nullptr sends a null array with nullCount.
std::vector<uint8_t> encodeCellInfoAnswer(RIL_Errno error,
                                          const std::vector<CellInfoEntry>* records,
                                          uint32_t nullCount = 0);
bool decodeCellInfoAnswer(const Frame& f, RIL_Errno& error, CellInfoList& list);
std::vector<uint8_t> encodeCellInfoIndication(const std::vector<CellInfoEntry>* records,
                                              uint32_t nullCount = 0);
bool decodeCellInfoIndication(const Frame& f, CellInfoList& list);

// status == nullptr sends a null record. Only the first `entries` applications
// are sent (at most the capacity); num_applications goes as it stands.
std::vector<uint8_t> encodeSimStatusAnswer(RIL_Errno error, const RIL_CardStatus_v6* status,
                                           uint32_t entries);
bool decodeSimStatusAnswer(const Frame& f, RIL_Errno& error, CardStatusMessage& status);

std::vector<uint8_t> encodeImsiAnswer(RIL_Errno error, const char* imsi);
bool decodeImsiAnswer(const Frame& f, RIL_Errno& error, std::optional<std::string>& imsi);

// response == nullptr sends a null record.
std::vector<uint8_t> encodeSimIoAnswer(RIL_Errno error, const RIL_SIM_IO_Response* response);
bool decodeSimIoAnswer(const Frame& f, RIL_Errno& error, SimIoAnswer& answer);

}  // namespace rilwire
