// The session talks to the daemon over a Unix stream socket with the protocol
// of WIRE_PROTOCOL.md. Requests are written by the caller's thread under a
// short deadline; one reader thread decodes answers and indications and runs
// the callbacks, one frame at a time, so nothing queues up inside the session.
#include "ril_api_session.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "ril_wire_messages.h"

namespace {

using Clock = std::chrono::steady_clock;

// How long a request may wait for the socket to take its frame.
constexpr std::chrono::milliseconds kSendTimeout(1000);
// How long initialize waits for the daemon's hello.
constexpr std::chrono::milliseconds kConnectTimeout(2000);
// How long the destructor waits for answers still on their way: long enough
// for a modem's slow SIM access, short enough that a daemon which never
// answers does not keep the console from ending.
constexpr std::chrono::milliseconds kDrainTimeout(3000);

int msLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

// -1 when the daemon cannot be reached. A local stream socket connects at
// once or not at all; it never reports a connection still in progress.
int connectTo(const std::string& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof(addr.sun_path)) return -1;
    std::memcpy(addr.sun_path, path.data(), path.size());
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) return fd;
    ::close(fd);
    return -1;
}

}  // namespace

class RilApiSession::Impl {
  public:
    explicit Impl(std::string path) : socketPath(std::move(path)) {}
    ~Impl() {
        {
            std::lock_guard<std::mutex> lock(stateMutex);
            drainDeadline = Clock::now() + kDrainTimeout;
        }
        drain();
        stop();
    }

    Status initialize(const std::function<void(Status)>& errorCallback);

    // Sends one request; onAnswer decodes the answer frame and runs the caller's
    // callback, and returns false when the frame is not a valid answer.
    Status request(uint32_t type, std::vector<uint8_t> payload,
                   std::function<bool(const rilwire::Frame&)> onAnswer);
    Status registerHandler(uint32_t type, const std::function<void()>* voice,
                           const std::function<void(const RIL_CellInfo_v12*, unsigned long)>* cell);

  private:
    struct Pending {
        uint32_t type;
        std::function<bool(const rilwire::Frame&)> onAnswer;
    };

    bool sendFrame(const std::vector<uint8_t>& frame);
    bool readHello(Clock::time_point deadline);
    void readerLoop();
    enum class Dispatched { Done, Failed, Dropped };
    // Failed on a protocol error (or a session error sent by the daemon, with
    // its status in errorStatus); Dropped once the drain deadline has passed.
    Dispatched dispatch(const rilwire::Frame& f, Status& errorStatus);
    void fail(Status status);
    // Waits until no request is pending, the link is gone or the drain
    // deadline has passed.
    void drain();
    // With stateMutex held. The reader asks this right before it starts each
    // callback, under the same lock as it takes the callback out, so that none
    // starts once the deadline has passed. A callback whose check came just
    // before the deadline may begin a moment after it; the destructor then
    // waits for it as for any callback running at the deadline.
    bool pastDrainDeadline() const { return Clock::now() >= drainDeadline; }
    void stop();

    const std::string socketPath;
    int fd = -1;
    std::thread reader;

    std::mutex stateMutex;  // guards the members up to sendMutex
    bool connected = false;
    bool stopping = false;
    // Set by the destructor: callbacks may start until then, none after it.
    Clock::time_point drainDeadline = Clock::time_point::max();
    uint32_t nextRequestId = 1;
    std::unordered_map<uint32_t, Pending> pending;
    std::condition_variable nonePending;  // signalled when pending empties or the link goes
    std::function<void(Status)> onSessionError;
    std::shared_ptr<const std::function<void()>> voiceHandler;
    std::shared_ptr<const std::function<void(const RIL_CellInfo_v12*, unsigned long)>> cellHandler;

    std::mutex sendMutex;  // keeps frames whole on the socket

    // Reader-thread buffers, reused from frame to frame.
    rilwire::FrameParser parser;
    rilwire::CellInfoList cells;
};

Status RilApiSession::Impl::initialize(const std::function<void(Status)>& errorCallback) {
    {
        std::lock_guard<std::mutex> lock(stateMutex);
        if (connected) return FAILURE;
    }
    stop();  // a session that broke earlier may start again

    auto deadline = Clock::now() + kConnectTimeout;
    fd = connectTo(socketPath);
    if (fd < 0) return FAILURE;
    // Reads block (the reader thread is woken by shutdown when the session
    // closes); writes never do, they pass MSG_DONTWAIT and wait with a deadline.
    int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        fd = -1;
        return FAILURE;
    }

    if (!sendFrame(rilwire::makeFrame(rilwire::kHello, 0,
                                      rilwire::encodeVersion(rilwire::kProtocolVersion))) ||
        !readHello(deadline)) {
        stop();
        return FAILURE;
    }
    {
        std::lock_guard<std::mutex> lock(stateMutex);
        connected = true;
        stopping = false;
        onSessionError = errorCallback;
        parser = rilwire::FrameParser();
    }
    reader = std::thread([this] { readerLoop(); });
    return SUCCESS;
}

