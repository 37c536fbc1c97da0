/*
 * Builds the page of picture cards, and the tab button that leads to it, and checks that they
 * follow the catalogue, the owned pictures, the restoration progress and the shard stock. A test
 * fills the shared variables first, then builds the page awake with Build or asleep with
 * BuildAsleep, and reads the cards by node name or id. Taps come back as events, which the fixture
 * records by picture id. Where a value changes on an awake page, the test sets the variable and
 * then raises its event, as the page reads the variable when the event arrives.
 */
#include <gmock/gmock.h>

#include "engine/localization/localized_label.h"
#include "engine/storage/prefs.h"
#include "game/content/unlockable_content.h"
#include "game/resources/resource_events.h"
#include "meta/mosaic/model/mosaic_test_patterns.h"
#include "meta/mosaic/screens/views/mosaic_tab_deck_button.h"
#include "meta/mosaic/screens/views/mosaic_views.h"
#include "support/screen_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Meta::Mosaic;
using Game::ResourceType;
using testing::ElementsAre;

class MosaicCollectionTabTest : public ScreenTest {
 protected:
  void OnRunStarted() override {
    ScreenTest::OnRunStarted();
    // Claims and purchases arrive on shared events, while a selection comes through the event
    // handed to the page. The listeners just note the ids, so nothing is granted or sold unless a
    // test does it.
    requestClaimPattern->RegisterListener({this, [this](const std::string& id) { claims.push_back(id); }});
    requestPurchasePattern->RegisterListener({this, [this](const std::string& id) { purchases.push_back(id); }});
    select.RegisterListener(
        {this, [this](const TilePatternSO* const& pattern) { selected.push_back(pattern->PatternId()); }});
  }

  MosaicRestorationTab& Build() {
    Node& pages = Stage().AddChild("Pages").Stretch();
    MosaicRestorationTab& tab = BuildMosaicPage(pages, 230, &select);
    tab.GetNode().Stretch();  // as the menu's pager does
    RunFrames();
    return tab;
  }

  /// As the menu builds the pages beside the home.
  MosaicRestorationTab& BuildAsleep() {
    MosaicRestorationTab* tab = nullptr;
    {
      // The hold lasts to the end of this block, and the page is set inactive before then, so it
      // is still asleep when the hold is released.
      const ActivationHold hold;
      tab = &BuildMosaicPage(Stage().AddChild("Pages").Stretch(), 230, &select);
      tab->GetNode().Stretch().SetActive(false);
      tab->MakeContent();  // as the pager does before the steps ahead
    }
    RunFrames();
    return *tab;
  }

  // The lookup throws when there is no card for the id, so a missing card ends the test at once.
  static MosaicCard& Card(MosaicRestorationTab& tab, const std::string& id) { return *tab.Cards().at(id); }
  // Returns the term of the first localized label in the card, not the text shown for it.
  static std::string Title(const std::string& id) {
    return Named("MosaicCard_" + id).GetInChildren<LocalizedLabel>()->Term();
  }

  GameEventTilePattern select;
  std::vector<std::string> claims, purchases, selected;
  const TileShardSO* blue = Shard(ResourceType::MosaicBlueShard);
  // Two regions let a test restore half the picture: one done reads 50.0%, both 100.0%. The
  // catalogue points at these members.
  TilePatternSO open = MakePattern("open", {blue, blue});
  TilePatternSO atFive = MakePattern("at-five", {blue});
  TilePatternSO forSale = MakePattern("for-sale", {blue});
  TilePatternSO neither = MakePattern("neither", {blue});
};

