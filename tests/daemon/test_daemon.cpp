#include "test_daemon.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <iostream>
#include <list>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#include "ril_wire_messages.h"
#include "scenario.h"

namespace riltest {
namespace {

using Clock = std::chrono::steady_clock;

struct Connection {
    int fd = -1;  // closed by its own thread, under the daemon's mutex
    std::thread thread;
    bool finished = false;
};

std::string errnoText(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// A socket file that refuses connections is stale. One that answers belongs to
// a live daemon (maybe the phone's own), so it is never taken over; nor is one
// whose state cannot be told. false: the file went away meanwhile.
bool staleSocket(const std::string& path, const sockaddr_un& addr) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) throw std::runtime_error(errnoText("socket"));
    int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
    int error = rc == 0 ? 0 : errno;
    ::close(fd);
    // A full backlog (EAGAIN) is a live daemon too.
    if (rc == 0 || error == EAGAIN || error == EINPROGRESS)
        throw std::runtime_error("another daemon already listens at " + path + "; left alone");
    if (error == ECONNREFUSED) return true;
    if (error == ENOENT) return false;
    errno = error;
    throw std::runtime_error(errnoText("cannot tell whether a daemon listens at " + path) +
                             "; left alone");
}

// Daemons take turns at changing their socket files: the check for a live
// daemon, the removal of a stale file, the bind and the listen at start, and
// the removal at stop. These are separate steps, so two daemons at one path
// that interleaved them could remove each other's fresh socket, or take one
// that is bound but not yet listening for stale. The turn is an flock on the
// socket's directory, which leaves no lock file behind to clean up or to plant
// a link at; so every daemon in that directory takes turns, whatever its
// socket's name. It is held for those few steps only, so a wait for it is
// short; one that lasts seconds means a daemon stuck halfway, and is given up.
class SocketTurn {
  public:
    // Throws std::runtime_error when the turn cannot be had.
    explicit SocketTurn(const std::string& socketPath) {
        size_t slash = socketPath.rfind('/');
        std::string dir = slash == std::string::npos ? "."
                          : slash == 0               ? "/"
                                                     : socketPath.substr(0, slash);
        fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            throw std::runtime_error(errnoText("cannot open the directory of " + socketPath));
        auto deadline = Clock::now() + std::chrono::seconds(5);
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            int error = errno;
            if (error == EWOULDBLOCK && Clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            ::close(fd);
            if (error == EWOULDBLOCK)
                throw std::runtime_error("another daemon has been starting or stopping at " +
                                         socketPath + " for 5 s; left alone");
            errno = error;
            throw std::runtime_error(errnoText("cannot lock the directory of " + socketPath));
        }
    }
    ~SocketTurn() { ::close(fd); }  // which releases the lock
    SocketTurn(const SocketTurn&) = delete;
    SocketTurn& operator=(const SocketTurn&) = delete;

  private:
    int fd = -1;
};

// Everything the connection threads share with the daemon object.
struct DaemonCore {
    std::string path;
    Scenario scenario;
    int listenFd = -1;
    int wakeRead = -1;  // readable once the daemon stops
    int wakeWrite = -1;
    // The socket file this daemon made; another daemon may take the path over.
    dev_t socketDevice = 0;
    ino_t socketInode = 0;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    bool stopping = false;
    size_t requests = 0;
    std::vector<ReceivedSimIo> simIos;
    std::vector<std::optional<std::string>> aids;
    std::list<Connection> live;
};

}  // namespace

namespace {

// One client connection: the frames it reads, its delayed answers and the
// faults of the scenario, all on the connection's own thread.
class Session {
  public:
    Session(DaemonCore& d, int socketFd) : daemon(d), fd(socketFd) {}
    void run();

