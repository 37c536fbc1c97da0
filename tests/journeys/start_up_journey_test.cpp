#include "app/settings/settings_container.h"
#include "engine/audio/recording_audio_device.h"
#include "engine/core/service.h"
#include "engine/scene/scenes.h"
#include "engine/scene/screen.h"
#include "engine/ui/group.h"
#include "engine/ui/label.h"
#include "journeys/journey_test.h"
#include "ui/kit/icons.h"
#include "ui/kit/sounds.h"

namespace Brackenhold::Testing {
namespace {

/// The welcome of a fresh profile is the tutorial's own journey.
class StartUpJourneyTest : public JourneyTest {
 protected:
  StartUpJourneyTest() { MarkTutorialsDone(); }

  /// The language buttons that show the check mark of the language in use.
  static std::vector<std::string> MarkedLanguages() {
    std::vector<std::string> marked;
    for (const char* name : {"EnglishButton", "PersianButton"}) {
      const Node* button = Scenes::Everything().FindDescendant(name);
      if (!button) continue;
      for (const Label* label : button->GetAllInChildren<Label>()) {
        if (label->IsActiveAndEnabled() && label->Text() == Ui::Kit::Icon::kCheck.text) marked.emplace_back(name);
      }
    }
    return marked;
  }
};

TEST_F(StartUpJourneyTest, AFreshProfileChoosesItsLanguageOnceAndReachesTheMenu) {
  player->Until("ChangeLanguage");
  EXPECT_THAT(OnScreen::Panels(), testing::ElementsAre("SplashScreenView", "ChangeLanguage"));
  EXPECT_THAT(OnScreen::Buttons(), testing::Not(testing::Contains("CloseButton")));
  // Asked in both languages, since the game cannot know yet which one its player reads.
  EXPECT_TRUE(Shows("زبان بازی را انتخاب کن"));
  EXPECT_TRUE(Shows("Choose the language you play in"));
  // The game's first language is not yet the player's choice.
  EXPECT_THAT(MarkedLanguages(), testing::IsEmpty());
  player->Back();
  player->Tap("Overlay");
  player->Wait(1);
  EXPECT_THAT(OnScreen::Panels(), testing::ElementsAre("SplashScreenView", "ChangeLanguage"));

  player->TapWhenReady("EnglishButton");
  EXPECT_LE(player->Until("Menu"), 8);
  player->Wait(1);
  EXPECT_TRUE(Shows("Journey"));
  EXPECT_THAT(OnScreen::Buttons(), testing::IsSupersetOf({"JourneyButton", "SettingButton"}));

  player->device.Restart();
  player->Until("Menu");
  player->Wait(1);
  EXPECT_FALSE(Shows("Choose the language you play in"));
  EXPECT_TRUE(Shows("Journey"));
}

TEST_F(StartUpJourneyTest, ChoosingTheLanguageAlreadyInUseGoesOnToTheMenu) {
  player->TapWhenReady("PersianButton");
  player->Until("Menu");
  player->Wait(1);
  EXPECT_TRUE(Shows("سفر"));
  EXPECT_EQ(Prefs::GetString("Intro_Key"), R"({"isChangeLanguageShown":true})");
}

/// The first start's question, asked on each shape of phone, answered with the game's first language (which goes on)
/// or the other (which starts again).
class FirstLanguageQuestionJourneyTest : public StartUpJourneyTest,
                                         public testing::WithParamInterface<std::tuple<Vec2, const char*>> {
 protected:
  FirstLanguageQuestionJourneyTest() { UsePhone({.windowSize = std::get<0>(GetParam())}); }

  /// The letters of the loading screen that are drawn now, its tiles' among them.
  static std::vector<std::string> SplashTexts() {
    std::vector<std::string> texts;
    const Node* splash = Scenes::Everything().FindDescendant("SplashScreenView");
    if (!splash) return texts;
    for (const Label* label : splash->GetAllInChildren<Label>()) {
      if (label->IsActiveAndEnabled() && Group::OpacityOf(label->GetNode()) > 0 && !label->Text().empty()) {
        texts.push_back(label->Text());
      }
    }
    return texts;
  }
};

// Behind the question stands the night alone: the loading screen's name and loading tiles, which would spell a
// language not yet chosen, stood half behind the question's top edge. Once answered, they spell the chosen one.
TEST_P(FirstLanguageQuestionJourneyTest, TheQuestionStandsAloneAndTheLoadingScreenThenSpellsTheChosenLanguage) {
  player->Until("ChangeLanguage");
  player->Wait(1);
  EXPECT_THAT(SplashTexts(), testing::IsEmpty());

  const std::string answer = std::get<1>(GetParam());
  player->Tap(answer);
  // The intro is made again, in one frame, woken in the next, laid out in the one after, and started in the next again.
  player->Wait(4.0 / 60);
  ASSERT_TRUE(OnScreen::IsOpen("SplashScreenView"));
  EXPECT_THAT(SplashTexts(), testing::Contains(answer == "EnglishButton" ? "L" : "ل"));
  player->Until("Menu");
}

INSTANTIATE_TEST_SUITE_P(, FirstLanguageQuestionJourneyTest,
                         testing::Combine(testing::Values(Vec2(468, 832), Vec2(468, 1013), Vec2(468, 1092)),
                                          testing::Values("EnglishButton", "PersianButton")),
                         [](const testing::TestParamInfo<std::tuple<Vec2, const char*>>& info) {
                           return fmt::format("{}At{}", std::get<1>(info.param),
                                              static_cast<int>(std::get<0>(info.param).y));
                         });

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

TEST_F(StartUpJourneyTest, TheLanguageChoiceFromTheSettingsMarksTheLanguageInUse) {
  player->TapWhenReady("EnglishButton");
  player->Until("Menu");
  player->TapWhenReady("SettingButton");
  player->TapWhenReady("LanguageButton");
  player->Until("ChangeLanguage");
  EXPECT_THAT(MarkedLanguages(), testing::ElementsAre("EnglishButton"));

  // The language in use again only closes the choice.
  player->Tap("EnglishButton");
  player->Wait(1);
  EXPECT_THAT(OnScreen::Panels(), testing::ElementsAre("SettingView"));
  EXPECT_TRUE(Shows("Sound and music"));
  // As the other dialogs do, it closes by the back key, and alone.
  player->TapWhenReady("LanguageButton");
  player->Until("ChangeLanguage");
  player->Back();
  player->Wait(1);
  EXPECT_THAT(OnScreen::Panels(), testing::ElementsAre("SettingView"));

  player->TapWhenReady("LanguageButton");
  player->TapWhenReady("PersianButton");
  player->Until("Menu");
  player->TapWhenReady("SettingButton");
  player->TapWhenReady("LanguageButton");
  player->Until("ChangeLanguage");
  EXPECT_THAT(MarkedLanguages(), testing::ElementsAre("PersianButton"));
}

TEST_F(StartUpJourneyTest, ARestartForAnotherLanguageKeepsOneMenuMusicPlaying) {
  const auto menuVoices = [] {
    const auto playing = dynamic_cast<RecordingAudioDevice&>(Service<AudioDevice>()).Playing();
    return std::ranges::count_if(playing,
                                 [](const VoiceState& voice) { return voice.clip == Ui::Kit::Sounds::kMenuMusic; });
  };
  player->TapWhenReady("EnglishButton");
  player->Until("Menu");
  player->Wait(1);
  EXPECT_EQ(menuVoices(), 1);
  player->TapWhenReady("SettingButton");
  player->TapWhenReady("LanguageButton");
  player->TapWhenReady("PersianButton");
  player->Until("Menu");
  player->Wait(1);
  EXPECT_TRUE(Shows("سفر"));
  EXPECT_EQ(menuVoices(), 1);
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

// Opened together, the notice covered the Journey button that the first lesson waits for, and neither could go on.
TEST_F(StartUpJourneyTest, ANewPlayerIsWelcomedBeforeAnAnnouncedVersionsNotice) {
  UsePhone({.hasBackend = false});
  Prefs::DeleteKey("TutorialState_MenuFirstLaunch");
  Prefs::SetString("BH_RemoteConfig_new_version",
                   R"({"canNotify":true,"version":"9.0","url":"https://lurbin.example/store"})");
  player->TapWhenReady("EnglishButton");
  player->Until("TutorView");
  player->Wait(2);
  EXPECT_THAT(OnScreen::Panels(), testing::Not(testing::Contains("UpdatePanel")));
  // The guide's lines, read to their end, until it points at the Journey button.
  for (int line = 0; line < 8 && !OnScreen::Reaches("JourneyButton"); ++line) {
    player->Wait(2);
    if (OnScreen::Reaches("ContinueButton")) player->Tap("ContinueButton");
  }
  player->TapWhenReady("JourneyButton");
  player->Until("Main");
  GoHomeFromTheBoard();
  player->Until("UpdatePanel", 3);
  EXPECT_EQ(Prefs::GetString("UpdatePanel.AutoShownVersions"), "9.0");
  // A version announced without notes shows no empty box for them.
  EXPECT_FALSE(Scenes::Everything().FindDescendant("ChangeLog")->IsActiveInHierarchy());
}

TEST_F(StartUpJourneyTest, AnOfflinePhoneStillReachesTheMenuInTime) {
  UsePhone({.hasBackend = false});
  player->TapWhenReady("EnglishButton");
  EXPECT_LE(player->Until("Menu"), 8);
}

TEST_F(StartUpJourneyTest, TheHomeBlocksNeverOverlapFromWideToTallWindows) {
  Prefs::SetString("Intro_Key", R"({"isChangeLanguageShown":true})");
  for (const Vec2 window : {Vec2(600, 800), Vec2(468, 832), Vec2(468, 1013), Vec2(468, 1092)}) {
    UsePhone({.windowSize = window});
    player->Until("Menu");
    player->Wait(2);
    std::vector<Rect> blocks;
    for (const char* name : {"HUD", "StatsContainer", "HomeButtonContainer", "Deck"}) {
      const Node* block = Scenes::Everything().FindDescendant(name);
      ASSERT_NE(block, nullptr) << name;
      blocks.push_back(block->WorldBounds());
      EXPECT_TRUE(Screen::SafeArea().Contains(blocks.back().Center())) << name << " at " << window.x << "x" << window.y;
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      for (std::size_t j = i + 1; j < blocks.size(); ++j) {
        EXPECT_FALSE(blocks[i].Overlaps(blocks[j])) << i << " and " << j << " at " << window.x << "x" << window.y;
      }
    }
  }
}

TEST_F(StartUpJourneyTest, TheHiddenGestureSwitchesTheDebugAreaOn) {
  Prefs::SetString("Intro_Key", R"({"isChangeLanguageShown":true})");
  player->Until("Menu");
  player->TapWhenReady("SettingButton");
  player->Until("SettingView");
  player->Wait(1);
  EXPECT_THAT(OnScreen::Buttons(), testing::Not(testing::Contains("DebugExceptionButton")));
  for (int tap = 0; tap < App::SettingsContainer::kTitleTapsForDebug; ++tap) player->Tap("Title");
  for (int tap = 0; tap < App::SettingsContainer::kSoundChangesForDebug; ++tap) player->Tap("SoundToggle");
  player->Wait(0.5);
  EXPECT_EQ(Prefs::GetInt("DebugMode"), 1);
  EXPECT_THAT(OnScreen::Buttons(), testing::Contains("DebugExceptionButton"));
}

}  // namespace
}  // namespace Brackenhold::Testing
