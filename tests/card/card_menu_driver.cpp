// Runs one of the two card menus on a session at the given socket path, so
// that tests can type at it as an operator would.
#include <cstring>
#include <iostream>

#include "card_services_menu.h"
#include "ril_api_session.h"
#include "session_error_notice.h"
#include "sim_card_services_menu.h"

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "simcard") != 0 && std::strcmp(argv[1], "card") != 0)) {
        std::cerr << "usage: card_menu_driver <simcard|card> <socketPath>" << std::endl;
        return 2;
    }
    RilApiSession session(argv[2]);
    session.initialize([](Status status) { printSessionErrorNotice(status); });
    if (std::strcmp(argv[1], "simcard") == 0) {
        SimCardServicesMenu menu("SIM Card Services Menu", "card_services> ", session);
        menu.init();
        menu.mainLoop();
    } else {
        CardServicesMenu menu("Card Services Menu", "card> ", session);
        menu.init();
        menu.mainLoop();
    }
    return 0;
}
