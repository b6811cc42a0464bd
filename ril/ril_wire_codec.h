#pragma once

// Byte-level building blocks of the session's wire protocol (WIRE_PROTOCOL.md):
// big-endian integers, nullable texts, fixed text arrays and length-prefixed
// frames. Shared by the session and the test daemon.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace rilwire {

constexpr uint32_t kProtocolVersion = 1;
// Type and request id, after the 4-byte length prefix.
constexpr uint32_t kFrameHeaderSize = 8;
// Largest value of the length prefix (header and payload): 1 MiB.
constexpr uint32_t kMaxFrameSize = 1u << 20;
// Largest number of cell-information records in one message.
constexpr uint32_t kMaxCellRecords = 512;
// Length of a null text.
constexpr uint32_t kNullTextLength = 0xFFFFFFFFu;

// Appends fields to a payload in wire order.
class Encoder {
  public:
    void u8(uint8_t v) { out.push_back(v); }
    void u16(uint16_t v);
    void u32(uint32_t v);
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void u64(uint64_t v);
    template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
    void e32(E v) {
        static_assert(sizeof(E) == 4);
        i32(static_cast<int32_t>(v));
    }
    // Nullable text: a null pointer is told apart from "".
    void text(const char* s);
    void text(const std::optional<std::string>& s);
    // A fixed char array, sent up to its last non-NUL byte so that the receiver
    // rebuilds the array byte for byte (it zero-fills the rest).
    void fixedText(const char* array, size_t size);
    template <size_t N>
    void fixedText(const char (&array)[N]) {
        fixedText(array, N);
    }
    void bytes(const void* data, size_t size);

    std::vector<uint8_t> out;
};

// Reads fields from a payload. Any violation (short data, a text that runs past
// the end, an embedded NUL in a text, a fixed text longer than its array) makes
// the decoder fail for good; finish() also requires that nothing is left over.
class Decoder {
  public:
    Decoder(const uint8_t* data, size_t size) : p(data), left(size) {}

    uint8_t u8();
    uint16_t u16();
    uint32_t u32();
    int32_t i32() { return static_cast<int32_t>(u32()); }
    uint64_t u64();
    template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
    E e32() {
        static_assert(sizeof(E) == 4);
        return static_cast<E>(i32());
    }
    std::optional<std::string> text();
    // Fills the whole array: the bytes sent, then zeros.
    void fixedText(char* array, size_t size);
    template <size_t N>
    void fixedText(char (&array)[N]) {
        fixedText(array, N);
    }
    // True when a count of items of at least minItemSize (> 0) bytes each can still fit.
    bool canHold(uint64_t count, size_t minItemSize);

    void fail() { failed = true; }
    bool ok() const { return !failed; }
    bool finish() const { return !failed && left == 0; }

  private:
    bool take(size_t n);
    const uint8_t* p;
    size_t left;
    bool failed = false;
};

// One complete frame as received; payload points into the parser's buffer and
// lives until the next call of FrameParser::feed.
struct Frame {
    uint32_t type = 0;
    uint32_t requestId = 0;
    const uint8_t* payload = nullptr;
    size_t payloadSize = 0;
};

// Cuts a byte stream into frames. It never holds more than one frame, and
// never allocates more than the frame cap.
class FrameParser {
  public:
    enum class Result { NeedMore, FrameReady, Error };

    // Takes bytes up to the end of the current frame and sets used to how many
    // it took. After FrameReady, frame() is valid until the next feed.
    Result feed(const uint8_t* data, size_t size, size_t& used);
    const Frame& frame() const { return current; }

  private:
    uint8_t lengthBytes[4] = {};
    size_t lengthHave = 0;
    uint32_t length = 0;
    std::vector<uint8_t> body;
    Frame current;
};

// A whole frame: length prefix, type, request id, payload.
std::vector<uint8_t> makeFrame(uint32_t type, uint32_t requestId,
                               const std::vector<uint8_t>& payload);

}  // namespace rilwire
