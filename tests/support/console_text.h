#pragma once

#include <string>

// Texts that the console prints again and again, spelled out once for the tests.
namespace consoletext {

inline const std::string rule = std::string(48, '-') + "\n";

// A title between two rules, indented by blanks, and the empty line after it.
inline std::string banner(size_t blanks, const std::string& title) {
    return rule + std::string(blanks, ' ') + title + "\n" + rule + "\n";
}

// A whole menu listing: the banner, the numbered entries and the built-in words.
inline std::string menu(size_t blanks, const std::string& title, const std::string& entries) {
    return banner(blanks, title) + entries + "\n   ? / h - help\n   q / 0 - exit\n\n" + rule + "\n";
}

inline std::string invalidCommand(const std::string& word) {
    return "Invalid command: " + word + " entered.\nPlease enter valid command and arguments.\n";
}

// Stands for the elapsed-time figure; see withElapsedTimeMasked.
inline const std::string elapsedToken = "<elapsed>";

inline const std::string topMenu =
    menu(13, "TARVO Client Lib v1.0", "   1 - Phone_Status\n   2 - Simcard\n");

// The phone menu as it opens, elapsed-time line included.
inline const std::string phoneMenu =
    "Elapsed Time for Subsystem to ready : " + elapsedToken + "s\n\n" +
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

// The elapsed time differs from run to run, so the figure on every elapsed-time
// line becomes elapsedToken. Only a default-formatted double is replaced;
// anything else stays, so that the comparison fails.
std::string withElapsedTimeMasked(const std::string& output);

}  // namespace consoletext
