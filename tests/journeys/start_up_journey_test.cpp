#include "journeys/journey_test.h"

namespace Brackenhold::Testing {
namespace {

using StartUpJourneyTest = JourneyTest;

TEST_F(StartUpJourneyTest, AFreshProfileChoosesItsLanguageOnceAndReachesTheMenu) {
  player->Until("ChangeLanguage");
  EXPECT_THAT(OnScreen::Panels(), testing::ElementsAre("SplashScreenView", "ChangeLanguage"));
  EXPECT_THAT(OnScreen::Buttons(), testing::Not(testing::Contains("CloseButton")));

  player->TapWhenReady("EnglishButton");
  EXPECT_LE(player->Until("Menu"), 8);
  player->Wait(1);
  EXPECT_TRUE(Shows("Journey"));
  EXPECT_THAT(OnScreen::Buttons(), testing::IsSupersetOf({"JourneyButton", "SettingButton"}));

  player->device.Restart();
  player->Until("Menu");
  player->Wait(1);
  EXPECT_FALSE(Shows("Which language"));
  EXPECT_TRUE(Shows("Journey"));
}

TEST_F(StartUpJourneyTest, AProfileInTehranGetsPersianUnasked) {
  UsePhone({.zoneId = "Asia/Tehran"});
  player->Until("Menu");
  player->Wait(1);
  EXPECT_TRUE(Shows("سفر"));
  EXPECT_EQ(Prefs::GetString("Intro_Key"), R"({"isChangeLanguageShown":true})");
}

TEST_F(StartUpJourneyTest, TheSettingsChangeTheLanguageAndKeepTheSoundOffAcrossARestart) {
  player->TapWhenReady("EnglishButton");
  player->Until("Menu");
  player->TapWhenReady("SettingButton");
  player->TapWhenReady("SoundToggle");
  player->Wait(0.5);
  player->device.Restart();
  player->Until("Menu");
  player->Wait(1);
  EXPECT_EQ(Prefs::GetInt("BH_Settings_Sound", 1), 0);

  player->TapWhenReady("SettingButton");
  player->TapWhenReady("LanguageButton");
  player->Until("ChangeLanguage");
  EXPECT_THAT(OnScreen::Buttons(), testing::Contains("CloseButton"));
  player->Tap("PersianButton");
  player->Until("Menu");
  player->Wait(1);
  EXPECT_TRUE(Shows("سفر"));
  EXPECT_FALSE(Shows("Journey"));
}

}  // namespace
}  // namespace Brackenhold::Testing