// Reads exactly the daemon's hello reply; nothing else may come first.
bool RilApiSession::Impl::readHello(Clock::time_point deadline) {
    rilwire::FrameParser helloParser;
    uint8_t byte;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, msLeft(deadline)) != 1) return false;
        // One byte at a time, so that nothing after the hello is taken from the
        // socket before the reader thread owns it.
        ssize_t n = ::recv(fd, &byte, 1, MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (n <= 0) return false;
        size_t used = 0;
        auto result = helloParser.feed(&byte, 1, used);
        if (result == rilwire::FrameParser::Result::Error) return false;
        if (result == rilwire::FrameParser::Result::FrameReady) {
            uint32_t version = 0;
            const rilwire::Frame& f = helloParser.frame();
            return f.type == rilwire::kHelloReply && f.requestId == 0 &&
                   rilwire::decodeVersion(f, version) && version == rilwire::kProtocolVersion;
        }
    }
}

bool RilApiSession::Impl::sendFrame(const std::vector<uint8_t>& frame) {
    bool broken = false;
    std::lock_guard<std::mutex> lock(sendMutex);
    auto deadline = Clock::now() + kSendTimeout;
    size_t sent = 0;
    for (;;) {
        ssize_t n =
            ::send(fd, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            if (sent == frame.size()) return true;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            int left = msLeft(deadline);
            pollfd p{fd, POLLOUT, 0};
            // Whatever poll reports, the next send tells how things stand.
            if (left > 0 && (::poll(&p, 1, left) >= 0 || errno == EINTR)) continue;
            // The daemon has not taken the frame in time. A frame cut short
            // leaves the stream unusable; one that never started leaves it intact.
            broken = sent > 0;
        } else {
            broken = true;
        }
        if (broken) ::shutdown(fd, SHUT_RDWR);
        return false;
    }
}

Status RilApiSession::Impl::request(uint32_t type, std::vector<uint8_t> payload,
                                    std::function<bool(const rilwire::Frame&)> onAnswer) {
    if (payload.size() > rilwire::kMaxFrameSize - rilwire::kFrameHeaderSize) return FAILURE;
    uint32_t id;
    {
        std::lock_guard<std::mutex> lock(stateMutex);
        if (!connected) return FAILURE;
        id = nextRequestId++;
        if (nextRequestId == 0) nextRequestId = 1;
        // Registered before the frame goes out: the answer may come at once.
        pending[id] = Pending{type, std::move(onAnswer)};
    }
    if (sendFrame(rilwire::makeFrame(type, id, payload))) return SUCCESS;
    std::lock_guard<std::mutex> lock(stateMutex);
    pending.erase(id);
    return FAILURE;
}

Status RilApiSession::Impl::registerHandler(
    uint32_t type, const std::function<void()>* voice,
    const std::function<void(const RIL_CellInfo_v12*, unsigned long)>* cell) {
    {
        std::lock_guard<std::mutex> lock(stateMutex);
        if (!connected) return FAILURE;
        // Replaced before the daemon hears of it, so that its first indication
        // already finds the new handler.
        if (voice != nullptr) voiceHandler = std::make_shared<const std::function<void()>>(*voice);
        if (cell != nullptr)
            cellHandler =
                std::make_shared<const std::function<void(const RIL_CellInfo_v12*, unsigned long)>>(
                    *cell);
    }
    return sendFrame(rilwire::makeFrame(type, 0, {})) ? SUCCESS : FAILURE;
}

void RilApiSession::Impl::readerLoop() {
    uint8_t buffer[64 * 1024];
    for (;;) {
        {
            // Past the deadline whatever is still to come is dropped.
            std::lock_guard<std::mutex> lock(stateMutex);
            if (pastDrainDeadline()) return;
        }
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        // End of stream or an error; when the destructor shut the socket down,
        // fail() stays silent.
        if (n <= 0) {
            fail(FAILURE);
            return;
        }
        size_t offset = 0;
        while (offset < static_cast<size_t>(n)) {
            size_t used = 0;
            auto result = parser.feed(buffer + offset, static_cast<size_t>(n) - offset, used);
            offset += used;
            if (result == rilwire::FrameParser::Result::Error) {
                fail(FAILURE);
                return;
            }
            if (result == rilwire::FrameParser::Result::FrameReady) {
                Status status = FAILURE;
                Dispatched d = dispatch(parser.frame(), status);
                if (d == Dispatched::Dropped) return;
                if (d == Dispatched::Failed) {
                    fail(status);
                    return;
                }
            }
        }
    }
}

