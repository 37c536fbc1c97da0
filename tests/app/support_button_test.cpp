/*
 * Checks the two texts behind the support button: the message, which puts the player's trimmed
 * words above the device and build details, and the link that carries that message as a query
 * parameter.
 */
#include "app/support/support_button.h"

#include "backend/data/config/support_button_config.h"
#include "foundation/build_data/build_data.h"
#include "platform/device.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using App::SupportButton;

using SupportButtonTest = EngineTest;

TEST_F(SupportButtonTest, TheMessageSaysWhoAsksFromWhichBuildAndStore) {
  Platform::Device().appVersion = "1.4.0";
  Platform::Device().uniqueId = "device-7";
  BuildDataUtils::Settings().BuildNumber = "215";
  BuildDataUtils::Settings().StoreName = Store::CafeBazaar;
  EXPECT_EQ(SupportButton::BuildSupportMessage("  Hi there  \n"),
            "Hi there\n\nHello! I need help with:\n\nGame: Lurbin\nPlayer code: device-7\nVersion: 1.4.0\nBuild: 215\n"
            "Store: CafeBazaar");
}

TEST_F(SupportButtonTest, TheLinkCarriesTheMessageWithoutADoubledSlash) {
  Pelm::Config::SupportButtonConfigPrefs::Save({.url = " "});
  // The saved address is blank, so the one passed in is used, without its outer spaces and closing
  // slashes. The & must be escaped, or it would end the text parameter early.
  EXPECT_EQ(SupportButton::SupportLink(" https://chat.example/lurbin_help// ", "Hi & bye?"),
            "https://chat.example/lurbin_help?text=Hi%20%26%20bye%3F");
  Pelm::Config::SupportButtonConfigPrefs::Save({.url = "https://help.example/"});
  // A saved address that is not blank wins over the argument.
  EXPECT_EQ(SupportButton::SupportLink("https://chat.example", "ok"), "https://help.example?text=ok");
}

}  // namespace
}  // namespace Brackenhold::Testing
