/*
 * Builds the network status sub-menu. The constructor passes the name and cursor to ConsoleApp,
 * keeps a reference to the session and prints a readiness time. init then adds six commands and
 * shows the menu. Each command forwards the operator's words to a PhoneMenu member bound with
 * std::bind to this. So init must run on the object that stays in place while the menu is used,
 * and the referenced session must outlive the menu.
 */
#include "phone_menu.h"

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>

#include "console_app_command.h"
#include "whole_output.h"

PhoneMenu::PhoneMenu(std::string appName, std::string cursor, RilApiSession& rilSession)
    : ConsoleApp(appName, cursor), rilSession(rilSession) {
    std::chrono::system_clock::time_point startTime = std::chrono::system_clock::now();
    std::chrono::system_clock::time_point endTime = std::chrono::system_clock::now();
    std::chrono::duration<double> elapsedTime = endTime - startTime;
    // The lambda captures elapsedTime by reference, which stays valid because printWhole calls it
    // before returning.
    printWhole([&elapsedTime](std::ostream& out) {
        out << "Elapsed Time for Subsystem to ready : " << elapsedTime.count() << "s\n\n";
    });
}

void PhoneMenu::init() {
    using std::placeholders::_1;
    // Each handler binds a member function to this, with _1 standing for the word vector that each
    // member takes.
    std::vector<std::shared_ptr<ConsoleAppCommand>> commandsListPhoneSubMenu = {
        std::make_shared<ConsoleAppCommand>(
            ConsoleAppCommand("", "Get_Voice_Registration_State", {},
                              std::bind(&PhoneMenu::getVoiceRegistration, this, _1))),
        std::make_shared<ConsoleAppCommand>(
            ConsoleAppCommand("", "Get_Data_Registration_State", {},
                              std::bind(&PhoneMenu::getDataRegistration, this, _1))),
        std::make_shared<ConsoleAppCommand>(
            ConsoleAppCommand("", "Get_Voice_Radio_Tech", {},
                              std::bind(&PhoneMenu::requestVoiceRadioTech, this, _1))),
        std::make_shared<ConsoleAppCommand>(ConsoleAppCommand(
            "", "Get_Operator_Name", {}, std::bind(&PhoneMenu::requestOperatorName, this, _1))),
        std::make_shared<ConsoleAppCommand>(ConsoleAppCommand(
            "", "register_for_unsols", {}, std::bind(&PhoneMenu::registerForUnsols, this, _1))),
        // The name holds blanks, so the operator can choose it only by number.
        std::make_shared<ConsoleAppCommand>(
            ConsoleAppCommand("", "Get Information About Serving/Neighboring Cells", {},
                              std::bind(&PhoneMenu::getCellInfo, this, _1))),
    };
    addCommands(commandsListPhoneSubMenu);
    displayMenu();
}