RilApiSession::Impl::Dispatched RilApiSession::Impl::dispatch(const rilwire::Frame& f,
                                                              Status& errorStatus) {
    using namespace rilwire;
    if (f.type == kSessionError) {
        int32_t status = 0;
        if (!decodeSessionError(f, status)) return Dispatched::Failed;
        // A zero status would tell the caller nothing went wrong.
        errorStatus = status != 0 ? static_cast<Status>(status) : FAILURE;
        return Dispatched::Failed;
    }
    if (f.type == kVoiceNetworkStateIndication) {
        if (!decodeEmpty(f)) return Dispatched::Failed;
        std::shared_ptr<const std::function<void()>> handler;
        {
            std::lock_guard<std::mutex> lock(stateMutex);
            if (pastDrainDeadline()) return Dispatched::Dropped;
            handler = voiceHandler;
        }
        if (handler) (*handler)();
        return Dispatched::Done;
    }
    if (f.type == kCellInfoIndication) {
        if (!decodeCellInfoIndication(f, cells)) return Dispatched::Failed;
        std::shared_ptr<const std::function<void(const RIL_CellInfo_v12*, unsigned long)>> handler;
        {
            std::lock_guard<std::mutex> lock(stateMutex);
            if (pastDrainDeadline()) return Dispatched::Dropped;
            handler = cellHandler;
        }
        if (handler) (*handler)(cells.array(), cells.count);
        return Dispatched::Done;
    }
    if ((f.type & kAnswerFlag) != 0) {
        Pending p;
        {
            std::lock_guard<std::mutex> lock(stateMutex);
            if (pastDrainDeadline()) return Dispatched::Dropped;
            auto it = pending.find(f.requestId);
            // An answer to nothing we asked, or of another kind, is a protocol error;
            // matching the pending request's type also rules out non-request types.
            if (it == pending.end() || (it->second.type | kAnswerFlag) != f.type)
                return Dispatched::Failed;
            p = std::move(it->second);
            pending.erase(it);
            // A waiting destructor may go on: it joins this thread, so the
            // callback below still completes first.
            if (pending.empty()) nonePending.notify_all();
        }
        return p.onAnswer(f) ? Dispatched::Done : Dispatched::Failed;
    }
    return Dispatched::Failed;
}

void RilApiSession::Impl::fail(Status status) {
    std::function<void(Status)> callback;
    {
        std::lock_guard<std::mutex> lock(stateMutex);
        if (!connected) return;
        connected = false;
        // Unanswered requests are dropped, never answered with made-up data.
        pending.clear();
        nonePending.notify_all();
        if (!stopping && !pastDrainDeadline()) callback = std::move(onSessionError);
        onSessionError = nullptr;
    }
    ::shutdown(fd, SHUT_RDWR);
    if (callback) callback(status);
}

void RilApiSession::Impl::drain() {
    std::unique_lock<std::mutex> lock(stateMutex);
    nonePending.wait_until(lock, drainDeadline, [this] { return !connected || pending.empty(); });
}

void RilApiSession::Impl::stop() {
    {
        std::lock_guard<std::mutex> lock(stateMutex);
        stopping = true;
        connected = false;
    }
    if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
    if (reader.joinable()) reader.join();
    if (fd >= 0) ::close(fd);
    fd = -1;
    std::lock_guard<std::mutex> lock(stateMutex);
    pending.clear();
    voiceHandler.reset();
    cellHandler.reset();
    onSessionError = nullptr;
}

RilApiSession::RilApiSession(const std::string& socketPath)
    : impl(std::make_unique<Impl>(socketPath)) {}

RilApiSession::~RilApiSession() = default;

Status RilApiSession::initialize(const std::function<void(Status)>& sessionErrorCallback) {
    return impl->initialize(sessionErrorCallback);
}

Status RilApiSession::getVoiceRegStatus(
    const std::function<void(RIL_Errno, RIL_VoiceRegistrationStateResponse)>& callback) {
    if (!callback) return FAILURE;
    return impl->request(rilwire::kGetVoiceRegStatus, {}, [callback](const rilwire::Frame& f) {
        RIL_Errno error;
        RIL_VoiceRegistrationStateResponse response;
        if (!rilwire::decodeVoiceRegAnswer(f, error, response)) return false;
        callback(error, response);
        return true;
    });
}

