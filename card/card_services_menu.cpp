/*
 * Builds the card services menu on the caller's session. It registers three commands, each bound
 * to a request handler of this menu, in a fixed order.
 */
#include "card_services_menu.h"

#include <functional>
#include <memory>

// Nine names, so "Sim_Io_req" matches only with exactly nine words after it; the handler reads
// word n and names it as entry n-1.
const std::vector<std::string> simIoArgumentNames{
    "command(Hexvalue)", "fileid(Hexvalue)", "path", "p1", "p2", "p3", "data", "pin2", "aidPtr"};

CardServicesMenu::CardServicesMenu(std::string appName, std::string cursor,
                                   RilApiSession& rilSession)
    : ConsoleApp(appName, cursor), rilSession(rilSession) {}

void CardServicesMenu::init() {
    std::shared_ptr<ConsoleAppCommand> GetSimStatus = std::make_shared<ConsoleAppCommand>(
        ConsoleAppCommand("1", "Get_SIM_status", {},
                          std::bind(&CardServicesMenu::getCardState, this, std::placeholders::_1)));
    // One argument, so "2 myaid" or "get_imsi_command myaid" selects it, while "2" alone does not.
    std::shared_ptr<ConsoleAppCommand> GetIMSICommand =
        std::make_shared<ConsoleAppCommand>(ConsoleAppCommand(
            "2", "Get_imsi_command", {"aid"},
            std::bind(&CardServicesMenu::getImsirequest, this, std::placeholders::_1)));
    std::shared_ptr<ConsoleAppCommand> SimIOReq = std::make_shared<ConsoleAppCommand>(
        ConsoleAppCommand("3", "Sim_Io_req", simIoArgumentNames,
                          std::bind(&CardServicesMenu::setSimIoReq, this, std::placeholders::_1)));
    // This order fixes the numbers 1 to 3 that select the commands by position.
    addCommands({GetSimStatus, GetIMSICommand, SimIOReq});
    displayMenu();
}
