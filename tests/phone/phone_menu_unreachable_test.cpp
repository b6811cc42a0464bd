// Every command with no daemon behind the socket path: the session refuses
// each request, so every answer is the handler's own, synchronous text.
#include <gtest/gtest.h>

#include <string>

#include "phone_test_support.h"

namespace {

using consoletext::invalidCommand;

struct TypedLine {
    std::string line;
    std::string answer;
};

TEST(PhoneMenuUnreachableTest, EveryCommandReportsItsFailedSend) {
    const std::string cellInfoFailure =
        "\nFailed to issue request to fetch information about serving/neighboring cells.\n";
    const TypedLine lines[] = {
        {"1", "getVoiceRegistration:1\nFailed to send getVoiceRegistration\n"},
        {"get_voice_registration_state",
         "getVoiceRegistration:get_voice_registration_state\n"
         "Failed to send getVoiceRegistration\n"},
        {"2", "getDataRegistration:2\nFailed to send getDataRegistration\n"},
        {"GET_DATA_REGISTRATION_STATE",
         "getDataRegistration:GET_DATA_REGISTRATION_STATE\nFailed to send getDataRegistration\n"},
        {"3", "requestVoiceRadioTech:3\nFailed to send requestVoiceRadioTech\n"},
        {"Get_Voice_Radio_Tech",
         "requestVoiceRadioTech:Get_Voice_Radio_Tech\nFailed to send requestVoiceRadioTech\n"},
        {"4", "requestOperatorName:4\nFailed to send requestOperatorName\n"},
        {"get_OPERATOR_name",
         "requestOperatorName:get_OPERATOR_name\nFailed to send requestOperatorName\n"},
        // A failed registration goes unreported.
        {"5", ""},
        {"REGISTER_FOR_UNSOLS", ""},
        {"6", cellInfoFailure},
        // Its name holds blanks: only the first word is matched.
        {"Get Information About Serving/Neighboring Cells", invalidCommand("Get")},
        // No phone command takes an argument.
        {"1 now", invalidCommand("1")},
        {"Get_Operator_Name please", invalidCommand("Get_Operator_Name")},
        {"5 x", invalidCommand("5")},
        {"6 x", invalidCommand("6")},
        {"7", invalidCommand("7")},
    };

    testsupport::TempDir dir;
    testsupport::MenuConsole console(PHONE_MENU_DRIVER, {dir.path() + "/rild0"});
    ASSERT_TRUE(console.expect(phonetest::openedMenu())) << console.mismatch();
    std::string expected = phonetest::openedMenu();
    // Nothing here is asynchronous: each prompt must stand after its answer.
    for (const auto& typed : lines) {
        const std::string answer = typed.answer + phonetest::kPhonePrompt;
        EXPECT_TRUE(console.type(typed.line, answer)) << typed.line << console.mismatch();
        expected += answer;
    }
    EXPECT_EQ(console.quit(), 0);
    EXPECT_EQ(console.output(), expected);
}

}  // namespace