Status RilApiSession::getDataRegStatus(
    const std::function<void(RIL_Errno, RIL_DataRegistrationStateResponse)>& callback) {
    if (!callback) return FAILURE;
    return impl->request(rilwire::kGetDataRegStatus, {}, [callback](const rilwire::Frame& f) {
        RIL_Errno error;
        RIL_DataRegistrationStateResponse response;
        if (!rilwire::decodeDataRegAnswer(f, error, response)) return false;
        callback(error, response);
        return true;
    });
}

Status RilApiSession::VoiceRadioTech(const std::function<void(RIL_Errno, int)>& callback) {
    if (!callback) return FAILURE;
    return impl->request(rilwire::kVoiceRadioTech, {}, [callback](const rilwire::Frame& f) {
        RIL_Errno error;
        int32_t tech;
        if (!rilwire::decodeVoiceRadioTechAnswer(f, error, tech)) return false;
        callback(error, tech);
        return true;
    });
}

Status RilApiSession::operatorName(const std::function<void(RIL_Errno, const char**)>& callback) {
    if (!callback) return FAILURE;
    return impl->request(rilwire::kOperatorName, {}, [callback](const rilwire::Frame& f) {
        RIL_Errno error;
        rilwire::OperatorNameMessage m;
        if (!rilwire::decodeOperatorNameAnswer(f, error, m)) return false;
        const char* names[3];
        for (size_t i = 0; i < 3; ++i) names[i] = m.names[i] ? m.names[i]->c_str() : nullptr;
        callback(error, m.present ? names : nullptr);
        return true;
    });
}

Status RilApiSession::getCellInfo(
    const std::function<void(RIL_Errno, const RIL_CellInfo_v12*, unsigned long)>& callback) {
    if (!callback) return FAILURE;
    return impl->request(rilwire::kGetCellInfo, {}, [callback](const rilwire::Frame& f) {
        RIL_Errno error;
        rilwire::CellInfoList list;
        if (!rilwire::decodeCellInfoAnswer(f, error, list)) return false;
        callback(error, list.array(), list.count);
        return true;
    });
}

Status RilApiSession::registerVoiceNetworkStateIndicationHandler(
    const std::function<void()>& handler) {
    if (!handler) return FAILURE;
    return impl->registerHandler(rilwire::kRegisterVoiceNetworkState, &handler, nullptr);
}

Status RilApiSession::registerCellInfoIndicationHandler(
    const std::function<void(const RIL_CellInfo_v12*, unsigned long)>& handler) {
    if (!handler) return FAILURE;
    return impl->registerHandler(rilwire::kRegisterCellInfo, nullptr, &handler);
}

Status RilApiSession::simGetSimStatusReq(
    const std::function<void(RIL_Errno, const RIL_CardStatus_v6*)>& callback) {
    if (!callback) return FAILURE;
    return impl->request(rilwire::kSimGetSimStatus, {}, [callback](const rilwire::Frame& f) {
        RIL_Errno error;
        rilwire::CardStatusMessage m;
        if (!rilwire::decodeSimStatusAnswer(f, error, m)) return false;
        callback(error, m.present ? m.status() : nullptr);
        return true;
    });
}

Status RilApiSession::simGetImsiReq(const char* aid,
                                    const std::function<void(RIL_Errno, const char*)>& callback) {
    if (!callback) return FAILURE;
    return impl->request(rilwire::kSimGetImsi, rilwire::encodeImsiRequest(aid),
                         [callback](const rilwire::Frame& f) {
                             RIL_Errno error;
                             std::optional<std::string> imsi;
                             if (!rilwire::decodeImsiAnswer(f, error, imsi)) return false;
                             callback(error, imsi ? imsi->c_str() : nullptr);
                             return true;
                         });
}

Status RilApiSession::simIOReq(
    const RIL_SIM_IO_v6& request,
    const std::function<void(RIL_Errno, const RIL_SIM_IO_Response*)>& callback) {
    if (!callback) return FAILURE;
    return impl->request(
        rilwire::kSimIo, rilwire::encodeSimIoRequest(request), [callback](const rilwire::Frame& f) {
            RIL_Errno error;
            rilwire::SimIoAnswer a;
            if (!rilwire::decodeSimIoAnswer(f, error, a)) return false;
            RIL_SIM_IO_Response response{};
            response.sw1 = a.sw1;
            response.sw2 = a.sw2;
            response.simResponse = a.simResponse ? a.simResponse->c_str() : nullptr;
            callback(error, a.present ? &response : nullptr);
            return true;
        });
}
