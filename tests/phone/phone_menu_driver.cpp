// Runs the phone menu on a real session, as the top-level menu would open it.
//
//   phone_menu_driver <socketPath> [--outer]
//
// With --outer the phone menu is destroyed when the operator leaves it and a
// bare "top> " menu runs until the next exit word, so that answers arriving
// after the phone menu is gone can be seen.
#include <iostream>
#include <string>

#include "console_app.h"
#include "phone_menu.h"
#include "ril_api_session.h"
#include "session_error_notice.h"

int main(int argc, char** argv) {
    const bool outer = argc == 3 && std::string(argv[2]) == "--outer";
    if (argc != 2 && !outer) {
        std::cerr << "usage: phone_menu_driver <socketPath> [--outer]" << std::endl;
        return 2;
    }
    RilApiSession session(argv[1]);
    session.initialize([](Status status) { printSessionErrorNotice(status); });
    {
        PhoneMenu menu("Phone Menu", "phone> ", session);
        menu.init();
        menu.mainLoop();
    }
    if (outer) {
        ConsoleApp top("Top", "top> ");
        top.mainLoop();
    }
    return 0;
}
