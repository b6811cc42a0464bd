#pragma once

#include <string>
#include <vector>

#include "console_app.h"
#include "ril_api_session.h"

// The top-level menu: owns the one RIL session of the run and opens the
// phone and SIM card services menus on it.
class VelmorConsoleApp : public ConsoleApp {
  public:
    VelmorConsoleApp(const std::string& socketPath, std::string appName, std::string cursor);
    ~VelmorConsoleApp();
    VelmorConsoleApp(const VelmorConsoleApp&) = delete;
    VelmorConsoleApp& operator=(const VelmorConsoleApp&) = delete;

    void init();
    void phoneMenu(std::vector<std::string> userInput);
    void simCardMenu(std::vector<std::string> userInput);
    void displayMenu();

  private:
    RilApiSession rilSession;
};
