#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

#include "drive/commands.h"
#include "engine/core/date_time.h"
#include "engine/core/json.h"
#include "engine/scene/scenes.h"
#include "engine/scene/screen.h"
#include "game/words/word_validator_cached.h"
#include "journeys/economy_journey_test.h"
#include "local_backend/backend.h"
#include "meta/shop/services/cards/coin_pack_card.h"
#include "ui/framework/vexa_panel_manager.h"

namespace Brackenhold::Testing {
namespace {

constexpr std::int64_t kDay = TimeSpan::kTicksPerDay;
constexpr std::string_view kStarter = "com.brackenhold.lurbin.special.starterpack";
constexpr std::string_view kRescue = "com.brackenhold.lurbin.special.rescuepack";

/// A player at Journey level 8 with 300 coins, on the desktop's dollar catalogue.
class SpecialOfferJourneyTest : public EconomyJourneyTest {
 protected:
  SpecialOfferJourneyTest() {
    Prefs::DeleteKey("PurchaseRecords");
    AtJourneyLevel(8);
    SetBalance("Coin", 300);
  }

  // Made for each question, since a journey may change phones and its driver with them.
  std::string Answer() { return Drive::Commands(*player, 1).Run("answer")["word"].ToString(); }
  void GuessWord(std::string_view word) {
    player->Type(word);
    player->TapWhenReady("SubmitButton");
    player->Wait(2.5);
  }
  /// Six words of the dictionary other than the answer, up to the extra-guess offer.
  void MissEveryGuess() {
    const std::string answer = Answer();
    int missed = 0;
    for (const std::u16string& word :
         Game::WordValidatorCached::GetLoadedWordsForLanguageLength("English", static_cast<int>(answer.size()))) {
      const std::string spelled = Text::ToUpper(Text::ToUtf8(word));
      if (spelled == answer) continue;
      GuessWord(spelled);
      if (++missed == 6) break;
    }
    player->Until("NoGuessView", 4);
  }
  static Json Record(std::string_view id) {
    const Json records = Json::Parse(Prefs::GetString("PurchaseRecords", "[]"));
    for (const Json& record : records.Items()) {
      if (record["id"].ToString() == id) return record;
    }
    return {};
  }
  /// From the menu to a board, whose start brings the starter; closed there, and back home.
  void CloseTheStarterThatALevelStartBringsAndGoHome() {
    OpenMenu();
    player->TapWhenReady("JourneyButton");
    player->Until("Main");
    player->Until("SpecialOfferPopup", 5);
    player->Tap("CloseButton");
    player->Wait(1);
    GoHomeFromTheBoard();
  }
  /// A player with 100 coins and no help loses a level, which opens the rescue; the desktop ships the rescue asleep,
  /// so the server enables its product and opens it from level 1.
  void LoseALevelThatOpensTheRescue() {
    AtJourneyLevel(4);
    SetBalance("Coin", 100);
    SetBalance("Hint", 0);
    SetBalance("Remove_Letter", 0);
    ServeShop(
        [](Json& item) {
          if (item["sku"] == Json(kRescue)) item.Set("enabled", true);
        },
        [](Json& offer) {
          if (offer["id"] == Json(kRescue)) offer.Set("minJourneyLevel", 1);
        });
    OpenMenu();
    player->TapWhenReady("JourneyButton");
    player->Until("Main");
    WaitForBoard();
    MissEveryGuess();
    player->TapWhenReady("NoThanksButton");
    player->Until("SpecialOfferPopup", 4);
  }
  /// The timer of the popup.
  static bool CountsDownFrom(std::string_view start) {
    const std::vector<std::string> texts = OnScreen::Texts();
    return std::ranges::any_of(texts, [start](const std::string& text) { return Text::Contains(text, start); });
  }
};

TEST_F(SpecialOfferJourneyTest, TheFirstLevelStartShowsTheStarterOnceARunAndTheHomeButtonOffersItAgain) {
  OpenMenu();
  EXPECT_FALSE(OnScreen::IsOpen("SpecialOfferPopup"));
  EXPECT_FALSE(OnScreen::Reaches("SpecialOfferButton"));

  player->TapWhenReady("JourneyButton");
  player->Until("Main");
  const double seconds = player->Until("SpecialOfferPopup", 5);
  EXPECT_GE(seconds, 0.75);
  EXPECT_TRUE(CountsDownFrom("71:59:5")) << "a window of 72 hours";
  EXPECT_TRUE(Shows("Chef’s Special"));
  EXPECT_TRUE(Shows("2,000"));

  player->Tap("CloseButton");
  player->Wait(1);
  GoHomeFromTheBoard();
  player->Wait(1);
  EXPECT_TRUE(OnScreen::Reaches("SpecialOfferButton"));
  EXPECT_FALSE(OnScreen::IsOpen("SpecialOfferPopup"));

  // No second automatic showing in this run, at a level start or back in the menu...
  player->TapWhenReady("JourneyButton");
  player->Until("Main");
  player->Wait(3);
  EXPECT_FALSE(OnScreen::IsOpen("SpecialOfferPopup"));
  GoHomeFromTheBoard();
  player->Wait(1);
  EXPECT_FALSE(OnScreen::IsOpen("SpecialOfferPopup"));
  EXPECT_EQ(Record(kStarter)["popupImpressionsInCurrentWindow"], 1);

  // ...but the home's button shows it when asked.
  player->TapWhenReady("SpecialOfferButton");
  player->Until("SpecialOfferPopup", 2);
  EXPECT_EQ(Record(kStarter)["popupImpressionsInCurrentWindow"], 1);
}

// A player who types the word as soon as the next board's keys come wins the level before its start's offer is due:
// the level ends with its win view alone, not over the offer, and the next board's keys do not stand over it either;
// the start of the level after brings the offer instead.
TEST_F(SpecialOfferJourneyTest, ALevelWonBeforeItsStartsOfferIsDueEndsWithoutTheOfferUnderItsWinView) {
  AtJourneyLevel(5);  // below the starter's level
  OpenMenu();
  player->TapWhenReady("JourneyButton");
  player->Until("Main");
  player->Until([] { return OnScreen::Reaches("KeyQ"); }, "the board");
  player->Guess(Answer());
  player->TapWhenReady("NextButton");
  player->Until([] { return OnScreen::Reaches("KeyQ"); }, "the next board's keys");
  player->Type(Answer());
  player->Tap("SubmitButton");
  player->Until("JourneyWinView", 10);
  player->Wait(2);
  EXPECT_FALSE(OnScreen::IsOpen("SpecialOfferPopup")) << "the offer under the win view";
  player->TapWhenReady("NextButton");
  player->Until("SpecialOfferPopup", 5);
  EXPECT_EQ(OnScreen::Panels().back(), "SpecialOfferPopup") << "in front of the keys";
  EXPECT_FALSE(OnScreen::Reaches("KeyQ"));
}

// In the next run the starter's window still runs, and the menu brings its popup by itself, readied out of sight for a
// few frames and then shown whole; closed, it leaves the home as it was.
TEST_F(SpecialOfferJourneyTest, TheNextRunsMenuBringsTheRunningStarterByItselfReadiedOutOfSightFirst) {
  CloseTheStarterThatALevelStartBringsAndGoHome();

  player->device.Restart();
  player->Until("Menu");
  const auto asked = [] {
    const auto* panels = Scenes::Find<Ui::VexaPanelManager>();
    return panels && panels->IsPanelActiveOrTransitioning("SpecialOfferPopup");
  };
  player->Until(asked, "the offer asked for", 5);
  EXPECT_FALSE(OnScreen::IsOpen("SpecialOfferPopup")) << "readied out of sight first";
  player->Until("SpecialOfferPopup", 2);
  EXPECT_TRUE(Shows("Chef’s Special"));
  EXPECT_TRUE(CountsDownFrom("71:5")) << "the same window";
  EXPECT_EQ(Record(kStarter)["popupImpressionsInCurrentWindow"], 2);
  player->Tap("CloseButton");
  player->Wait(1);
  EXPECT_FALSE(OnScreen::IsOpen("SpecialOfferPopup"));
  player->TapWhenReady("JourneyButton");
  player->Until("Main");
}

// A lesson of the menu goes first, and the starter that the menu brings by itself waits for a later menu or board:
// offline, where the shop is ready only once the Marathon's announcement has begun, the offer came over the guide and
// the Marathon button that it lifts.
TEST_F(SpecialOfferJourneyTest, TheMarathonsAnnouncementPlaysWithoutTheRunningStarterOverItAndTheBoardItOpensBringsIt) {
  UsePhone({.hasBackend = false});
  Prefs::DeleteKey("PurchaseRecords");
  Prefs::DeleteKey("TutorialState_MarathonUnlocked");
  TakeThisWeeksDailyRewards();
  AtJourneyLevel(9);
  OpenMenu();
  player->Wait(12);  // the shop waits for the configuration first
  player->TapWhenReady("JourneyButton");
  player->Until("Main");
  player->Until("SpecialOfferPopup", 5);
  player->Tap("CloseButton");
  WaitForBoard();
  // The win opens the Marathon, and the game is closed at once in the menu, before the Marathon is announced.
  GuessWord(Answer());
  player->TapWhenReady("HomeButton");
  player->Until("Menu");

  UsePhone({.hasBackend = false});
  player->Until("Menu");
  bool announced = false;
  for (int frame = 0; frame < 20 * 60; ++frame) {
    player->device.RunFrame();
    announced |= OnScreen::IsOpen("TutorView");
    if (OnScreen::IsOpen("TutorView") && OnScreen::IsOpen("SpecialOfferPopup")) {
      FAIL() << "the offer over the lesson, " << frame << " frames after the menu came";
    }
  }
  ASSERT_TRUE(announced);
  while (OnScreen::Reaches("ContinueButton")) player->Tap("ContinueButton");
  player->TapWhenReady("MarathonButton");
  player->Until("Main");
  player->Until("SpecialOfferPopup", 5);
}

// While the starter's window runs, the home's button pulses and the shop's tab bears its mark; bought from the popup on
// the store's sheet, its payouts arrive and popup, card, button and mark go for good.
TEST_F(SpecialOfferJourneyTest, TheStarterBoughtFromItsPopupPaysOutAndLeavesNoOfferBehindForGood) {
  for (const char* help : {"Hint", "Remove_Letter", "Skip_level"}) SetBalance(help, 2);
  CloseTheStarterThatALevelStartBringsAndGoHome();
  player->Wait(1);

  const Node* offerButton = Scenes::Everything().FindDescendant("SpecialOfferButton");
  ASSERT_NE(offerButton, nullptr);
  const Node* icon = offerButton->FindDescendant("Gift");
  ASSERT_NE(icon, nullptr);
  std::set<float> scales;
  for (int sample = 0; sample < 12; ++sample, player->Wait(0.1)) scales.insert(icon->Scale().x);
  EXPECT_GT(scales.size(), 2U) << "the home's offer button pulses";
  const Node* mark = Scenes::Everything().FindDescendant("ShopTab")->FindDescendant("Badge");
  EXPECT_TRUE(mark->IsActiveInHierarchy()) << "the shop's tab marks the running offer";

  player->TapWhenReady("SpecialOfferButton");
  player->Until("SpecialOfferPopup", 2);
  player->TapWhenReady("BuyButton");
  player->TapWhenReady("StoreBuyButton");
  player->Wait(1);
  EXPECT_EQ(StoredBalance("Coin"), 2300);
  for (const char* help : {"Hint", "Remove_Letter", "Skip_level"}) EXPECT_EQ(StoredBalance(help), 3) << help;
  EXPECT_EQ(Prefs::GetInt("IsAdPurchased"), 1);
  std::vector<std::string> reasons;
  for (const Json& event : Received("gameAnalytics", "event")) {
    if (event["name"] == "SpecialOffer:Purchased:Starter")
      reasons.push_back(event["fields"]["trigger_reason"].ToString());
  }
  EXPECT_THAT(reasons, testing::ElementsAre("PostWin"))
      << "the purchase is reported with the reason its window opened for";
  EXPECT_FALSE(OnScreen::IsOpen("SpecialOfferPopup"));
  EXPECT_FALSE(OnScreen::Reaches("SpecialOfferButton"));
  EXPECT_FALSE(mark->IsActiveInHierarchy());
  player->Tap("ShopTab");
  player->Wait(1);
  EXPECT_FALSE(Shows("Chef’s Special")) << "the shop has no card of it either";

  player->device.Restart();
  OpenMenu();
  EXPECT_FALSE(OnScreen::Reaches("SpecialOfferButton"));
  EXPECT_FALSE(Scenes::Everything().FindDescendant("ShopTab")->FindDescendant("Badge")->IsActiveInHierarchy());
  player->TapWhenReady("JourneyButton");
  player->Until("Main");
  player->Wait(3);
  EXPECT_FALSE(OnScreen::IsOpen("SpecialOfferPopup"));
  EXPECT_EQ(StoredBalance("Coin"), 2300);
}

TEST_F(SpecialOfferJourneyTest, ALostLevelWithFewCoinsAndNoHelpShowsTheRescueUntilTheLevelIsWon) {
  LoseALevelThatOpensTheRescue();
  const std::int64_t shown = DateTime::UtcNow().Ticks();
  EXPECT_TRUE(CountsDownFrom("01:59:5")) << "a window of two hours";
  EXPECT_TRUE(Shows("Quick Rescue"));
  const Json rescue = Record(kRescue);
  EXPECT_NEAR(static_cast<double>(*rescue["cooldownUntilTimestamp"].AsInt64() - shown), 14.0 * kDay, 1e8);
  EXPECT_EQ(rescue["isTriggered"].AsBool(), true);

  // The level played again and won closes the rescue.
  player->Tap("CloseButton");
  player->Wait(1);
  player->TapWhenReady("RetryButton");
  WaitForBoard();
  GuessWord(Answer());
  player->Until("JourneyWinView", 6);
  EXPECT_EQ(Record(kRescue)["isTriggered"].AsBool(), false);
}

// The rescue's card in the shop says the coins that the pack grants, as its popup does.
TEST_F(SpecialOfferJourneyTest, TheRescuesShopCardSaysTheCoinsItPays) {
  LoseALevelThatOpensTheRescue();
  EXPECT_TRUE(Shows("1,000"));
  player->Tap("CloseButton");
  player->Wait(1);
  player->TapWhenReady("HomeButton");
  player->Until("Menu");
  player->TapWhenReady("ShopTab");
  player->Wait(1);
  EXPECT_TRUE(Shows("1,000 Coins, 1 Remove Letter, 1 Reveal Letter, 1 Skip Level"));
}

// The popup's grid was drawn for up to four payouts besides the coins; more stand two to a row, the last one alone
// at the same width.
TEST_F(SpecialOfferJourneyTest, AServedStarterOfFiveGridPayoutsStandsThemTwoToARow) {
  ServeShop([](Json& item) {
    if (item["sku"] != Json(kStarter)) return;
    Json inventory = item["inventory_items"];
    inventory.Push(Json::Object({{"name", "Heart"}, {"quantity", 2}, {"identifier", "Heart"}}));
    inventory.Push(Json::Object({{"name", "UnLimitedHeart"}, {"quantity", 3}, {"identifier", "UnLimitedHeart"}}));
    item.Set("inventory_items", std::move(inventory));
  });
  OpenMenu();
  player->TapWhenReady("JourneyButton");
  player->Until("Main");
  player->Until("SpecialOfferPopup", 5);
  player->Wait(1);

  const Node& rewards = *Scenes::Everything().FindDescendant("SpecialOfferPopup")->FindDescendant("Rewards");
  std::vector<size_t> itemsPerRow;
  std::vector<float> widths;
  for (const Node* row : rewards.Children()) {
    if (!row->IsActiveInHierarchy()) continue;
    itemsPerRow.push_back(0);
    for (const Node* item : row->Children()) {
      if (item->Name() != "RewardItem" || !item->IsActiveInHierarchy()) continue;
      ++itemsPerRow.back();
      widths.push_back(item->WorldBounds().Width());
    }
  }
  EXPECT_THAT(itemsPerRow, testing::ElementsAre(1, 2, 2, 1)) << "the coins, then the five two to a row";
  ASSERT_EQ(widths.size(), 6U);
  for (size_t item = 2; item < widths.size(); ++item) EXPECT_FLOAT_EQ(widths[item], widths[1]) << item;
  EXPECT_LT(widths[1], widths[0] * 0.55f) << "half of the coins' row";
  EXPECT_TRUE(Shows("2,000"));
}

}  // namespace
}  // namespace Brackenhold::Testing
