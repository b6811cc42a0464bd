// Writes one valid stream per message type into a directory: the fuzzer's
// starting corpus. Usage: ril_fuzz_seeds <directory>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "ril_wire_messages.h"

using namespace rilwire;

namespace {

// Each seed file is one byte of piece size followed by a single whole frame built by makeFrame
// from type, id and payload.
void write(const std::string& dir, const std::string& name, uint32_t type, uint32_t id,
           const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> frame = makeFrame(type, id, payload);
    std::ofstream out(dir + "/" + name, std::ios::binary);
    char piece = 7;  // the fuzzer's first byte: the stream arrives in pieces of 7 bytes
    out.write(&piece, 1);
    out.write(reinterpret_cast<const char*>(frame.data()),
              static_cast<std::streamsize>(frame.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: ril_fuzz_seeds <directory>" << std::endl;
        return 1;
    }
    std::string dir = argv[1];
    // Hello, session error and indications carry id 0; each answer and request below has its own
    // id, 1 to 10.
    write(dir, "hello", kHelloReply, 0, encodeVersion(kProtocolVersion));
    write(dir, "session_error", kSessionError, 0, encodeSessionError(3));

    RIL_VoiceRegistrationStateResponse voice;
    // Zeroed first, so every field not set below, including the rest of the mcc array after "310"
    // and its NUL, is zero.
    std::memset(&voice, 0, sizeof voice);
    voice.cellIdentity.cellInfoType = RIL_CELL_INFO_TYPE_GSM;
    std::strcpy(voice.cellIdentity.cellIdentityGsm.mcc, "310");
    write(dir, "voice", kGetVoiceRegStatus | kAnswerFlag, 1,
          encodeVoiceRegAnswer(RIL_E_SUCCESS, voice, 1));
    RIL_DataRegistrationStateResponse data;
    std::memset(&data, 0, sizeof data);
    // Only the type is set: the NR identity stays all zero.
    data.cellIdentity.cellInfoType = RIL_CELL_INFO_TYPE_NR;
    write(dir, "data", kGetDataRegStatus | kAnswerFlag, 2,
          encodeDataRegAnswer(RIL_E_SUCCESS, data, 6));
    write(dir, "tech", kVoiceRadioTech | kAnswerFlag, 3,
          encodeVoiceRadioTechAnswer(RIL_E_SUCCESS, 14));
    // One name present, one absent and one empty, so the seed covers each state of an optional
    // name.
    std::array<std::optional<std::string>, 3> names{"Long", std::nullopt, ""};
    write(dir, "operator", kOperatorName | kAnswerFlag, 4,
          encodeOperatorNameAnswer(RIL_E_SUCCESS, &names));

    // Six entries whose type and member run 1 to 6, one per entry, each with its info zeroed
    // first.
    std::vector<CellInfoEntry> cells(6);
    for (size_t i = 0; i < cells.size(); ++i) {
        std::memset(&cells[i].info, 0, sizeof cells[i].info);
        cells[i].info.cellInfoType = static_cast<RIL_CellInfoType>(i + 1);
        cells[i].member = static_cast<Member>(i + 1);
    }
    write(dir, "cells", kGetCellInfo | kAnswerFlag, 5, encodeCellInfoAnswer(RIL_E_SUCCESS, &cells));
    write(dir, "cells_indication", kCellInfoIndication, 0, encodeCellInfoIndication(&cells));
    // A null list with a count of 5 gives the decoder an absent array together with a nonzero
    // count.
    write(dir, "cells_null", kCellInfoIndication, 0, encodeCellInfoIndication(nullptr, 5));

    RIL_CardStatus_v6 card;
    std::memset(&card, 0, sizeof card);
    card.atr = "3B";
    // Two applications, each with only one of its two strings set; the other pointer stays null
    // from the memset.
    card.num_applications = 2;
    card.applications[0].aid_ptr = "A0";
    card.applications[1].app_label_ptr = "USIM";
    write(dir, "card", kSimGetSimStatus | kAnswerFlag, 6,
          encodeSimStatusAnswer(RIL_E_SUCCESS, &card, 2));
    write(dir, "imsi", kSimGetImsi | kAnswerFlag, 7,
          encodeImsiAnswer(RIL_E_SUCCESS, "001010123456789"));
    RIL_SIM_IO_Response io{144, 0, "abc"};
    write(dir, "simio", kSimIo | kAnswerFlag, 8, encodeSimIoAnswer(RIL_E_SUCCESS, &io));
    // Value-initialised, so every field except path is zero or null.
    RIL_SIM_IO_v6 request{};
    request.path = "3F00";
    write(dir, "simio_request", kSimIo, 9, encodeSimIoRequest(request));
    write(dir, "imsi_request", kSimGetImsi, 10, encodeImsiRequest("A0"));
    return 0;
}
