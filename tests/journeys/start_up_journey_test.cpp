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

TEST_F(StartUpJourneyTest, TheBackKeyOnTheMenuAsksBeforeTheGameEnds) {
  player->TapWhenReady("EnglishButton");
  player->Until("Menu");
  player->Wait(1);
  player->Back();
  player->Until("QuitConfirmView");
  player->TapWhenReady("CancelButton");
  player->Wait(1);
  EXPECT_THAT(OnScreen::Panels(), testing::IsEmpty());
  player->Back();
  player->TapWhenReady("ConfirmButton");
  EXPECT_TRUE(player->device.HasQuit());
}

TEST_F(StartUpJourneyTest, AnAnnouncedVersionOpensItsNoticeOnlyOnce) {
  UsePhone({.hasBackend = false});
  Prefs::SetString("Intro_Key", R"({"isChangeLanguageShown":true})");
  Prefs::SetString("BH_RemoteConfig_new_version",
                   R"({"canNotify":true,"version":" V9.0 ","url":"https://lurbin.example/store"})");
  player->Until("UpdatePanel");
  player->TapWhenReady("CloseButton");
  player->device.Restart();
  player->Until("Menu");
  player->Wait(2);
  EXPECT_THAT(OnScreen::Panels(), testing::Not(testing::Contains("UpdatePanel")));
  EXPECT_EQ(Prefs::GetString("UpdatePanel.AutoShownVersions"), "9.0");
  player->TapWhenReady("UpdateButton");
  EXPECT_THAT(OnScreen::Panels(), testing::Contains("UpdatePanel"));
}

}  // namespace
}  // namespace Brackenhold::Testing
