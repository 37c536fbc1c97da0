/*
 * Checks how features open as the journey level rises, and how that reaches the saved unlocks, the
 * toasts, the feature's button and the daily reward panel. The fixture records panel and popup
 * requests, starts a ContentManager at a chosen level and moves the player on by storing a level
 * and raising its event. Elements made by AddElement join a button, a counted unlock and an
 * UnlockableContent on one node, so a test can follow one feature from locked to played. The level
 * must be stored before the manager is initialised, as it derives its first unlocks from it.
 */
#include "game/content/content_manager.h"

#include "backend/data/config/content_unlock_config.h"
#include "backend/data/config/remote_config_controller.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "foundation/scene_names.h"
#include "game/content/game_content_variable.h"
#include "game/content/unlockable_content.h"
#include "meta/shop/rewards/daily_reward_variable.h"
#include "meta/tutorial/scenarios/menu_tutorial_opportunity_checker.h"
#include "meta/tutorial/tutorial_test.h"
#include "support/row_name.h"
#include "support/touch_test.h"
#include "ui/framework/panel_signals.h"
#include "ui/popups/notiff_message_popup.h"
#include "ui/popups/text_message_popup.h"

namespace Brackenhold::Testing {
namespace {

using namespace Game;
using testing::ElementsAre;
using testing::IsEmpty;

/// Counts the unlocks that it is asked to play.
class CountingUnlock final : public Component, public IUnlockable {
 public:
  void UnlockContent() override { ++played; }

  int played = 0;
};

class ContentManagerTest : public TouchTest {
 protected:
  /// Started by the tests that need a tutorial in play.
  TutorialRig tutorial{this};
  // Read by the lesson checker alone; the manager under test works on the shared
  // gameContentVariable.
  GameContentVariable lessonContent{Contents{{{ContentName::MarathonMode, ContentStatus::Locked, 10}}}};

  void OnRunStarted() override {
    // An empty scene is enough: the tests need the menu to be entered, not its contents.
    Scenes::Register(SceneNames::kMenu, [](Node&) {});
    Ui::PanelSignals::ShowPanel->AddListener(
        {this, [this](const Ui::PanelShowRequest& request) { panels.push_back(request.panelId); }});
    Ui::PanelSignals::ShowPopupMessage->AddListener(
        {this, [this](const Ui::ShowPopupMessageRequest& request) {
           // Both kinds of popup come through one signal, so the type of the payload sorts them. A
           // text message is kept with its level, as in "ContentManager/UnlockAt 10".
           if (const auto* toast = request.data.As<Ui::NotiffMessagePopupData>()) toasts.push_back(toast->message);
           if (const auto* text = request.data.As<Ui::TextMessagePopupData>())
             messages.push_back(fmt::format("{} {}", text->message, text->unlockLevel));
         }});
  }

  int DailyRewardsShown() const {
    return static_cast<int>(std::ranges::count(panels, std::string(Ui::LurbinPanelIds::DAILYREWARD)));
  }

  // Call this once per test, after preparing saved data, since the manager reads that while
  // starting. Its node is a kept one, so the manager is still there when the menu is loaded.
  void StartAtLevel(int level) {
    playerLevelInfoVariable->SetValue({.CurrentJourneyLevel = level});
    Scenes::AddKeptNode("Content")
        .Add<ContentManager>({.announced = {ContentName::MarathonMode, ContentName::Quests}})
        .Initialize();
    RunFrames();
  }

  // The variable is set before the event is raised, so a listener that reads the variable finds
  // the same level as in the payload.
  static void ReachLevel(int level) {
    playerLevelInfoVariable->SetValue({.CurrentJourneyLevel = level});
    playerLevelInfoGameEvent->Raise(playerLevelInfoVariable->Value());
  }

  void EnterMenu() {
    Scenes::Load(SceneNames::kMenu);
    RunFrames(2);
  }

  /// The element of a feature, with a button and an unlock to play.
  struct Element {
    Button& button;
    CountingUnlock& unlock;
    UnlockableContent& content;
  };

  // Elements are stacked by enum value in steps of 250, from -900 to 850. Values that differ by 8
  // share a place, so such features cannot be tapped apart in one test.
  static Element AddElement(ContentName name) {
    // Apart, so that no element covers another.
    Node& node =
        AddBox(Root(), EnumName(name) + "Button").SetPosition({0, -900 + 250.0f * (static_cast<int>(name) % 8)});
    Button& button = node.Add<Button>();
    CountingUnlock& unlock = node.Add<CountingUnlock>();
    return {button, unlock, node.Add<UnlockableContent>({.contentName = name, .button = &button})};
  }