TEST_F(MosaicCollectionTabTest, EveryPictureHasACardInCatalogueOrderWithWhatItsLockSays) {
  *patternCatalog = MosaicPatternCatalogSO(
      {{.pattern = &open, .unlockedByDefault = true},
       {.pattern = &atFive, .levelRewardAtLevel = 5, .canBePurchasedWithCoins = true, .coinPrice = 90},
       {.pattern = nullptr},
       {.pattern = &forSale, .canBePurchasedWithCoins = true, .coinPrice = 300},
       {.pattern = &neither}});
  // Nothing is owned or pending, so what the locks show comes from the catalogue entries alone.
  collectionVariable->SetValue({});
  MosaicRestorationTab& tab = Build();
  // Five entries give four cards, as the entry without a picture is passed over.
  ASSERT_EQ(tab.Cards().size(), 4u);
  // The number is the place in the catalogue, and the entry without a picture still counts: this
  // is the third card but the fourth entry, so it shows 4.
  EXPECT_EQ(Named("MosaicCard_for-sale").GetInChildren<LocalizedLabel>()->Parameters(),
            TermParameters({{"number", 4}}));

  const auto lock = [](const std::string& id) { return Named("MosaicCard_" + id).FindDescendant("Lock"); };
  EXPECT_FALSE(lock("open")->IsActiveSelf());
  EXPECT_THAT(Texts(), testing::Contains("0.0%"));
  EXPECT_TRUE(Named("MosaicCard_open").FindDescendant("EmptyMark")->IsActiveSelf());
  // With its bar hidden, a picture not begun shows its percent at the start of its row, under its title.
  const Node& progress = *Named("MosaicCard_open").FindDescendant("Progress");
  EXPECT_NEAR(progress.FindDescendant("Percent")->WorldBounds().min.x, progress.WorldBounds().min.x, 1);
  // A level reward shows its level even when it is for sale; a price alone shows the price; neither shows no number.
  EXPECT_EQ(lock("at-five")->GetInChildren<LocalizedLabel>()->Term(), "Mosaic/Lock/Level");
  EXPECT_EQ(lock("for-sale")->GetInChildren<LocalizedLabel>()->Term(), "Mosaic/Price");
  // No label at all is expected here, not an empty one.
  EXPECT_EQ(lock("neither")->GetInChildren<LocalizedLabel>(), nullptr);

  // One tap for each outcome: an unlocked picture is selected, one with a price asks to be bought,
  // and one with neither a price nor a level does nothing.
  Tap("MosaicCard_open");
  Tap("MosaicCard_for-sale");
  Tap("MosaicCard_neither");
  RunFrames();
  EXPECT_THAT(selected, ElementsAre("open"));
  EXPECT_THAT(purchases, ElementsAre("for-sale"));
}

TEST_F(MosaicCollectionTabTest, AClaimableCardClaimsAndAChangeOfStateBuildsTheCardsAgain) {
  *patternCatalog = MosaicPatternCatalogSO({{.pattern = &atFive, .levelRewardAtLevel = 5}});
  // The reward for level 5 is waiting but not yet owned, which makes the card claimable.
  collectionVariable->SetValue({.pendingRewards = {{"at-five", 5}}});
  MosaicRestorationTab& tab = Build();
  Tap("MosaicCard_at-five");
  RunFrames();
  EXPECT_THAT(claims, ElementsAre("at-five"));
  // A claim is just a request: the card stays locked until the collection says that the picture is
  // owned.
  EXPECT_FALSE(Card(tab, "at-five").IsUnlocked());

  // The collection must be set before the event is raised, as the new cards are made from what it
  // holds at that moment.
  collectionVariable->SetValue({.ownedPatternIds = {"at-five"}});
  patternStateChanged->Raise("at-five");
  RunFrames();
  // The card is looked up again by its id, because a pointer taken before the event could belong
  // to a card that has been replaced.
  EXPECT_TRUE(Card(tab, "at-five").IsUnlocked());
}