  private:
    bool waitReadable(int timeoutMs, bool& readable);
    bool writeAll(const std::vector<uint8_t>& bytes);
    bool send(uint32_t type, uint32_t id, const std::vector<uint8_t>& payload) {
        return writeAll(rilwire::makeFrame(type, id, payload));
    }
    // false: the connection is over.
    bool onFrame(const rilwire::Frame& f);
    bool onRequest(const rilwire::Frame& f);
    bool sendMalformed(const rilwire::Frame& request);
    bool flushDue();

    DaemonCore& daemon;
    const int fd;
    const Faults& faults() const { return daemon.scenario.faults; }
    bool helloDone = false;
    bool reading = true;
    uint64_t requestsHere = 0;
    // Frames waiting for their time, by due time; equal times keep arrival order.
    std::multimap<Clock::time_point, std::vector<uint8_t>> delayed;
};

bool Session::waitReadable(int timeoutMs, bool& readable) {
    pollfd fds[2] = {{fd, static_cast<short>(reading ? POLLIN : 0), 0},
                     {daemon.wakeRead, POLLIN, 0}};
    readable = false;
    int n = ::poll(fds, 2, timeoutMs);
    if (n < 0) return errno == EINTR;
    if (fds[1].revents != 0) return false;
    if (fds[0].revents & (POLLERR | POLLNVAL)) return false;
    // A hang-up with nothing left to read shows up as a zero-byte read.
    readable = (fds[0].revents & (POLLIN | POLLHUP)) != 0 && reading;
    if ((fds[0].revents & POLLHUP) && !reading) return false;
    return true;
}

bool Session::writeAll(const std::vector<uint8_t>& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n =
            ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The client is slow: wait for room, but never past the daemon's end.
            pollfd fds[2] = {{fd, POLLOUT, 0}, {daemon.wakeRead, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0 && errno != EINTR) return false;
            if (fds[1].revents != 0) return false;
            continue;
        }
        return false;
    }
    return true;
}

bool Session::flushDue() {
    auto now = Clock::now();
    while (!delayed.empty() && delayed.begin()->first <= now) {
        std::vector<uint8_t> frame = std::move(delayed.begin()->second);
        delayed.erase(delayed.begin());
        if (!writeAll(frame)) return false;
    }
    return true;
}

void Session::run() {
    if (faults().stopReadingAfterRequests && *faults().stopReadingAfterRequests == 0)
        reading = false;
    rilwire::FrameParser parser;
    uint8_t buffer[16 * 1024];
    for (;;) {
        int timeout = -1;
        if (!delayed.empty()) {
            auto next = delayed.begin()->first;
            auto ms =
                std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
            timeout = ms < 0 ? 0 : static_cast<int>(ms) + 1;
        }
        bool readable = false;
        if (!waitReadable(timeout, readable)) return;
        if (!flushDue()) return;
        if (!readable) continue;
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return;
        size_t offset = 0;
        while (reading && offset < static_cast<size_t>(n)) {
            size_t used = 0;
            auto result = parser.feed(buffer + offset, static_cast<size_t>(n) - offset, used);
            offset += used;
            if (result == rilwire::FrameParser::Result::Error) {
                std::cerr << "ril_test_daemon: bad frame length from client; closing" << std::endl;
                return;
            }
            if (result == rilwire::FrameParser::Result::FrameReady && !onFrame(parser.frame()))
                return;
        }
    }
}

bool Session::onFrame(const rilwire::Frame& f) {
    using namespace rilwire;
    if (!helloDone) {
        uint32_t version = 0;
        if (f.type != kHello || !decodeVersion(f, version)) {
            std::cerr << "ril_test_daemon: client did not start with a hello; closing" << std::endl;
            return false;
        }
        helloDone = true;
        if (!send(kHelloReply, 0, encodeVersion(faults().helloVersion))) return false;
        // A client of another version gets our version, then the door.
        return version == kProtocolVersion;
    }
    return onRequest(f);
}

