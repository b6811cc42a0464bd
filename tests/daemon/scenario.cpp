/*
 * Turns a scenario's JSON text into the daemon's encoded answers, indications and faults.
 * parseScenario first bounds the nesting depth, then parses, then refuses any NUL byte. It then
 * walks the root with Obj, which records every key asked for so that done() can refuse keys never
 * read; each nested object gets its own Obj, whose dotted path names the culprit in errors. Each
 * operation goes through readOperation, which falls back to kDefaults' response when the scenario
 * gives none; a reader for that operation then fills a zeroed RIL record and hands it to a rilwire
 * encoder. Obj holds its json by reference, so the value must outlive it.
 */
#include "scenario.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "ril_record_fields.h"
#include "ril_wire_messages.h"
#include "test_daemon.h"

namespace riltest {
namespace {

using json = nlohmann::json;
using rilwire::Member;

// The answers of a daemon without a scenario: what a newcomer sees.
const char* const kDefaults = R"({
  "voiceRegStatus": {"response": {"regState": 1, "rat": 14, "roamingIndicator": 0,
    "cellIdentity": {"cellInfoType": 3, "cellIdentityLte": {
      "mcc": "310", "mnc": "260", "registeredPlmnMcc": "310", "registeredPlmnMnc": "260",
      "primaryPlmnMcc": "310", "primaryPlmnMnc": "260",
      "ci": 26113, "pci": 101, "tac": 4660, "earfcn": 5230,
      "operatorNames": {"alphaShort": "TestNet", "alphaLong": "Test Network"},
      "bandwidth": 10000, "band": 13}}}},
  "dataRegStatus": {"response": {"regState": 1, "rat": 14, "maxDataCalls": 16,
    "cellIdentity": {"cellInfoType": 3, "cellIdentityLte": {
      "mcc": "310", "mnc": "260", "registeredPlmnMcc": "310", "registeredPlmnMnc": "260",
      "primaryPlmnMcc": "310", "primaryPlmnMnc": "260",
      "ci": 26113, "pci": 101, "tac": 4660, "earfcn": 5230,
      "operatorNames": {"alphaShort": "TestNet", "alphaLong": "Test Network"},
      "bandwidth": 10000, "band": 13}},
    "lteVopsInfoValid": 1, "lteVopsSupported": 1, "emcBearerSupported": 1,
    "nrIndicatorsValid": 0, "endcAvailable": 0, "plmnInfoListR15Available": 0}},
  "voiceRadioTech": {"response": 14},
  "operatorName": {"response": ["Test Network", "TestNet", "310260"]},
  "cellInfo": {"response": [
    {"cellInfoType": 3, "registered": 1, "timeStampType": 2, "timeStamp": 1700000000000000000,
     "connectionStatus": 1,
     "lte": {"cellIdentityLte": {
       "mcc": "310", "mnc": "260", "registeredPlmnMcc": "310", "registeredPlmnMnc": "260",
       "primaryPlmnMcc": "310", "primaryPlmnMnc": "260",
       "ci": 26113, "pci": 101, "tac": 4660, "earfcn": 5230,
       "operatorNames": {"alphaShort": "TestNet", "alphaLong": "Test Network"},
       "bandwidth": 10000, "band": 13},
       "signalStrengthLte": {"signalStrength": 25, "rsrp": 95, "rsrq": 10, "rssnr": 120,
                             "cqi": 15, "timingAdvance": 3}}},
    {"cellInfoType": 1, "registered": 0, "timeStampType": 2, "timeStamp": 1700000000000000000,
     "connectionStatus": 0,
     "gsm": {"cellIdentityGsm": {
       "mcc": "310", "mnc": "260", "lac": 4097, "cid": 20481, "arfcn": 128, "bsic": 12,
       "operatorNames": {"alphaShort": "TestNet", "alphaLong": "Test Network"}},
       "signalStrengthGsm": {"signalStrength": 20, "bitErrorRate": 0, "timingAdvance": 1}}}]},
  "simStatus": {"response": {"card_state": 1, "physical_slot_id": 0,
    "atr": "3B9F96801FC78031A073BE21136743200718000001A5",
    "iccid": "89012600000000000017",
    "universal_pin_state": 0, "gsm_umts_subscription_app_index": 0,
    "cdma_subscription_app_index": -1, "ims_subscription_app_index": -1,
    "applications": [{"app_type": 2, "app_state": 5, "perso_substate": 2,
      "aid_ptr": "A0000000871002FF86FF0389FFFFFFFF", "app_label_ptr": "USIM",
      "pin1_replaced": 0, "pin1": 1, "pin2": 1}]}},
  "imsi": {"response": "310260000000001"},
  "simIo": {"response": {"sw1": 144, "sw2": 0, "simResponse": "62198205422100260283026F07A5038001718A01058B036F0603"}}
})";

// An error quotes at most this many bytes of a scenario file, so that a huge
// or binary file cannot flood the terminal.
constexpr size_t kExcerptBytes = 48;

