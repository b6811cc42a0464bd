#include "sim_card_services_menu.h"

#include <functional>
#include <memory>

#include "card_services_menu.h"

SimCardServicesMenu::SimCardServicesMenu(std::string appName, std::string cursor,
                                         RilApiSession& rilSession)
    : ConsoleApp(appName, cursor), rilSession(rilSession) {}

void SimCardServicesMenu::init() {
    std::shared_ptr<ConsoleAppCommand> cardServicesMenuCommand =
        std::make_shared<ConsoleAppCommand>(ConsoleAppCommand(
            "1", "Card_Services", {},
            std::bind(&SimCardServicesMenu::cardServicesMenu, this, std::placeholders::_1)));
    std::vector<std::shared_ptr<ConsoleAppCommand>> mainMenuCommands{cardServicesMenuCommand};
    addCommands(mainMenuCommands);
    displayMenu();
}

void SimCardServicesMenu::cardServicesMenu(std::vector<std::string> /*userInput*/) {
    CardServicesMenu cardServicesMenu("Card Services Menu", "card> ", rilSession);
    cardServicesMenu.init();
    cardServicesMenu.mainLoop();
    // Our own menu is not shown again: the operator gets our prompt, and the
    // help words list the menu.
}