  std::vector<std::string> panels;
  std::vector<std::string> toasts;
  std::vector<std::string> messages;
};

TEST_F(ContentManagerTest, TheMarathonOpensAtLevelTenWithOneToastAndOneUnlockOfItsButton) {
  StartAtLevel(9);
  const Element marathon = AddElement(ContentName::MarathonMode);
  // As the menu does with a locked mode.
  marathon.button.SetInteractable(false);
  RunFrames();
  EXPECT_FALSE(ContentManager::IsContentUnlocked(ContentName::MarathonMode));
  // The button does not take clicks while locked, yet the tap must still explain at which level
  // the feature opens.
  Tap(marathon.content.GetNode());
  EXPECT_THAT(messages, ElementsAre("ContentManager/UnlockAt 10"));

  ReachLevel(10);
  EXPECT_TRUE(ContentManager::IsContentUnlocked(ContentName::MarathonMode));
  EXPECT_THAT(toasts, ElementsAre("ContentManager/UnlockNotiffMessages/Marathon"));
  EXPECT_EQ(marathon.unlock.played, 1);
  EXPECT_TRUE(marathon.content.IsUnlocked());

  // Reaching the same level again must change nothing: no second toast, no second unlock.
  ReachLevel(10);
  marathon.button.SetInteractable(true);
  Tap(marathon.content.GetNode());
  EXPECT_EQ(marathon.unlock.played, 1);
  EXPECT_EQ(toasts.size(), 1);
  EXPECT_EQ(messages.size(), 1);
  // Compares the saved JSON to the letter, so field names, the numbers written for the features
  // and their order (3 before 2) all count. Changing one of them also changes how existing saves
  // are read.
  EXPECT_EQ(Prefs::GetString("Unlocked_Content"),
            R"({"UnlockingContentName":[3,2,4,6,7,8,10,11],"UnlockedContentName":[1]})");
}

TEST_F(ContentManagerTest, AnElementAwayWhenItsFeatureOpenedPlaysItsUnlockWhenItIsShown) {
  StartAtLevel(9);
  const Element marathon = AddElement(ContentName::MarathonMode);
  // Deactivated before a frame has run, so the element has not started when its feature opens and
  // misses that moment.
  marathon.content.GetNode().SetActive(false);
  ReachLevel(10);
  EXPECT_EQ(marathon.unlock.played, 0);
  EXPECT_FALSE(marathon.content.IsUnlocked());
  marathon.content.GetNode().SetActive(true);
  // It had never started: it plays once it has, beside a presentation that has taken its locked look.
  EXPECT_EQ(marathon.unlock.played, 0);
  RunFrames(1);
  EXPECT_EQ(marathon.unlock.played, 1);
  EXPECT_TRUE(marathon.content.ShouldShowContent());
  // Showing the element again must not replay an unlock that has been played.
  marathon.content.GetNode().SetActive(false);
  marathon.content.GetNode().SetActive(true);
  EXPECT_EQ(marathon.unlock.played, 1);
}

TEST_F(ContentManagerTest, UnlocksAtStartWaitForTheMenuAndOnlyBuiltFeaturesAreAnnounced) {
  // At level 12 several features are open from the start. Their toasts are held back until the
  // menu is entered, and the features outside the announced list get none.
  StartAtLevel(12);
  EXPECT_THAT(toasts, IsEmpty());
  EnterMenu();
  EXPECT_THAT(toasts, ElementsAre("ContentManager/UnlockNotiffMessages/Marathon",
                                  "ContentManager/UnlockNotiffMessages/Quests"));
  EnterMenu();
  EXPECT_EQ(toasts.size(), 2);
}

TEST_F(ContentManagerTest, TheDailyRewardOpensAtAVisitOfTheMenuThatFollowsNoNewUnlockAndNoLesson) {
  tutorial.Start(Root());
  Meta::Shop::dailyRewardVariable->SetValue({.isRewardReady = true});
  StartAtLevel(12);
  // This visit shows the toasts of the features opened at level 12, which keeps the reward back.
  // The second visit has nothing new to announce, so the reward opens.
  EnterMenu();
  EXPECT_EQ(DailyRewardsShown(), 0);
  EnterMenu();
  EXPECT_EQ(DailyRewardsShown(), 1);

  // The welcome lesson is due in the first menu after the intro, so the reward waits for it.
  tutorial.playerLevelInfo.SetValue({.CurrentJourneyLevel = 12});
  Scenes::AddKeptNode("Lessons").Add<Meta::Tutorial::MenuTutorialOpportunityChecker>(
      {.gameContentVariable = &lessonContent,
       .playerLevelInfo = &tutorial.playerLevelInfo,
       .opportunities = {{.tutorialId = Meta::Tutorial::TutorialId::MenuFirstLaunch,
                          .requiredContentName = ContentName::MarathonMode}}});
  // Must come before the menu is loaded: it makes the next entry count as the first one after the
  // intro, when the lesson is due.
  tutorial.Manager().PrepareForIntroMenuEntry();
  EnterMenu();
  EXPECT_EQ(DailyRewardsShown(), 1);
  EXPECT_TRUE(tutorial.Manager().IsTutorialInterveningInMenu());
}

TEST_F(ContentManagerTest, ElementsWithoutAnItemOrComingSoonAreNeverOfferedALevel) {
  StartAtLevel(60);
  const Element spare = AddElement(ContentName::None);
  const Element duels = AddElement(ContentName::Duels);
  RunFrames();
  // The largest int serves as "no level", so a comparison with the player's level can never open
  // the element by chance.
  EXPECT_EQ(spare.content.LevelToUnlock(), std::numeric_limits<int>::max());
  EXPECT_TRUE(spare.content.ShouldShowContent());
  Tap(spare.content.GetNode());
  EXPECT_THAT(messages, IsEmpty());

  // Without duels switched on, they are coming soon at every level.
  EXPECT_TRUE(duels.content.IsComingSoon());
  EXPECT_FALSE(ContentManager::IsContentUnlocked(ContentName::Duels));
  Tap(duels.content.GetNode());
  // The message carries -1 in the place of a level, since there is none to promise.
  EXPECT_THAT(messages, ElementsAre("ContentManager/CommingSoon -1"));
  EXPECT_EQ(duels.unlock.played, 0);
}

TEST_F(ContentManagerTest, UnreadableUnlocksStartAfreshFromTheJourneyLevel) {
  // The damaged text has to be in place before the manager starts, because that is when it is
  // read.
  Prefs::SetString("Unlocked_Content", "{broken");
  StartAtLevel(10);
  EXPECT_EQ(CountLogged("Unreadable save 'Unlocked_Content'"), 1);
  EXPECT_TRUE(ContentManager::IsContentUnlocked(ContentName::MarathonMode));
  // The rebuilt record counts the Marathon as open but still unlocking, as no element has played
  // its unlock yet.
  EXPECT_TRUE(ContentManager::UnlockedContent().IsUnlocking(ContentName::MarathonMode));
}

TEST_F(ContentManagerTest, RemoteConfigurationMovesLevelsButKeepsTheDefaultMosaicWheelAndDuels) {
  StartAtLevel(1);
  Pelm::Config::ContentUnlockConfigPrefs::Save(
      {.content = {{ContentName::MarathonMode, ContentStatus::Locked, 3}, {static_cast<ContentName>(40), {}, 1}}});
  // The configuration is saved first and announced second; the listeners pick up the saved copy.
  Pelm::Config::RemoteConfigController::OnDataFill->Raise();

  std::vector<std::string> names;
  for (const ContentModel& item : gameContentVariable->Value().content) names.push_back(EnumName(item.ContentName));
  // Number 40 is dropped from the configured list, while MosaicRestore, Spinner and Duels are
  // added behind it although it does not mention them. Shop is in neither group and so stays
  // closed.
  EXPECT_THAT(names, ElementsAre("MarathonMode", "MosaicRestore", "Spinner", "Duels"));
  ReachLevel(3);
  EXPECT_TRUE(ContentManager::IsContentUnlocked(ContentName::MarathonMode));
  EXPECT_FALSE(ContentManager::IsContentUnlocked(ContentName::Shop));
}

/// How remote configuration lists the Marathon, and what that means for a player who reaches level 10.
struct ConfiguredMarathon {
  const char* name;
  ContentStatus status;
  int levelToUnlock;
  bool open;
  bool announced;
};

class ConfiguredContentTest : public ContentManagerTest, public testing::WithParamInterface<ConfiguredMarathon> {};

TEST_P(ConfiguredContentTest, TheConfiguredStatusDecidesWhetherTheLevelOpensTheFeature) {
  const ConfiguredMarathon& row = GetParam();
  StartAtLevel(1);
  Pelm::Config::ContentUnlockConfigPrefs::Save(
      {.content = {{ContentName::MarathonMode, row.status, row.levelToUnlock}}});
  Pelm::Config::RemoteConfigController::OnDataFill->Raise();
  // The level rises from 1 to 10 during play, so a toast is expected at once and not at the next
  // menu visit.
  ReachLevel(10);
  EXPECT_EQ(ContentManager::IsContentUnlocked(ContentName::MarathonMode), row.open);
  EXPECT_EQ(!toasts.empty(), row.announced);
  EXPECT_EQ(ContentManager::UnlockedContent().IsUnlocking(ContentName::MarathonMode), row.announced);
}

INSTANTIATE_TEST_SUITE_P(Statuses, ConfiguredContentTest,
                         testing::Values(ConfiguredMarathon{"LockedToThisLevel", ContentStatus::Locked, 10, true, true},
                                         ConfiguredMarathon{"LockedToTheNext", ContentStatus::Locked, 11, false, false},
                                         // Open for everyone from the start, so nothing new to announce.
                                         ConfiguredMarathon{"Unlocked", ContentStatus::Unlocked, 99, true, false},
                                         ConfiguredMarathon{"ComingSoon", ContentStatus::ComingSoon, 10, false, false}),
                         RowName{});

}  // namespace
}  // namespace Brackenhold::Testing
