#pragma once

#include <string>

// Texts that the console prints again and again, spelled out once for the tests.
namespace consoletext {

inline const std::string rule = std::string(48, '-') + "\n";

inline std::string menu(size_t blanks, const std::string& title, const std::string& entries) {
    return rule + std::string(blanks, ' ') + title + "\n" + rule + "\n" + entries +
           "\n   ? / h - help\n   q / 0 - exit\n\n" + rule + "\n";
}

inline const std::string topMenu =
    menu(13, "TARVO Client Lib v1.0", "   1 - Phone_Status\n   2 - Simcard\n");

inline const std::string phoneMenu =
    "Elapsed Time for Subsystem to ready : <t>s\n\n" +
    menu(19, "Phone Menu",
         "   1 - Get_Voice_Registration_State\n"
         "   2 - Get_Data_Registration_State\n"
         "   3 - Get_Voice_Radio_Tech\n"
         "   4 - Get_Operator_Name\n"
         "   5 - register_for_unsols\n"
         "   6 - Get Information About Serving/Neighboring Cells\n");

inline const std::string simCardMenu = menu(13, "SIM Card Services Menu", "   1 - Card_Services\n");

inline const std::string cardMenu =
    menu(15, "Card Services Menu",
         "   1 - Get_SIM_status\n"
         "   2 - Get_imsi_command <aid> \n"
         "   3 - Sim_Io_req <command(Hexvalue)>  <fileid(Hexvalue)>  <path>  <p1>  <p2>  <p3>  "
         "<data>  <pin2>  <aidPtr> \n");

// The elapsed time differs from run to run; the tests compare everything else.
std::string withElapsedTimeMasked(const std::string& output);

}  // namespace consoletext