bool Session::onRequest(const rilwire::Frame& f) {
    using namespace rilwire;
    bool valid = false;
    bool registration = f.type == kRegisterVoiceNetworkState || f.type == kRegisterCellInfo;
    if (registration) {
        valid = decodeEmpty(f);
    } else if (f.type == kSimGetImsi) {
        std::optional<std::string> aid;
        valid = decodeImsiRequest(f, aid);
        if (valid) {
            std::lock_guard<std::mutex> lock(daemon.mutex);
            daemon.aids.push_back(aid);
        }
    } else if (f.type == kSimIo) {
        SimIoRequest r;
        valid = decodeSimIoRequest(f, r);
        if (valid) {
            std::lock_guard<std::mutex> lock(daemon.mutex);
            daemon.simIos.push_back(std::move(r));
        }
    } else if (isRequestType(f.type)) {
        valid = decodeEmpty(f);
    }
    if (!valid) {
        std::cerr << "ril_test_daemon: malformed request of type " << f.type << "; closing"
                  << std::endl;
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(daemon.mutex);
        ++daemon.requests;
    }
    daemon.changed.notify_all();
    ++requestsHere;

    const Faults& fl = faults();
    if (fl.stopReadingAfterRequests && requestsHere >= *fl.stopReadingAfterRequests) {
        reading = false;
        delayed.clear();
        return true;
    }
    if (fl.closeAfterRequests && requestsHere >= *fl.closeAfterRequests) return false;
    if (fl.malformed && requestsHere == fl.malformedAfterRequests) return sendMalformed(f);
    if (fl.sessionErrorStatus && requestsHere == fl.sessionErrorAfterRequests)
        return send(kSessionError, 0, encodeSessionError(*fl.sessionErrorStatus));

    if (f.type == kRegisterCellInfo) {
        // In order: once one indication waits, every later one queues behind it.
        Clock::time_point due = Clock::now();
        bool queued = false;
        for (const EncodedIndication& ind : daemon.scenario.indications) {
            due += std::chrono::milliseconds(ind.delayMs);
            queued = queued || ind.delayMs > 0;
            if (queued)
                delayed.emplace(due, makeFrame(ind.type, 0, ind.payload));
            else if (!send(ind.type, 0, ind.payload))
                return false;
        }
        return true;
    }
    if (registration) return true;
    const EncodedAnswer& answer = daemon.scenario.answers.at(f.type);
    std::vector<uint8_t> frame = makeFrame(f.type | kAnswerFlag, f.requestId, answer.payload);
    if (answer.delayMs > 0) {
        delayed.emplace(Clock::now() + std::chrono::milliseconds(answer.delayMs), std::move(frame));
        return true;
    }
    return writeAll(frame);
}