TEST_F(MosaicCollectionTabTest, ProgressRenamesAFinishedPictureAndShardsInStockMarkItsCard) {
  *patternCatalog = MosaicPatternCatalogSO({{.pattern = &open, .unlockedByDefault = true}});
  MosaicRestorationTab& tab = Build();
  // This reference is used until the end of the test, so it relies on stock and progress updating
  // the card in place instead of making it again.
  Node& badge = *Named("MosaicCard_open").FindDescendant("Badge");
  EXPECT_FALSE(badge.IsActiveSelf());
  Game::ResourceVariable& blueStock = Game::VariableOf(ResourceType::MosaicBlueShard);
  blueStock.SetValue({.currentValue = 2});
  // The badge is checked without running a frame, so the card must react within this call.
  blueStock.changed.Raise(&blueStock);
  EXPECT_TRUE(badge.IsActiveSelf());

  // MakePattern names its regions r1 and r2, so these two entries finish the picture.
  MosaicRestorationProgressData progress;
  progress.GetOrCreate("open").Add("r1");
  progress.GetOrCreate("open").Add("r2");
  restorationProgressVariable->SetValue(progress);
  // The event carries the id, the regions done and the regions in all.
  progressChangedGameEvent->Raise({"open", 2, 2});
  // Once finished, the card's title is the picture's own display name.
  EXPECT_EQ(Title("open"), "open name");
  EXPECT_FALSE(badge.IsActiveSelf());  // nothing left to restore
  EXPECT_THAT(Texts(), testing::Contains("100.0%"));
  (void)tab;
}

// As the home's pager does after the start: the cards are made one a step while the page sleeps, and the page's first
// activation shows what is true by then.
TEST_F(MosaicCollectionTabTest, CardsMadeAheadWhileThePageSleepsShowWhatChangedBeforeItWokeAndTheRestStayAsMade) {
  *patternCatalog = MosaicPatternCatalogSO({{.pattern = &open, .unlockedByDefault = true},
                                            {.pattern = nullptr},
                                            {.pattern = &atFive, .levelRewardAtLevel = 5},
                                            {.pattern = &forSale, .canBePurchasedWithCoins = true, .coinPrice = 300}});
  collectionVariable->SetValue({});
  MosaicRestorationTab& tab = BuildAsleep();
  int steps = 0;
  while (tab.PrepareStepAsleep()) ++steps;
  // Four entries take three steps, as the one without a picture uses none up. The call that finds
  // nothing left returns false and is not counted.
  EXPECT_EQ(steps, 3) << "a step for each picture";
  // Kept to show after waking that these are still the same card objects, not equal new ones.
  const MosaicCard* openCard = Named("MosaicCard_open").Get<MosaicCard>();
  const MosaicCard* forSaleCard = Named("MosaicCard_for-sale").Get<MosaicCard>();

  // While it sleeps, the picture at five is granted and the open one restored.
  collectionVariable->SetValue({.ownedPatternIds = {"at-five"}});
  // No event is raised for either change, so the page has to read the collection and the progress
  // itself when it wakes.
  MosaicRestorationProgressData progress;
  progress.GetOrCreate("open").Add("r1");
  restorationProgressVariable->SetValue(progress);
  tab.GetNode().SetActive(true);
  RunFrames();

  ASSERT_EQ(tab.Cards().size(), 3u);
  // The count is taken from the nodes, since a second card for the same picture would not show in
  // a lookup by id.
  EXPECT_EQ(Named("MosaicCard_open").Parent()->Children().size(), 3u) << "no card made twice";
  EXPECT_TRUE(Card(tab, "at-five").IsUnlocked());
  EXPECT_FALSE(Named("MosaicCard_at-five").FindDescendant("Lock")->IsActiveSelf());
  // One of the two regions is restored: 1 / 2 gives 50.0%.
  EXPECT_THAT(Texts(), testing::Contains("50.0%"));
  // New progress changes the open card in place, and the card for sale has nothing to change. The
  // card at five did change its lock, and the test leaves open whether it was kept or made again.
  EXPECT_EQ(&Card(tab, "open"), openCard);
  EXPECT_EQ(&Card(tab, "for-sale"), forSaleCard);
  EXPECT_FALSE(Card(tab, "for-sale").IsUnlocked());
  EXPECT_EQ(Named("MosaicCard_for-sale").GetInChildren<LocalizedLabel>()->Parameters(),
            TermParameters({{"number", 4}}));
  EXPECT_FALSE(tab.PrepareStepAsleep()) << "an awake page has nothing left to do ahead";

  Tap("MosaicCard_at-five");
  Tap("MosaicCard_for-sale");
  RunFrames();
  EXPECT_THAT(selected, ElementsAre("at-five"));
  EXPECT_THAT(purchases, ElementsAre("for-sale"));
}