// Bytes outside printable ASCII as \xNN.
std::string visible(const char* begin, const char* end) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char* p = begin; p != end; ++p) {
        auto c = static_cast<unsigned char>(*p);
        // Only 0x20 through 0x7E pass as they are; tab, newline and every byte above 0x7E become
        // four characters, so a newline byte turns into \x0A.
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            // High nibble first: the byte 0xC3 gives 'C' and then '3'.
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

// The first bytes of a text taken from the file, "..." marking a cut.
std::string startOf(const std::string& s) {
    // A 100-byte text gives its first 48 bytes followed by "..."; a 10-byte text comes back whole
    // with no marker. Escaping can make the result longer than kExcerptBytes characters.
    size_t n = std::min(s.size(), kExcerptBytes);
    return visible(s.data(), s.data() + n) + (n < s.size() ? "..." : "");
}

// The last bytes of text before end, "..." marking a cut.
std::string endBefore(const std::string& text, size_t end) {
    // end is clamped so that an offset past the text reads nothing beyond it; with end 100, begin
    // is 52 and the excerpt is bytes 52 to 99, led by "...".
    end = std::min(end, text.size());
    size_t begin = end > kExcerptBytes ? end - kExcerptBytes : 0;
    return (begin > 0 ? "..." : "") + visible(text.data() + begin, text.data() + end);
}

// The JSON library's message, whose quote of the offending token may hold
// most of the file, raw. A parse error quotes instead the bytes read last, up
// to where the parser stopped (what the library says after its quote, which
// cannot be told from the quote's own bytes, goes with it); a number too
// large to hold keeps its first bytes.
std::string notValidJson(const std::string& text, const json::exception& e) {
    std::string what = e.what();
    // Only a parse_error carries the byte offset used by the first branch; other library errors,
    // such as the one for a number too large to hold, can match only the second.
    const auto* parseError = dynamic_cast<const json::parse_error*>(&e);
    const std::string lastRead = "; last read: '";
    const std::string parsing = " parsing '";
    size_t at;
    if (parseError != nullptr && (at = what.find(lastRead)) != std::string::npos) {
        // byte counts from 1, so as an exclusive end it keeps the byte the parser stopped at as
        // the excerpt's last one. Everything after the marker is replaced, and the library's
        // closing text goes with it.
        what = what.substr(0, at + lastRead.size()) + endBefore(text, parseError->byte) + "'";
    } else if ((at = what.find(parsing)) != std::string::npos && what.back() == '\'') {
        size_t from = at + parsing.size();
        what = what.substr(0, from) + startOf(what.substr(from, what.size() - 1 - from)) + "'";
    }
    // visible emits only printable ASCII, so the excerpts already escaped pass through unchanged,
    // while any raw byte left in the rest of the message is escaped now.
    return "scenario: not valid JSON: " + visible(what.data(), what.data() + what.size());
}

// The JSON library ends its input at a NUL byte, as at a C string's end,
// wherever the byte comes; so a file whose document is followed by a NUL and
// anything at all would parse. A NUL that the parser reaches is refused
// instead, naming where it is.
std::string nulByteAt(const std::string& text, size_t at) {
    // Lines count from 1 by the newlines before at. For the text "{\n" followed by a NUL, at is 2,
    // the line is 2 and, since the newline is at index 1, the column is 1.
    size_t line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + at, '\n'));
    size_t lineStart = text.rfind('\n', at);
    // rfind may start at at itself, which holds the NUL and not a newline. With no newline before
    // it, the column is at + 1.
    size_t column = lineStart == std::string::npos ? at + 1 : at - lineStart;
    std::string where = "line " + std::to_string(line) + ", column " + std::to_string(column);
    // The excerpt is left out when the NUL is the first byte, because nothing precedes it.
    return "scenario: not valid JSON: a NUL byte at " + where +
           (at > 0 ? ", after '" + endBefore(text, at) + "'" : "");
}

// Being noreturn lets the value readers end on a call to it without a return statement.
[[noreturn]] void badValue(const std::string& path, const std::string& what) {
    throw ScenarioError("scenario: bad value for \"" + path + "\": " + what);
}

std::string join(const std::string& path, const std::string& key) {
    // An empty parent is the root, so top-level keys stay bare: join("", "imsi") is "imsi", and
    // join("imsi", "response") is "imsi.response".
    return path.empty() ? key : path + "." + key;
}

