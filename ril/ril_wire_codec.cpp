/*
 * Serializes values big-endian into Encoder::out and reads them back through Decoder, whose failed
 * flag is sticky. Once a read runs short or meets bad data, every later read returns zero or
 * empty, so a caller can decode a whole record and check failed once. A frame is a 4-byte length
 * that counts the header but not itself, then type and requestId, then the payload. makeFrame
 * builds a frame, and FrameParser rebuilds frames from arbitrarily split stream chunks.
 */
#include "ril_wire_codec.h"

#include <cstring>

namespace rilwire {

void Encoder::u16(uint16_t v) {
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// Most significant byte first: 0x01020304 is written as 01 02 03 04.
void Encoder::u32(uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void Encoder::u64(uint64_t v) {
    for (int shift = 56; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// A null pointer is sent as the kNullTextLength sentinel, which the decoder turns back into
// nullopt, distinct from an empty text of length 0.
void Encoder::text(const char* s) {
    if (s == nullptr) {
        u32(kNullTextLength);
        return;
    }
    size_t n = std::strlen(s);
    u32(static_cast<uint32_t>(n));
    bytes(s, n);
}

void Encoder::text(const std::optional<std::string>& s) {
    if (!s) {
        u32(kNullTextLength);
        return;
    }
    u32(static_cast<uint32_t>(s->size()));
    bytes(s->data(), s->size());
}

// Trailing NULs are dropped and interior ones kept. A 4-byte "310\0" goes out as length 3 followed
// by "310", while a full array goes out as length 4.
void Encoder::fixedText(const char* array, size_t size) {
    size_t n = size;
    while (n > 0 && array[n - 1] == '\0') --n;
    u16(static_cast<uint16_t>(n));
    bytes(array, n);
}

void Encoder::bytes(const void* data, size_t size) {
    const auto* b = static_cast<const uint8_t*>(data);
    out.insert(out.end(), b, b + size);
}

// Only checks that n bytes remain; the caller advances p and left after reading.
bool Decoder::take(size_t n) {
    if (failed || left < n) {
        failed = true;
        return false;
    }
    return true;
}

uint8_t Decoder::u8() {
    if (!take(1)) return 0;
    uint8_t v = p[0];
    p += 1;
    left -= 1;
    return v;
}

uint16_t Decoder::u16() {
    if (!take(2)) return 0;
    uint16_t v = static_cast<uint16_t>((p[0] << 8) | p[1]);
    p += 2;
    left -= 2;
    return v;
}

uint32_t Decoder::u32() {
    if (!take(4)) return 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | p[i];
    p += 4;
    left -= 4;
    return v;
}

uint64_t Decoder::u64() {
    if (!take(8)) return 0;
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | p[i];
    p += 8;
    left -= 8;
    return v;
}

std::optional<std::string> Decoder::text() {
    uint32_t n = u32();
    // The sentinel is tested before take, so a null text consumes only its length word and does
    // not set failed.
    if (failed || n == kNullTextLength) return std::nullopt;
    if (!take(n)) return std::nullopt;
    // A C text cannot carry a NUL; accepting one would silently cut the text.
    if (std::memchr(p, 0, n) != nullptr) {
        failed = true;
        return std::nullopt;
    }
    std::string s(reinterpret_cast<const char*>(p), n);
    p += n;
    left -= n;
    return s;
}

void Decoder::fixedText(char* array, size_t size) {
    // Zeroing first leaves the array NUL-filled on every failure path and pads a short text: a
    // length-3 "310" read into 4 bytes becomes "310\0".
    std::memset(array, 0, size);
    uint16_t n = u16();
    if (failed) return;
    // A length equal to size is accepted and fills the array with no terminator.
    if (n > size) {
        failed = true;
        return;
    }
    if (!take(n)) return;
    std::memcpy(array, p, n);
    p += n;
    left -= n;
}

bool Decoder::canHold(uint64_t count, size_t minItemSize) {
    // Dividing instead of multiplying avoids overflow: with 100 bytes left and minItemSize 8, at
    // most 12 items pass. minItemSize must be non-zero.
    if (failed || count > left / minItemSize) {
        failed = true;
        return false;
    }
    return true;
}

// State persists across calls, so even the 4-byte length prefix may arrive split across chunks.
// used reports how many input bytes were taken, and bytes after a completed frame are left for the
// caller to feed again.
FrameParser::Result FrameParser::feed(const uint8_t* data, size_t size, size_t& used) {
    used = 0;
    while (lengthHave < 4) {
        if (used == size) return Result::NeedMore;
        lengthBytes[lengthHave++] = data[used++];
        if (lengthHave == 4) {
            length = (uint32_t{lengthBytes[0]} << 24) | (uint32_t{lengthBytes[1]} << 16) |
                     (uint32_t{lengthBytes[2]} << 8) | uint32_t{lengthBytes[3]};
            // Checked before any allocation: the length is the peer's word only.
            if (length < kFrameHeaderSize || length > kMaxFrameSize) return Result::Error;
            body.clear();
            body.reserve(length);
        }
    }
    size_t want = length - body.size();
    size_t n = size - used < want ? size - used : want;
    body.insert(body.end(), data + used, data + used + n);
    used += n;
    if (body.size() < length) return Result::NeedMore;

    // The length check guarantees at least kFrameHeaderSize bytes, so both header reads succeed.
    Decoder header(body.data(), kFrameHeaderSize);
    current.type = header.u32();
    current.requestId = header.u32();
    // payload points into body, which is cleared when the next frame's length is read, so the
    // payload must be used or copied before then.
    current.payload = body.data() + kFrameHeaderSize;
    current.payloadSize = body.size() - kFrameHeaderSize;
    lengthHave = 0;
    return Result::FrameReady;
}

std::vector<uint8_t> makeFrame(uint32_t type, uint32_t requestId,
                               const std::vector<uint8_t>& payload) {
    Encoder e;
    e.out.reserve(4 + kFrameHeaderSize + payload.size());
    // The length covers the header and the payload but not itself, matching what feed expects.
    e.u32(static_cast<uint32_t>(kFrameHeaderSize + payload.size()));
    e.u32(type);
    e.u32(requestId);
    e.bytes(payload.data(), payload.size());
    return std::move(e.out);
}

}  // namespace rilwire
