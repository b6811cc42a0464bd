#pragma once

#include <string>
#include <vector>

#include "console_app.h"
#include "ril_api_session.h"

// The card services menu: card status, IMSI and SIM I/O requests. Each
// handler sends its request, reports at once whether it went out, and leaves
// the answer to a callback that prints it whenever it arrives.
class CardServicesMenu : public ConsoleApp {
  public:
    CardServicesMenu(std::string appName, std::string cursor, RilApiSession& rilSession);
    // The handlers are bound to this object's address.
    CardServicesMenu(const CardServicesMenu&) = delete;
    CardServicesMenu& operator=(const CardServicesMenu&) = delete;

    void init();
    void getCardState(std::vector<std::string> userInput);
    void getImsirequest(std::vector<std::string> userInput);
    void setSimIoReq(std::vector<std::string> userInput);

  private:
    RilApiSession& rilSession;
};

// The argument names of "Sim_Io_req", in the order the words are typed; the
// menu lists them and the handler names them when a word is rejected.
extern const std::vector<std::string> simIoArgumentNames;