std::string indexed(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

uint64_t unsignedIn(const json& v, const std::string& path, uint64_t max) {
    // is_number_integer is true for both signed and unsigned storage. A negative value, a float
    // such as 1.0, a boolean or a value above max fails both tests and is refused.
    if (v.is_number_unsigned() && v.get<uint64_t>() <= max) return v.get<uint64_t>();
    if (v.is_number_integer() && !v.is_number_unsigned() && v.get<int64_t>() >= 0 &&
        static_cast<uint64_t>(v.get<int64_t>()) <= max)
        return static_cast<uint64_t>(v.get<int64_t>());
    badValue(path, "must be an integer from 0 to " + std::to_string(max));
}

int64_t signedIn(const json& v, const std::string& path, int64_t min, int64_t max) {
    bool fits = false;
    // Every caller here passes a min of at most 0, so an unsigned value needs only the max check.
    if (v.is_number_unsigned())
        fits = v.get<uint64_t>() <= static_cast<uint64_t>(max);
    else if (v.is_number_integer())
        fits = v.get<int64_t>() >= min && v.get<int64_t>() <= max;
    if (!fits)
        badValue(path,
                 "must be an integer from " + std::to_string(min) + " to " + std::to_string(max));
    // Once fits holds, the value lies within int64_t, so get<int64_t> returns it unchanged.
    return v.get<int64_t>();
}

int32_t int32Of(const json& v, const std::string& path) {
    return static_cast<int32_t>(signedIn(v, path, std::numeric_limits<int32_t>::min(),
                                         std::numeric_limits<int32_t>::max()));
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    // -1 marks any character that is not a hexadecimal digit of either case.
    return -1;
}

// A text given as a JSON string, or as {"hex": "..."}: its bytes in
// hexadecimal, for texts that a JSON string cannot hold, such as bytes that
// are not well-formed UTF-8. Any other value is refused.
std::string textOf(const json& v, const std::string& path, const char* expected) {
    if (v.is_string()) return v.get<std::string>();
    // The object form needs exactly one key, "hex", holding a string; {"hex": "41", "x": 1} is
    // refused with the caller's expected message.
    if (!v.is_object() || v.size() != 1 || !v.contains("hex") || !v["hex"].is_string())
        badValue(path, expected);
    const std::string hex = v["hex"].get<std::string>();
    // Odd lengths are refused here because the loop reads hex[i + 1] without checking the bound.
    if (hex.size() % 2 != 0) badValue(path, "\"hex\" needs two digits for each byte");
    std::string bytes;
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = hexDigit(hex[i]);
        const int low = hexDigit(hex[i + 1]);
        if (high < 0 || low < 0) badValue(path, "\"hex\" takes only hexadecimal digits");
        // Two digits make one byte: "4a" gives 4 * 16 + 10 = 74.
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

std::optional<std::string> nullableText(const json& v, const std::string& path) {
    if (v.is_null()) return std::nullopt;
    std::string s = textOf(v, path, "must be a string or null");
    // The hex form can yield a NUL, for example from "00". Such texts are refused because callers
    // hand them on through c_str(), where a NUL would end them early.
    if (s.find('\0') != std::string::npos) badValue(path, "a text cannot hold a NUL character");
    return s;
}

// One JSON object whose keys are read by name; done() refuses any key that
// was never asked for.
class Obj {
  public:
    Obj(const json& value, std::string where) : j(value), path(std::move(where)) {
        // The root is built with an empty path, so its error names "(scenario)" instead.
        if (!j.is_object()) badValue(path.empty() ? "(scenario)" : path, "must be an object");
    }

    const json* get(const std::string& key) {
        // The key is marked even when absent, so a missing optional key never trips done(). The
        // pointer returned points into j and stays valid only as long as j does.
        asked.insert(key);
        auto it = j.find(key);
        return it == j.end() ? nullptr : &*it;
    }
    // Unlike get, has marks nothing, so unionMember can probe all six member names; only the
    // member it then reads becomes asked.
    bool has(const std::string& key) const { return j.contains(key); }
    std::string at(const std::string& key) const { return join(path, key); }

    // A nullable text; one not given is the empty text, like every other field
    // not given.
    std::optional<std::string> textOrEmpty(const std::string& key) {
        const json* x = get(key);
        if (x == nullptr) return std::string();
        return nullableText(*x, at(key));
    }

    // Each f overload leaves v untouched when the key is absent, so the caller's zeroed or default
    // value stands.
    void f(const char* key, int32_t& v) {
        if (const json* x = get(key)) v = int32Of(*x, at(key));
    }
    void f(const char* key, uint32_t& v) {
        if (const json* x = get(key))
            v = static_cast<uint32_t>(
                unsignedIn(*x, at(key), std::numeric_limits<uint32_t>::max()));
    }
    void f(const char* key, uint64_t& v) {
        if (const json* x = get(key))
            v = unsignedIn(*x, at(key), std::numeric_limits<uint64_t>::max());
    }
    void f(const char* key, uint8_t& v) {
        // The bound of 255 is checked before the cast, so 256 is refused instead of wrapping to 0.
        if (const json* x = get(key)) v = static_cast<uint8_t>(unsignedIn(*x, at(key), 255));
    }
    template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
    void f(const char* key, E& v) {
        // Any int32 is accepted and cast, with no check that it names one of the enum's values.
        if (const json* x = get(key)) v = static_cast<E>(int32Of(*x, at(key)));
    }
    template <size_t N>
    void f(const char* key, char (&array)[N]) {
        const json* x = get(key);
        if (x == nullptr) return;
        std::string s = textOf(*x, at(key), "must be a string");
        // A text of exactly N bytes fills the array with no terminating zero. A shorter text is
        // zero-padded by the memset: with N 4, "abc" gives 'a', 'b', 'c', 0.
        if (s.size() > N) badValue(at(key), "longer than its " + std::to_string(N) + "-byte array");
        std::memset(array, 0, N);
        std::memcpy(array, s.data(), s.size());
    }

    // A nested record, read by its field list, with its own key check.
    template <class T>
    void sub(const char* key, T& r) {
        if (const json* x = get(key)) {
            // After visitFields has read from s into r, s.done() refuses any key of the nested
            // object that it did not ask for.
            Obj s(*x, at(key));
            rilwire::visitFields(s, r);
            s.done();
        }
    }

    void done() const {
        // Only keys present in j are checked, so asking for absent ones costs nothing. startOf
        // cuts an unknown key's name, so a huge or binary key cannot flood the message.
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (asked.count(it.key()) == 0)
                throw ScenarioError("scenario: unknown key \"" + at(startOf(it.key())) + "\"");
        }
    }

  private:
    const json& j;
    std::string path;
    // Every key passed to get, present or not.
    std::set<std::string> asked;
};

// Reads a nested object field with its own key check.
template <class F>
void sub(Obj& o, const char* key, F&& read) {
    // Gives the same key check as Obj::sub, for objects read by hand in a lambda instead of by a
    // field list.
    if (const json* x = o.get(key)) {
        Obj s(*x, o.at(key));
        read(s);
        s.done();
    }
}

// Reads the one union member key that is present (if any) into a zeroed
// value and places it in the union; returns the member's wire number.
template <class M>
void placeMember(Obj& o, const char* key, void* unionStorage) {
    // The member is built in a zeroed local and then copied, so union bytes beyond this member's
    // size keep what they held; both callers zero the whole record first.
    M value;
    std::memset(&value, 0, sizeof value);
    o.sub(key, value);
    std::memcpy(unionStorage, &value, sizeof value);
}

Member unionMember(Obj& o, const std::string& path, const char* const (&keys)[6],
                   void (*const (&placers)[6])(Obj&, const char*, void*), void* storage) {
    // keys and placers are parallel: placers[i] reads the member named keys[i], and the result is
    // i + 1, or kNoMember when no key is present.
    Member member = rilwire::kNoMember;
    for (int i = 0; i < 6; ++i) {
        if (!o.has(keys[i])) continue;
        if (member != rilwire::kNoMember)
            badValue(path, std::string("holds more than one member (") + keys[member - 1] +
                               " and " + keys[i] + ")");
        member = static_cast<Member>(i + 1);
        placers[i](o, keys[i], storage);
    }
    return member;
}

Member readIdentity(const json& v, const std::string& path, RIL_CellIdentity_v16& id) {
    static const char* const keys[6] = {"cellIdentityGsm",     "cellIdentityCdma",
                                        "cellIdentityLte",     "cellIdentityWcdma",
                                        "cellIdentityTdscdma", "cellIdentityNr"};
    static void (*const placers[6])(Obj&, const char*, void*) = {
        placeMember<RIL_CellIdentityGsm_v12>, placeMember<RIL_CellIdentityCdma>,
        placeMember<RIL_CellIdentityLte_v12>, placeMember<RIL_CellIdentityWcdma_v12>,
        placeMember<RIL_CellIdentityTdscdma>, placeMember<RIL_CellIdentityNr>};
    std::memset(&id, 0, sizeof id);
    Obj o(v, path);
    // cellInfoType is taken as given and never compared with the member key that is present.
    o.f("cellInfoType", id.cellInfoType);
    // The placers write whichever member is present at this address.
    Member m = unionMember(o, path, keys, placers, &id.cellIdentityGsm);
    o.done();
    return m;
}

rilwire::CellInfoEntry readCellInfo(const json& v, const std::string& path) {
    static const char* const keys[6] = {"gsm", "cdma", "lte", "wcdma", "tdscdma", "nr"};
    static void (*const placers[6])(Obj&, const char*, void*) = {
        placeMember<RIL_CellInfoGsm_v12>, placeMember<RIL_CellInfoCdma>,
        placeMember<RIL_CellInfoLte_v12>, placeMember<RIL_CellInfoWcdma_v12>,
        placeMember<RIL_CellInfoTdscdma>, placeMember<RIL_CellInfoNr>};
    rilwire::CellInfoEntry e;
    // Only e.info is zeroed; e.member comes from unionMember below.
    std::memset(&e.info, 0, sizeof e.info);
    Obj o(v, path);
    o.f("cellInfoType", e.info.cellInfoType);
    o.f("registered", e.info.registered);
    o.f("timeStampType", e.info.timeStampType);
    o.f("timeStamp", e.info.timeStamp);
    o.f("connectionStatus", e.info.connectionStatus);
    e.member = unionMember(o, path, keys, placers, &e.info.gsm);
    o.done();
    return e;
}

// A null or array list of cell records (the value of listKey at path), with
// the count that goes with null (at countPath).
void readCellList(const json* list, const std::string& path, const char* listKey, const json* count,
                  const std::string& countPath,
                  std::optional<std::vector<rilwire::CellInfoEntry>>& out, uint32_t& nullCount) {
    // Both outputs are reset first, so no state from an earlier call survives. A missing list is
    // treated like a null one.
    out.reset();
    nullCount = 0;
    if (list == nullptr || list->is_null()) {
        if (count != nullptr)
            nullCount = static_cast<uint32_t>(
                unsignedIn(*count, countPath, std::numeric_limits<uint32_t>::max()));
        return;
    }
    if (!list->is_array()) badValue(path, "must be an array of cell records or null");
    // count belongs only to a null list: {"records": [], "count": 1} is refused.
    if (count != nullptr) badValue(countPath, "allowed only with a null " + std::string(listKey));
    // The size is checked before any record is read.
    if (list->size() > rilwire::kMaxCellRecords)
        badValue(path, "more than " + std::to_string(rilwire::kMaxCellRecords) + " records");
    // emplace makes an empty vector, so an empty array stays distinct from null: a list that is
    // present but has no records.
    out.emplace();
    for (size_t i = 0; i < list->size(); ++i)
        out->push_back(readCellInfo((*list)[i], indexed(path, i)));
}

// The parts that every operation has. The response is the scenario's, or the
// default one when the operation does not give it.
struct Operation {
    RIL_Errno error = RIL_E_SUCCESS;
    int delayMs = 0;
    // Either the scenario's response or the default one, never a merge of the two.
    json response;
    std::string name;
    std::string responsePath;
    // The extra keys the operation owns, as given (absent ones are left out).
    std::map<std::string, json> extras;

    const json* extra(const std::string& key) const {
        auto it = extras.find(key);
        return it == extras.end() ? nullptr : &it->second;
    }
    std::string at(const std::string& key) const { return join(name, key); }
};

// extraKeys: keys of the operation beyond error, delayMs and response; they
// are handed back unread in Operation::extras.
Operation readOperation(Obj& o, const std::string& key, const json& defaults,
                        std::initializer_list<const char*> extraKeys = {}) {
    Operation op;
    op.name = key;
    op.responsePath = op.at("response");
    // A missing operation reads as an empty object, so error and delayMs keep their defaults and
    // the response comes from defaults.
    json given = json::object();
    if (const json* x = o.get(key)) given = *x;
    Obj opObj(given, key);
    opObj.f("error", op.error);
    if (const json* d = opObj.get("delayMs"))
        op.delayMs = static_cast<int>(signedIn(*d, opObj.at("delayMs"), 0, 60000));
    const json* r = opObj.get("response");
    // A given response replaces the default whole: {"voiceRegStatus": {"response": {"regState":
    // 2}}} leaves rat and roamingIndicator at zero, not at the defaults' values. defaults.at(key)
    // needs key to be one of kDefaults' top-level names.
    op.response = r != nullptr ? *r : defaults.at(key).at("response");
    for (const char* extraKey : extraKeys) {
        if (const json* x = opObj.get(extraKey)) op.extras[extraKey] = *x;
    }
    // This refuses unknown keys under the operation, such as "imsi.foo", but the response itself
    // is checked only by the operation's reader.
    opObj.done();
    return op;
}

EncodedAnswer voiceReg(const Operation& op) {
    // Fields not given stay zero from the memset. A missing cellIdentity leaves the member as
    // kNoMember, and the encoder receives that member number with the record.
    RIL_VoiceRegistrationStateResponse r;
    std::memset(&r, 0, sizeof r);
    Obj o(op.response, op.responsePath);
    o.f("regState", r.regState);
    o.f("rat", r.rat);
    o.f("roamingIndicator", r.roamingIndicator);
    Member m = rilwire::kNoMember;
    if (const json* id = o.get("cellIdentity"))
        m = readIdentity(*id, o.at("cellIdentity"), r.cellIdentity);
    o.done();
    return {rilwire::encodeVoiceRegAnswer(op.error, r, m), op.delayMs};
}

EncodedAnswer dataReg(const Operation& op) {
    RIL_DataRegistrationStateResponse r;
    std::memset(&r, 0, sizeof r);
    Obj o(op.response, op.responsePath);
    o.f("regState", r.regState);
    o.f("rat", r.rat);
    o.f("maxDataCalls", r.maxDataCalls);
    Member m = rilwire::kNoMember;
    if (const json* id = o.get("cellIdentity"))
        m = readIdentity(*id, o.at("cellIdentity"), r.cellIdentity);
    o.f("lteVopsInfoValid", r.lteVopsInfoValid);
    o.f("lteVopsSupported", r.lteVopsSupported);
    o.f("emcBearerSupported", r.emcBearerSupported);
    o.f("nrIndicatorsValid", r.nrIndicatorsValid);
    o.f("endcAvailable", r.endcAvailable);
    o.f("plmnInfoListR15Available", r.plmnInfoListR15Available);
    o.done();
    return {rilwire::encodeDataRegAnswer(op.error, r, m), op.delayMs};
}

EncodedAnswer voiceRadioTech(const Operation& op) {
    // The response must be a bare int32; null, a string or an object is refused.
    return {rilwire::encodeVoiceRadioTechAnswer(op.error, int32Of(op.response, op.responsePath)),
            op.delayMs};
}

EncodedAnswer operatorName(const Operation& op) {
    // A null response becomes a null pointer for the encoder, distinct from three null names.
    if (op.response.is_null())
        return {rilwire::encodeOperatorNameAnswer(op.error, nullptr), op.delayMs};
    // Exactly three entries; each one may be a text or null.
    if (!op.response.is_array() || op.response.size() != 3)
        badValue(op.responsePath, "must be null or an array of three strings or nulls");
    std::array<std::optional<std::string>, 3> names;
    for (size_t i = 0; i < 3; ++i)
        names[i] = nullableText(op.response[i], indexed(op.responsePath, i));
    return {rilwire::encodeOperatorNameAnswer(op.error, &names), op.delayMs};
}

// The operation's extra key "count" goes with a null response.
EncodedAnswer cellInfo(const Operation& op) {
    std::optional<std::vector<rilwire::CellInfoEntry>> records;
    uint32_t nullCount = 0;
    // The count's path comes out as "cellInfo.count" and the list's as "cellInfo.response".
    readCellList(&op.response, op.responsePath, "response", op.extra("count"), op.at("count"),
                 records, nullCount);
    return {rilwire::encodeCellInfoAnswer(op.error, records ? &*records : nullptr, nullCount),
            op.delayMs};
}

EncodedAnswer simStatus(const Operation& op) {
    // A null response is encoded with no status and zero entries.
    if (op.response.is_null())
        return {rilwire::encodeSimStatusAnswer(op.error, nullptr, 0), op.delayMs};
    rilwire::CardStatusMessage m;
    RIL_CardStatus_v6& s = m.record;
    std::memset(&s, 0, sizeof s);
    Obj o(op.response, op.responsePath);
    o.f("card_state", s.card_state);
    o.f("physical_slot_id", s.physical_slot_id);
    // An absent atr or iccid is the empty text, and an explicit null gives nullopt.
    m.atr = o.textOrEmpty("atr");
    m.iccid = o.textOrEmpty("iccid");
    o.f("universal_pin_state", s.universal_pin_state);
    o.f("gsm_umts_subscription_app_index", s.gsm_umts_subscription_app_index);
    o.f("cdma_subscription_app_index", s.cdma_subscription_app_index);
    o.f("ims_subscription_app_index", s.ims_subscription_app_index);

    if (const json* apps = o.get("applications")) {
        std::string path = o.at("applications");
        if (!apps->is_array()) badValue(path, "must be an array");
        // The bound keeps s.applications[i] inside its array. Slots that are not given stay zeroed
        // from the memset.
        if (apps->size() > static_cast<size_t>(RIL_CARD_MAX_APPS))
            badValue(path, "more than " + std::to_string(RIL_CARD_MAX_APPS) + " applications");
        for (size_t i = 0; i < apps->size(); ++i) {
            Obj a((*apps)[i], indexed(path, i));
            RIL_CardApplicationStatus& app = s.applications[i];
            a.f("app_type", app.app_type);
            a.f("app_state", app.app_state);
            a.f("perso_substate", app.perso_substate);
            m.aids[i] = a.textOrEmpty("aid_ptr");
            m.labels[i] = a.textOrEmpty("app_label_ptr");
            a.f("pin1_replaced", app.pin1_replaced);
            a.f("pin1", app.pin1);
            a.f("pin2", app.pin2);
            a.done();
        }
        m.entries = static_cast<uint32_t>(apps->size());
    }
    // num_applications defaults to the length of the list given, but an explicit key read after it
    // overrides that. Three applications with "num_applications": 1 therefore send a count of 1
    // alongside three filled slots.
    s.num_applications = static_cast<int32_t>(m.entries);
    o.f("num_applications", s.num_applications);
    o.done();
    return {rilwire::encodeSimStatusAnswer(op.error, m.status(), m.entries), op.delayMs};
}

EncodedAnswer imsi(const Operation& op) {
    std::optional<std::string> text = nullableText(op.response, op.responsePath);
    // text lives until the return, so its c_str() is used while it is still valid by the encoder
    // called within that return.
    return {rilwire::encodeImsiAnswer(op.error, text ? text->c_str() : nullptr), op.delayMs};
}

EncodedAnswer simIo(const Operation& op) {
    if (op.response.is_null()) return {rilwire::encodeSimIoAnswer(op.error, nullptr), op.delayMs};
    // Value-initialisation zeroes sw1, sw2 and the pointer.
    RIL_SIM_IO_Response r{};
    Obj o(op.response, op.responsePath);
    o.f("sw1", r.sw1);
    o.f("sw2", r.sw2);
    // An absent simResponse is the empty text; an explicit null becomes a null pointer below.
    std::optional<std::string> text = o.textOrEmpty("simResponse");
    o.done();
    // The pointer refers into text, which outlives the encoder call in the return statement.
    r.simResponse = text ? text->c_str() : nullptr;
    return {rilwire::encodeSimIoAnswer(op.error, &r), op.delayMs};
}

std::vector<EncodedIndication> indications(Obj& scenario) {
    std::vector<EncodedIndication> out;
    const json* list = scenario.get("indications");
    // With no "indications" key the daemon sends none.
    if (list == nullptr) return out;
    if (!list->is_array()) badValue("indications", "must be an array");
    for (size_t i = 0; i < list->size(); ++i) {
        std::string path = indexed("indications", i);
        Obj o((*list)[i], path);
        const json* type = o.get("type");
        if (type == nullptr) badValue(path, "needs a \"type\"");
        int delayMs = 0;
        if (const json* d = o.get("delayMs"))
            delayMs = static_cast<int>(signedIn(*d, o.at("delayMs"), 0, 60000));
        // A type that is not a string matches neither name and ends in the error below.
        if (*type == "voiceNetworkState") {
            // This kind carries an empty payload, so a "records" key given with it is refused by
            // done().
            out.push_back({rilwire::kVoiceNetworkStateIndication, {}, delayMs});
        } else if (*type == "cellInfo") {
            std::optional<std::vector<rilwire::CellInfoEntry>> records;
            uint32_t nullCount = 0;
            const json* list = o.get("records");
            readCellList(list, o.at("records"), "records", o.get("count"), o.at("count"), records,
                         nullCount);
            out.push_back(
                {rilwire::kCellInfoIndication,
                 rilwire::encodeCellInfoIndication(records ? &*records : nullptr, nullCount),
                 delayMs});
        } else {
            badValue(o.at("type"), "must be \"voiceNetworkState\" or \"cellInfo\"");
        }
        // done() runs after the branch, so keys read only by the other kind count as unknown here.
        o.done();
    }
    return out;
}

MalformedKind malformedKind(const json& v, const std::string& path) {
    static const std::pair<const char*, MalformedKind> kinds[] = {
        {"unknownType", MalformedKind::UnknownType},
        {"wrongPayloadSize", MalformedKind::WrongPayloadSize},
        {"countMismatch", MalformedKind::CountMismatch},
        {"tooManyRecords", MalformedKind::TooManyRecords},
        {"badMember", MalformedKind::BadMember},
        {"textOverrun", MalformedKind::TextOverrun},
        {"nulInText", MalformedKind::NulInText},
        {"oversized", MalformedKind::Oversized},
        {"shortFrame", MalformedKind::ShortFrame},
        {"truncated", MalformedKind::Truncated},
        {"unknownRequestId", MalformedKind::UnknownRequestId},
        {"wrongAnswerType", MalformedKind::WrongAnswerType},
        {"badHello", MalformedKind::BadHello},
    };
    // Only a string can match; a number or null falls through to the error.
    if (v.is_string()) {
        for (const auto& [name, kind] : kinds) {
            if (v == name) return kind;
        }
    }
    std::string names;
    // The error lists every name in table order, separated by commas.
    for (const auto& k : kinds) names += std::string(names.empty() ? "" : ", ") + k.first;
    badValue(path, "must be one of " + names);
}

Faults faults(Obj& scenario) {
    Faults f;
    // The protocol's own version, unless "helloVersion" below sets another one.
    f.helloVersion = rilwire::kProtocolVersion;
    const json* x = scenario.get("faults");
    if (x == nullptr) return f;
    Obj o(*x, "faults");
    constexpr uint64_t kMax = std::numeric_limits<uint32_t>::max();
    if (const json* n = o.get("closeAfterRequests"))
        f.closeAfterRequests = unsignedIn(*n, o.at("closeAfterRequests"), kMax);
    // closeAfterRequests is optional, but a given 0 is refused. stopReadingAfterRequests has no
    // such check and accepts 0.
    if (f.closeAfterRequests && *f.closeAfterRequests == 0)
        badValue(o.at("closeAfterRequests"), "must be at least 1");
    if (const json* n = o.get("stopReadingAfterRequests"))
        f.stopReadingAfterRequests = unsignedIn(*n, o.at("stopReadingAfterRequests"), kMax);
    sub(o, "malformedFrame", [&](Obj& m) {
        const json* kind = m.get("kind");
        // A malformedFrame object without "kind" is refused.
        if (kind == nullptr) badValue(m.at("kind"), "is required");
        f.malformed = malformedKind(*kind, m.at("kind"));
        if (const json* n = m.get("afterRequests"))
            f.malformedAfterRequests = unsignedIn(*n, m.at("afterRequests"), kMax);
        // The check runs whether or not afterRequests was given, so it also applies to the
        // starting value that Faults gives the field.
        if (f.malformedAfterRequests == 0) badValue(m.at("afterRequests"), "must be at least 1");
    });
    sub(o, "sessionError", [&](Obj& m) {
        // The status is set to 1 before reading, so a sessionError with no "status" still carries
        // status 1.
        f.sessionErrorStatus = 1;
        m.f("status", *f.sessionErrorStatus);
        if (const json* n = m.get("afterRequests"))
            f.sessionErrorAfterRequests = unsignedIn(*n, m.at("afterRequests"), kMax);
        if (f.sessionErrorAfterRequests == 0) badValue(m.at("afterRequests"), "must be at least 1");
    });
    o.f("helloVersion", f.helloVersion);
    o.done();
    return f;
}

// Counted before parsing: the JSON library builds, copies and destroys values
// recursively, so a deep enough document would exhaust the stack.
void checkNesting(const std::string& text) {
    // String state is tracked so that brackets inside JSON strings do not count, and an escaped
    // quote keeps a string open. A ']' or '}' at depth 0 is skipped and left for the parser to
    // refuse.
    size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The bracket that would go one level past kMaxScenarioNesting is refused before any
            // parsing takes place.
            if (++depth > kMaxScenarioNesting)
                throw ScenarioError("scenario: arrays and objects nested more than " +
                                    std::to_string(kMaxScenarioNesting) + " deep");
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
}

}  // namespace