TEST_F(MosaicCollectionTabTest, APageWokenPartWayThroughItsStepsMakesTheRestInTheCataloguesOrder) {
  *patternCatalog = MosaicPatternCatalogSO({{.pattern = &open, .unlockedByDefault = true},
                                            {.pattern = &atFive, .levelRewardAtLevel = 5},
                                            {.pattern = &forSale, .canBePurchasedWithCoins = true, .coinPrice = 300}});
  MosaicRestorationTab& tab = BuildAsleep();
  // One step makes one card, so two are still to be made when the page wakes.
  ASSERT_TRUE(tab.PrepareStepAsleep());
  tab.GetNode().SetActive(true);
  RunFrames();
  std::vector<std::string> order;
  // The order is read from the child nodes, because the cards are otherwise found by id, which
  // says nothing about their order.
  for (const Node* card : Named("MosaicCard_open").Parent()->Children()) order.push_back(card->Name());
  EXPECT_THAT(order, ElementsAre("MosaicCard_open", "MosaicCard_at-five", "MosaicCard_for-sale"));
  EXPECT_EQ(tab.Cards().size(), 3u);
}

TEST_F(MosaicCollectionTabTest, ACardsProgressCountsEachNamedRegionOnceAndOnlyThePicturesOwn) {
  std::vector<TilePatternSO::Region> regions;
  // With the null entry added below there are six entries but three names to count: b, a and c.
  // The second b, the empty id and the null entry add nothing to the total.
  for (const std::string id : {"b", "a", "b", "", "c"}) {
    regions.emplace_back(
        TilePatternRegionDefinition(id, 1, blue, 1, TileRegionShape::Diamond, {0.5f, 0.5f}, {0.1f, 0.1f}, 0));
  }
  regions.emplace_back(std::nullopt);
  TilePatternSO pattern;
  pattern.Configure("p", "p name", AnyTexture(), AnyTexture(), std::move(regions), {}, {});
  MosaicPatternProgressRecord record("p");
  // Of these, b and c belong to the picture and count as done; "elsewhere" is not one of its
  // regions, so the result is 2 of 3.
  record.completedRegionIds = {"b", "elsewhere", "c"};

  const MosaicPatternProgress progress = GetProgress(pattern, &record);
  EXPECT_EQ(progress.TotalRegionCount(), 3);
  EXPECT_EQ(progress.CompletedRegionCount(), 2);
  // A null record stands for a picture not begun and gives no completed regions.
  EXPECT_EQ(GetProgress(pattern, nullptr).CompletedRegionCount(), 0);
}

TEST_F(MosaicCollectionTabTest, TheTabIsMarkedForANewPictureUntilItIsOpened) {
  *patternCatalog = MosaicPatternCatalogSO(
      {{.pattern = &open, .unlockedByDefault = true}, {.pattern = &atFive, .levelRewardAtLevel = 5}});
  BuildMosaicTab(Stage());
  RunFrames();
  const auto& button = *Named("MosaicTab").Get<MosaicTabDeckButton>();
  // A picture unlocked by default is not news, so it leaves the tab unmarked.
  EXPECT_FALSE(button.ShowsBadge());

  collectionVariable->SetValue({.ownedPatternIds = {"at-five"}});
  patternStateChanged->Raise("at-five");
  // The badge also depends on whether the tab's content is to be shown at all, so it is compared
  // with that answer and not simply with true. No frame runs in between, so the button must react
  // to the event at once.
  EXPECT_EQ(button.ShowsBadge(), Named("MosaicTab").Get<Game::UnlockableContent>()->ShouldShowContent());
}

}  // namespace
}  // namespace Brackenhold::Testing