bool Session::sendMalformed(const rilwire::Frame& request) {
    using namespace rilwire;
    uint32_t answerType = request.type | kAnswerFlag;
    std::vector<uint8_t> goodPayload;
    auto it = daemon.scenario.answers.find(request.type);
    if (it != daemon.scenario.answers.end()) goodPayload = it->second.payload;

    auto rawLength = [](uint32_t length) {
        Encoder e;
        e.u32(length);
        return e.out;
    };
    auto cellIndication = [](uint32_t count, Member member, size_t records) {
        Encoder e;
        e.u8(1);
        e.u32(count);
        std::vector<CellInfoEntry> list(records);
        for (auto& r : list) {
            std::memset(&r.info, 0, sizeof r.info);
            r.info.cellInfoType = RIL_CELL_INFO_TYPE_GSM;
            r.member = member;
        }
        std::vector<uint8_t> body = encodeCellInfoIndication(&list);
        // Keep the records, put the announced count in front of them.
        e.bytes(body.data() + 5, body.size() - 5);
        return e.out;
    };

    switch (*faults().malformed) {
        case MalformedKind::UnknownType:
            return send(0x7F, request.requestId, {});
        case MalformedKind::WrongPayloadSize: {
            std::vector<uint8_t> p = goodPayload;
            p.push_back(0);
            return send(answerType, request.requestId, p);
        }
        case MalformedKind::CountMismatch:
            return send(kCellInfoIndication, 0, cellIndication(3, 1, 2));
        case MalformedKind::TooManyRecords:
            return send(kCellInfoIndication, 0,
                        cellIndication(kMaxCellRecords + 1, 0, kMaxCellRecords + 1));
        case MalformedKind::BadMember:
            return send(kCellInfoIndication, 0, cellIndication(1, kMaxMember + 1, 1));
        case MalformedKind::TextOverrun: {
            Encoder e;
            e.i32(0);
            e.u32(100);  // a text of 100 bytes, of which 3 follow
            e.bytes("310", 3);
            return send(answerType, request.requestId, e.out);
        }
        case MalformedKind::NulInText: {
            Encoder e;
            e.i32(0);
            e.u32(4);
            e.bytes(
                "31\0"
                "0",
                4);
            return send(answerType, request.requestId, e.out);
        }
        case MalformedKind::Oversized:
            return writeAll(rawLength(kMaxFrameSize + 1));
        case MalformedKind::ShortFrame:
            return writeAll(rawLength(kFrameHeaderSize - 1));
        case MalformedKind::Truncated: {
            std::vector<uint8_t> frame = makeFrame(answerType, request.requestId, goodPayload);
            frame.resize(frame.size() / 2);
            writeAll(frame);
            return false;  // and close
        }
        case MalformedKind::UnknownRequestId:
            return send(answerType, request.requestId + 1000, goodPayload);
        case MalformedKind::WrongAnswerType: {
            uint32_t other = request.type == kVoiceRadioTech ? kSimGetImsi : kVoiceRadioTech;
            return send(other | kAnswerFlag, request.requestId,
                        daemon.scenario.answers.at(other).payload);
        }
        case MalformedKind::BadHello:
            return send(kHelloReply, 0, encodeVersion(kProtocolVersion));
    }
    return false;
}

}  // namespace

class TestDaemon::Impl : public DaemonCore {
  public:
    Impl(const std::string& path, const std::string& scenarioJson);
    ~Impl();

  private:
    // Removes a stale socket file, then binds and listens, all in one turn.
    void listen(const sockaddr_un& addr);
    void acceptLoop();
    void serve(Connection* c);
    std::thread acceptThread;
};

TestDaemon::Impl::Impl(const std::string& socketPath, const std::string& scenarioJson) {
    path = socketPath;
    scenario = parseScenario(scenarioJson);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof(addr.sun_path))
        throw std::runtime_error("socket path is empty or too long: " + path);
    std::memcpy(addr.sun_path, path.data(), path.size());

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error(errnoText("pipe"));
    wakeRead = fds[0];
    wakeWrite = fds[1];
    try {
        listen(addr);
    } catch (...) {
        ::close(wakeRead);
        ::close(wakeWrite);
        throw;
    }
    acceptThread = std::thread([this] { acceptLoop(); });
}

void TestDaemon::Impl::listen(const sockaddr_un& addr) {
    SocketTurn turn(path);
    // Only a stale socket is removed; any other file at the path is left alone.
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode)) throw std::runtime_error("not a socket, left in place: " + path);
        if (staleSocket(path, addr) && ::unlink(path.c_str()) != 0 && errno != ENOENT)
            throw std::runtime_error(errnoText("cannot remove " + path));
    }
    listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listenFd < 0) throw std::runtime_error(errnoText("socket"));
    if (::bind(listenFd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd, 16) != 0) {
        std::string error = errnoText("cannot listen at " + path);
        ::close(listenFd);
        throw std::runtime_error(error);
    }
    if (::lstat(path.c_str(), &st) == 0) {
        socketDevice = st.st_dev;
        socketInode = st.st_ino;
    }
}

