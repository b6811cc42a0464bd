#pragma once

// A parsed test-daemon scenario: every answer and indication already encoded
// for the wire, so serving a request is a lookup.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace riltest {

enum class MalformedKind {
    UnknownType,
    WrongPayloadSize,
    CountMismatch,
    TooManyRecords,
    BadMember,
    TextOverrun,
    NulInText,
    Oversized,
    ShortFrame,
    Truncated,
    UnknownRequestId,
    WrongAnswerType,
    BadHello,
};

struct EncodedAnswer {
    std::vector<uint8_t> payload;
    int delayMs = 0;
};

struct EncodedIndication {
    uint32_t type = 0;
    std::vector<uint8_t> payload;
    int delayMs = 0;  // after the one before it
};

struct Faults {
    std::optional<uint64_t> closeAfterRequests;
    std::optional<uint64_t> stopReadingAfterRequests;
    std::optional<MalformedKind> malformed;
    uint64_t malformedAfterRequests = 1;
    std::optional<int32_t> sessionErrorStatus;
    uint64_t sessionErrorAfterRequests = 1;
    uint32_t helloVersion = 0;  // set to the protocol version unless given
};

struct Scenario {
    std::map<uint32_t, EncodedAnswer> answers;  // by request type
    std::vector<EncodedIndication> indications;
    Faults faults;
};

// Deeper than any real scenario (8 levels at most), far from what could
// exhaust the stack.
constexpr size_t kMaxScenarioNesting = 16;

// Throws ScenarioError naming the offending key or value, or the nesting limit.
Scenario parseScenario(const std::string& json);

}  // namespace riltest