Scenario parseScenario(const std::string& text) {
    // This must come before json::parse, since it exists to keep the parser's recursion off a deep
    // document.
    checkNesting(text);
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        // The library counts the byte it stopped at from 1.
        const auto* parseError = dynamic_cast<const json::parse_error*>(&e);
        // The bounds keep byte - 1 inside text; only when that byte is a NUL does the NUL message
        // replace the library's.
        if (parseError != nullptr && parseError->byte >= 1 && parseError->byte <= text.size() &&
            text[parseError->byte - 1] == '\0')
            throw ScenarioError(nulByteAt(text, parseError->byte - 1));
        throw ScenarioError(notValidJson(text, e));
    }
    // The parser stopped at the first NUL, if any, and took it for the end.
    if (size_t nul = text.find('\0'); nul != std::string::npos)
        throw ScenarioError(nulByteAt(text, nul));
    // Parsed once, on the first call; the language makes the initialisation of a function-local
    // static happen once even across threads.
    static const json defaults = json::parse(kDefaults);

    Scenario sc;
    // Each readOperation marks its key as asked on this root, as do indications and faults, so the
    // final done() refuses only top-level keys that none of them read.
    Obj o(root, "");
    sc.answers[rilwire::kGetVoiceRegStatus] =
        voiceReg(readOperation(o, "voiceRegStatus", defaults));
    sc.answers[rilwire::kGetDataRegStatus] = dataReg(readOperation(o, "dataRegStatus", defaults));
    sc.answers[rilwire::kVoiceRadioTech] =
        voiceRadioTech(readOperation(o, "voiceRadioTech", defaults));
    sc.answers[rilwire::kOperatorName] = operatorName(readOperation(o, "operatorName", defaults));
    // "count" is the only extra key; it is passed on to cellInfo through Operation::extras.
    sc.answers[rilwire::kGetCellInfo] = cellInfo(readOperation(o, "cellInfo", defaults, {"count"}));
    sc.answers[rilwire::kSimGetSimStatus] = simStatus(readOperation(o, "simStatus", defaults));
    sc.answers[rilwire::kSimGetImsi] = imsi(readOperation(o, "imsi", defaults));
    sc.answers[rilwire::kSimIo] = simIo(readOperation(o, "simIo", defaults));
    sc.indications = indications(o);
    sc.faults = faults(o);
    o.done();

    // kMaxPayload is the room a frame leaves after its header. Checking every payload here refuses
    // an oversized scenario when it loads.
    constexpr size_t kMaxPayload = rilwire::kMaxFrameSize - rilwire::kFrameHeaderSize;
    for (const auto& [type, answer] : sc.answers) {
        if (answer.payload.size() > kMaxPayload)
            throw ScenarioError("scenario: an answer does not fit in one frame");
    }
    for (const auto& ind : sc.indications) {
        if (ind.payload.size() > kMaxPayload)
            throw ScenarioError("scenario: an indication does not fit in one frame");
    }
    return sc;
}

}  // namespace riltest
