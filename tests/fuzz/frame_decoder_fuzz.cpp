// libFuzzer target: bytes from a daemon (or a client) go through the frame
// parser in pieces, and every complete frame through the decoder of its type.
// Whatever the bytes, nothing may crash, leak, overrun or allocate beyond the
// frame cap.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ril_wire_messages.h"

namespace {

using namespace rilwire;

// Reads what a callback would read, so that the sanitizers see every byte.
volatile size_t sink;

// Reads each record's NR operator long name through strnlen capped at RIL_OPERATOR_NAME_SIZE, so
// an unterminated name is read up to the array's end and no further. It reads the NR union member
// whatever the record's type. A null array reads nothing, even when count is not zero.
void touch(const RIL_CellInfo_v12* cells, unsigned long count) {
    for (unsigned long i = 0; cells != nullptr && i < count; ++i) {
        sink = sink +
               strnlen(cells[i].nr.cellIdentityNr.operatorNames.alphaLong, RIL_OPERATOR_NAME_SIZE) +
               static_cast<size_t>(cells[i].cellInfoType);
    }
}

void touch(const char* text) {
    if (text != nullptr) sink = sink + std::strlen(text);
}

// Picks the decoder by frame type: an answer is its request type ORed with kAnswerFlag, and any
// type not listed goes to decodeEmpty. Decoded values are dropped unless a case touches them;
// error is written by the answer decoders and never read here.
void decode(const Frame& f) {
    RIL_Errno error;
    switch (f.type) {
        case kHello:
        case kHelloReply: {
            uint32_t version;
            decodeVersion(f, version);
            break;
        }
        case kSessionError: {
            int32_t status;
            decodeSessionError(f, status);
            break;
        }
        case kSimGetImsi: {
            std::optional<std::string> aid;
            decodeImsiRequest(f, aid);
            break;
        }
        case kSimIo: {
            SimIoRequest r;
            decodeSimIoRequest(f, r);
            break;
        }
        case kGetVoiceRegStatus | kAnswerFlag: {
            RIL_VoiceRegistrationStateResponse r;
            decodeVoiceRegAnswer(f, error, r);
            break;
        }
        case kGetDataRegStatus | kAnswerFlag: {
            RIL_DataRegistrationStateResponse r;
            decodeDataRegAnswer(f, error, r);
            break;
        }
        case kVoiceRadioTech | kAnswerFlag: {
            int32_t tech;
            decodeVoiceRadioTechAnswer(f, error, tech);
            break;
        }
        case kOperatorName | kAnswerFlag: {
            OperatorNameMessage m;
            // Names are read only after a successful decode, and a null name is passed on as a
            // null pointer, which touch skips.
            if (decodeOperatorNameAnswer(f, error, m)) {
                for (const auto& name : m.names) touch(name ? name->c_str() : nullptr);
            }
            break;
        }
        case kGetCellInfo | kAnswerFlag: {
            CellInfoList list;
            // The array is touched only when the decoder succeeded, with the count the decoder
            // reported.
            if (decodeCellInfoAnswer(f, error, list)) touch(list.array(), list.count);
            break;
        }
        case kCellInfoIndication: {
            CellInfoList list;
            if (decodeCellInfoIndication(f, list)) touch(list.array(), list.count);
            break;
        }
        case kSimGetSimStatus | kAnswerFlag: {
            CardStatusMessage m;
            // status() is dereferenced only when the message says a card status is present.
            if (decodeSimStatusAnswer(f, error, m) && m.present) {
                const RIL_CardStatus_v6* s = m.status();
                touch(s->atr);
                touch(s->iccid);
                // As a reader does: the count taken unsigned, stopped at the capacity.
                for (uint32_t i = 0; i < static_cast<uint32_t>(s->num_applications) &&
                                     i < static_cast<uint32_t>(RIL_CARD_MAX_APPS);
                     ++i) {
                    touch(s->applications[i].aid_ptr);
                    touch(s->applications[i].app_label_ptr);
                }
            }
            break;
        }
        case kSimGetImsi | kAnswerFlag: {
            std::optional<std::string> imsi;
            decodeImsiAnswer(f, error, imsi);
            break;
        }
        case kSimIo | kAnswerFlag: {
            SimIoAnswer a;
            if (decodeSimIoAnswer(f, error, a))
                touch(a.simResponse ? a.simResponse->c_str() : nullptr);
            break;
        }
        default:
            decodeEmpty(f);
            break;
    }
}

}  // namespace

// A zero-length input carries no piece size and is skipped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte sets the size of the pieces the stream arrives in.
    size_t piece = data[0] == 0 ? size : data[0];
    ++data;
    --size;
    FrameParser parser;
    size_t offset = 0;
    while (offset < size) {
        size_t chunk = size - offset < piece ? size - offset : piece;
        size_t taken = 0;
        // One feed may stop early, for instance at the end of a frame, and reports how much it
        // took in used, so the rest of the same piece is fed again until all of it is taken.
        while (taken < chunk) {
            size_t used = 0;
            auto result = parser.feed(data + offset + taken, chunk - taken, used);
            taken += used;
            // After a parse error the rest of the input is not fed.
            if (result == FrameParser::Result::Error) return 0;
            // Each ready frame is decoded at once, before the next feed call.
            if (result == FrameParser::Result::FrameReady) decode(parser.frame());
        }
        offset += chunk;
    }
    return 0;
}