TestDaemon::Impl::~Impl() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        for (Connection& c : live) {
            if (c.fd >= 0) ::shutdown(c.fd, SHUT_RDWR);
        }
    }
    uint8_t byte = 1;
    [[maybe_unused]] ssize_t ignored = ::write(wakeWrite, &byte, 1);
    acceptThread.join();
    for (Connection& c : live) c.thread.join();
    ::close(listenFd);
    ::close(wakeRead);
    ::close(wakeWrite);
    // A daemon starting meanwhile may have replaced the file; without the turn
    // it could do so between the check and the removal. A file left for want
    // of the turn is stale and replaced by the next daemon.
    try {
        SocketTurn turn(path);
        struct stat st;
        if (::lstat(path.c_str(), &st) == 0 && st.st_dev == socketDevice &&
            st.st_ino == socketInode)
            ::unlink(path.c_str());
    } catch (const std::runtime_error&) {
    }
}

void TestDaemon::Impl::acceptLoop() {
    // After an accept that failed for want of descriptors, memory or threads,
    // the waiting connection keeps the listening socket readable: watching it
    // at once would spin. The daemon rests a while instead, serving the
    // connections it has, and says so once per shortage.
    constexpr int kRestMs = 100;
    bool resting = false;
    auto rest = [&resting](const std::string& why) {
        if (!resting) std::cerr << "ril_test_daemon: " << why << "; retrying" << std::endl;
        resting = true;
    };
    for (;;) {
        pollfd fds[2] = {{listenFd, static_cast<short>(resting ? 0 : POLLIN), 0},
                         {wakeRead, POLLIN, 0}};
        int n = ::poll(fds, 2, resting ? kRestMs : -1);
        if (n < 0 && errno != EINTR) return;
        if (fds[1].revents != 0) return;
        if (n <= 0 && !resting) continue;
        int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ||
                errno == ECONNABORTED) {
                resting = false;
            } else {
                rest(errnoText("cannot accept a connection"));
            }
            continue;
        }
        resting = false;
        std::lock_guard<std::mutex> lock(mutex);
        // Reap the threads of connections that have ended.
        for (auto it = live.begin(); it != live.end();) {
            if (it->finished) {
                it->thread.join();
                it = live.erase(it);
            } else {
                ++it;
            }
        }
        if (stopping) {
            ::close(fd);
            return;
        }
        Connection& c = live.emplace_back();
        c.fd = fd;
        try {
            c.thread = std::thread([this, &c] { serve(&c); });
        } catch (const std::system_error& e) {
            live.pop_back();
            ::close(fd);
            rest(std::string("cannot start a connection thread: ") + e.what());
        }
    }
}

void TestDaemon::Impl::serve(Connection* c) {
    int fd;
    {
        std::lock_guard<std::mutex> lock(mutex);
        fd = c->fd;
    }
    Session(*this, fd).run();
    std::lock_guard<std::mutex> lock(mutex);
    ::close(c->fd);
    c->fd = -1;
    c->finished = true;
}

TestDaemon::TestDaemon(const std::string& socketPath, const std::string& scenarioJson)
    : impl(std::make_unique<Impl>(socketPath, scenarioJson)) {}

TestDaemon::~TestDaemon() = default;

size_t TestDaemon::requestCount() const {
    std::lock_guard<std::mutex> lock(impl->mutex);
    return impl->requests;
}

bool TestDaemon::waitForRequestCount(size_t n, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(impl->mutex);
    return impl->changed.wait_for(lock, timeout, [&] { return impl->requests >= n; });
}

std::vector<ReceivedSimIo> TestDaemon::simIoRequests() const {
    std::lock_guard<std::mutex> lock(impl->mutex);
    return impl->simIos;
}

std::vector<std::optional<std::string>> TestDaemon::imsiAids() const {
    std::lock_guard<std::mutex> lock(impl->mutex);
    return impl->aids;
}

void TestDaemon::closeConnections() {
    std::lock_guard<std::mutex> lock(impl->mutex);
    for (Connection& c : impl->live) {
        if (c.fd >= 0) ::shutdown(c.fd, SHUT_RDWR);
    }
}

const std::string& TestDaemon::socketPath() const {
    return impl->path;
}

}  // namespace riltest
