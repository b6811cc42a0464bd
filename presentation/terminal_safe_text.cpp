#include "terminal_safe_text.h"

#include <cstdint>
#include <cstring>

namespace {

// The length of the well-formed UTF-8 character at p (at most end - p bytes),
// with its code point in codePoint; 0 when p begins none. Overlong forms,
// surrogates and code points above U+10FFFF are ill-formed.
std::size_t decodeCharacter(const unsigned char* p, const unsigned char* end, uint32_t& codePoint) {
    const unsigned char lead = p[0];
    std::size_t length;
    uint32_t min;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        min = 0x80;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        min = 0x800;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        min = 0x10000;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (static_cast<std::size_t>(end - p) < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (p[i] & 0x3F);
    }
    if (codePoint < min || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

// Bidirectional formatting characters reorder what follows them on the line,
// and the line and paragraph separators break it where no newline was sent.
bool reordersOrBreaksLine(uint32_t codePoint) {
    return codePoint == 0x061C || codePoint == 0x200E || codePoint == 0x200F ||
           (codePoint >= 0x2028 && codePoint <= 0x202E) ||
           (codePoint >= 0x2066 && codePoint <= 0x2069);
}

// The backslash is not kept, so that every \xNN on the screen is one byte the
// daemon sent and never the daemon's own four characters.
bool keptAsItIs(uint32_t codePoint) {
    return codePoint >= 0x20 && codePoint != '\\' && !(codePoint >= 0x7F && codePoint <= 0x9F) &&
           !reordersOrBreaksLine(codePoint);
}

void appendEscaped(std::string& out, unsigned char byte) {
    static const char hex[] = "0123456789ABCDEF";
    out += "\\x";
    out += hex[byte >> 4];
    out += hex[byte & 0x0F];
}

}  // namespace

std::string terminalSafeText(const char* bytes, std::size_t size) {
    std::string out;
    out.reserve(size);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char* end = p + size;
    while (p < end) {
        uint32_t codePoint = 0;
        const std::size_t length = decodeCharacter(p, end, codePoint);
        if (length > 0 && keptAsItIs(codePoint)) {
            out.append(reinterpret_cast<const char*>(p), length);
            p += length;
        } else {
            // One byte at a time: a bad sequence shows each of its bytes, and
            // whatever well-formed text follows it is kept.
            appendEscaped(out, *p);
            ++p;
        }
    }
    return out;
}

std::string terminalSafeText(const char* text) {
    return terminalSafeText(text, std::strlen(text));
}
