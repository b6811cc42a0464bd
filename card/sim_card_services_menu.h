#pragma once

#include <string>
#include <vector>

#include "console_app.h"
#include "ril_api_session.h"

// The SIM card services sub-menu: its one command opens the card services menu
// on the same session.
class SimCardServicesMenu : public ConsoleApp {
  public:
    SimCardServicesMenu(std::string appName, std::string cursor, RilApiSession& rilSession);
    // The handlers are bound to this object's address.
    SimCardServicesMenu(const SimCardServicesMenu&) = delete;
    SimCardServicesMenu& operator=(const SimCardServicesMenu&) = delete;

    void init();
    void cardServicesMenu(std::vector<std::string> userInput);

  private:
    RilApiSession& rilSession;
};
