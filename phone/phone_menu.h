#pragma once

#include <string>
#include <vector>

#include "console_app.h"
#include "ril_api_session.h"

// Network status sub-menu: queries registration, radio technology, operator
// name and cell information through the session, and registers for the
// network state and cell information indications. Answers and indications are
// printed by callbacks that never refer to the menu, so they may arrive after
// the menu is gone.
class PhoneMenu : public ConsoleApp {
  public:
    PhoneMenu(std::string appName, std::string cursor, RilApiSession& rilSession);
    // The command handlers are bound to this object's address.
    PhoneMenu(const PhoneMenu&) = delete;
    PhoneMenu& operator=(const PhoneMenu&) = delete;

    void init();

    void getVoiceRegistration(std::vector<std::string> userInput);
    void getDataRegistration(std::vector<std::string> userInput);
    void requestVoiceRadioTech(std::vector<std::string> userInput);
    void requestOperatorName(std::vector<std::string> userInput);
    void registerForUnsols(std::vector<std::string> userInput);
    void getCellInfo(std::vector<std::string> userInput);

  private:
    RilApiSession& rilSession;
};
