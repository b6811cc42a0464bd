// First cut: connects to the daemon socket; requests are refused until the
// wire protocol lands.
#include "ril_api_session.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

class RilApiSession::Impl {
  public:
    explicit Impl(std::string path) : socketPath(std::move(path)) {}
    ~Impl() {
        if (fd >= 0) ::close(fd);
    }
    std::string socketPath;
    int fd = -1;
};

RilApiSession::RilApiSession(const std::string& socketPath)
    : impl(std::make_unique<Impl>(socketPath)) {}

RilApiSession::~RilApiSession() = default;

Status RilApiSession::initialize(const std::function<void(Status)>&) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (impl->socketPath.size() >= sizeof(addr.sun_path)) return FAILURE;
    std::memcpy(addr.sun_path, impl->socketPath.data(), impl->socketPath.size());
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return FAILURE;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
        ::close(fd);
        return FAILURE;
    }
    impl->fd = fd;
    return SUCCESS;
}

Status RilApiSession::getVoiceRegStatus(
    const std::function<void(RIL_Errno, RIL_VoiceRegistrationStateResponse)>&) {
    return FAILURE;
}
Status RilApiSession::getDataRegStatus(
    const std::function<void(RIL_Errno, RIL_DataRegistrationStateResponse)>&) {
    return FAILURE;
}
Status RilApiSession::VoiceRadioTech(const std::function<void(RIL_Errno, int)>&) {
    return FAILURE;
}
Status RilApiSession::operatorName(const std::function<void(RIL_Errno, const char**)>&) {
    return FAILURE;
}
Status RilApiSession::getCellInfo(
    const std::function<void(RIL_Errno, const RIL_CellInfo_v12*, unsigned long)>&) {
    return FAILURE;
}
Status RilApiSession::registerVoiceNetworkStateIndicationHandler(const std::function<void()>&) {
    return FAILURE;
}
Status RilApiSession::registerCellInfoIndicationHandler(
    const std::function<void(const RIL_CellInfo_v12*, unsigned long)>&) {
    return FAILURE;
}
Status RilApiSession::simGetSimStatusReq(
    const std::function<void(RIL_Errno, const RIL_CardStatus_v6*)>&) {
    return FAILURE;
}
Status RilApiSession::simGetImsiReq(const char*,
                                    const std::function<void(RIL_Errno, const char*)>&) {
    return FAILURE;
}
Status RilApiSession::simIOReq(const RIL_SIM_IO_v6&,
                               const std::function<void(RIL_Errno, const RIL_SIM_IO_Response*)>&) {
    return FAILURE;
}
