#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ril_types.h"

// Client session with the RIL daemon. Requests return at once (0 = handed to
// the daemon); answers and indications arrive later on the session's reader
// thread through the callbacks given here. The session keeps its own copy of
// every callback and of all request data, so callers may pass temporaries.
// A callback must not destroy or re-initialize its own session: both join the
// reader thread, which cannot join itself.
//
// Callbacks may still run while the session is being destroyed (see the
// destructor), so whatever they capture must outlive the session: declare it
// before the session, or as a member ahead of it.
class RilApiSession {
  public:
    explicit RilApiSession(const std::string& socketPath);
    // Waits for the answers to requests already sent, so that leaving the
    // console does not drop them: until none is pending, the daemon is lost,
    // or 3 seconds have passed, whichever comes first. Indications do not make
    // it wait longer. Callbacks (answers, indications, the session error) run
    // while it waits. Then it shuts the connection down, so that nothing more
    // arrives, but the reader still runs the callbacks of the answers and
    // indications already received, in order, until none is left or the 3
    // seconds have passed: indications that came before the operator left are
    // still printed. A session error among them gets no callback, the session
    // ending anyway, and what came after it is dropped, as after a frame that
    // cannot be decoded.
    // The reader checks the clock right before it starts each callback; once
    // the deadline has passed, none starts and what has arrived is dropped.
    // A callback whose check came just before the deadline may begin a moment
    // after it. The destructor returns when the reader thread has ended, that
    // is once the callback running then, if any, ends; none runs after it
    // returns.
    ~RilApiSession();
    RilApiSession(const RilApiSession&) = delete;
    RilApiSession& operator=(const RilApiSession&) = delete;

    Status initialize(const std::function<void(Status)>& sessionErrorCallback);

    Status getVoiceRegStatus(
        const std::function<void(RIL_Errno, RIL_VoiceRegistrationStateResponse)>& callback);
    Status getDataRegStatus(
        const std::function<void(RIL_Errno, RIL_DataRegistrationStateResponse)>& callback);
    Status VoiceRadioTech(const std::function<void(RIL_Errno, int)>& callback);
    Status operatorName(const std::function<void(RIL_Errno, const char**)>& callback);
    Status getCellInfo(
        const std::function<void(RIL_Errno, const RIL_CellInfo_v12*, unsigned long)>& callback);

    Status registerVoiceNetworkStateIndicationHandler(const std::function<void()>& handler);
    Status registerCellInfoIndicationHandler(
        const std::function<void(const RIL_CellInfo_v12*, unsigned long)>& handler);

    Status simGetSimStatusReq(
        const std::function<void(RIL_Errno, const RIL_CardStatus_v6*)>& callback);
    Status simGetImsiReq(const char* aid,
                         const std::function<void(RIL_Errno, const char*)>& callback);
    Status simIOReq(const RIL_SIM_IO_v6& request,
                    const std::function<void(RIL_Errno, const RIL_SIM_IO_Response*)>& callback);

  private:
    class Impl;
    std::unique_ptr<Impl> impl;
};
