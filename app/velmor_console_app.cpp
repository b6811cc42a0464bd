/*
 * Runs the top-level menu. It connects the run's one RIL session and registers two commands. Each
 * command runs a nested menu on that same session. When a nested menu's loop returns, this menu is
 * drawn again.
 */
#include "velmor_console_app.h"

#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "phone_menu.h"
#include "session_error_notice.h"
#include "sim_card_services_menu.h"

// The session member is built after the ConsoleApp base, from the socket path alone; connecting
// waits for init.
VelmorConsoleApp::VelmorConsoleApp(const std::string& socketPath, std::string appName,
                                   std::string cursor)
    : ConsoleApp(appName, cursor), rilSession(socketPath) {}

// The session goes first, as a member, before the menu base.
VelmorConsoleApp::~VelmorConsoleApp() = default;

void VelmorConsoleApp::init() {
    // The callback prints any later session error; a failed initialize is only noted, and the menu
    // is still built so the operator can read it and exit.
    Status status =
        rilSession.initialize([](Status sessionStatus) { printSessionErrorNotice(sessionStatus); });
    if (status != 0) {
        // One insertion, left unflushed: the banner follows at once.
        std::cout << "Failed to initialize API session.";
    }

    // Both commands take no arguments, so "Phone_Status" or 1 and "Simcard" or 2 match only when
    // typed alone; the handlers are bound to this object.
    std::vector<std::shared_ptr<ConsoleAppCommand>> mainMenuCommands = {
        std::make_shared<ConsoleAppCommand>(ConsoleAppCommand(
            "", "Phone_Status", {},
            std::bind(&VelmorConsoleApp::phoneMenu, this, std::placeholders::_1))),
        std::make_shared<ConsoleAppCommand>(ConsoleAppCommand(
            "", "Simcard", {},
            std::bind(&VelmorConsoleApp::simCardMenu, this, std::placeholders::_1))),
    };
    addCommands(mainMenuCommands);
    displayMenu();
}

void VelmorConsoleApp::phoneMenu(std::vector<std::string> /*userInput*/) {
    // The sub-menu lives only for this call and borrows the session; its loop returns on an exit
    // word or at the end of input.
    PhoneMenu phoneMenu("Phone Menu", "phone> ", rilSession);
    phoneMenu.init();
    phoneMenu.mainLoop();
    // Redrawn so the operator sees this menu's commands again after leaving the nested one.
    displayMenu();
}

void VelmorConsoleApp::simCardMenu(std::vector<std::string> /*userInput*/) {
    SimCardServicesMenu simCardServicesMenu("SIM Card Services Menu", "card_services> ",
                                            rilSession);
    simCardServicesMenu.init();
    simCardServicesMenu.mainLoop();
    displayMenu();
}

// Forwards to the base.
void VelmorConsoleApp::displayMenu() {
    ConsoleApp::displayMenu();
}
