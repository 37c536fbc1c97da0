/*
 * Builds the shop's cards in a bare scene, fills them with made-up bundles and reads the resulting
 * nodes: row order, spacer widths, label texts and which parts are active. The bundle card tests
 * share a small hand-wired card whose layout mode is chosen per test, while the limited and coin
 * cards come from the game's own builders. Language is a shared setting that changes reading
 * order, units and promotion texts, so tests set it before filling a card. Countdown tests move
 * the clock, and the last test compares rendered pictures to find when the border's shine is at
 * rest.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/localization/localization.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_hints.h"
#include "engine/ui/renderer.h"
#include "engine/ui/shape.h"
#include "game/language/language_events.h"
#include "game/language/persian_letter_replacer.h"
#include "meta/shop/catalog/shop_events.h"
#include "meta/shop/services/cards/shop_cards_layout.h"
#include "meta/shop/services/shop_art.h"
#include "meta/shop/widgets/shop_resource_reward.h"
#include "support/engine_test.h"
#include "support/loop_pace.h"
#include "support/shine_looks.h"

namespace Brackenhold::Testing {
namespace {

using namespace Meta::Shop;
using testing::ElementsAre;

// The initialisers run in order, so kind is compared for payoutType before it is moved into
// subType. Coins become currency; every other kind is an item.
Payouts Payout(std::string kind, int quantity) {
  return {.quantity = quantity,
          .payoutType = kind == "Coin" ? PayoutType::Currency : PayoutType::Item,
          .subType = std::move(kind)};
}

// The same promotion goes into both languages, so a test that speaks Persian must pass the Persian
// text itself. The id is what a buy request is expected to carry.
BundleModel Bundle(std::vector<Payouts> payouts, std::string promotion = "") {
  BundleModel bundle;
  bundle.id = "com.brackenhold.lurbin.bundle";
  bundle.price = "4.99";
  bundle.currency = "USD";
  bundle.payouts = std::move(payouts);
  bundle.localizations = {{.language = "en", .title = "Mind Spark", .productPromotion = promotion},
                          {.language = "fa", .title = "جرقه ذهن", .productPromotion = promotion}};
  return bundle;
}

/// What a row of payouts holds: an entry's amount, or "|w|" for a spacer of flexible width w.
std::vector<std::string> RowOf(const Node& row) {
  std::vector<std::string> shown;
  for (const Node* child : row.Children()) {
    // A child without an item component is a spacer, which must carry layout hints.
    if (const auto* entry = child->Get<ShopCardItemInfo>()) {
      shown.push_back(entry->GetNode().GetInChildren<Label>()->PlainText());
    } else {
      shown.push_back(fmt::format("|{}|", child->Get<LayoutHints>()->Get().flexibleWidth));
    }
  }
  return shown;
}

/// The language, with the card's reading of it.
void SpeakIn(Game::LanguageType language) {
  // The game's language variable and the engine's localization are separate settings, so both are
  // changed together; the engine takes the language by its enum name.
  Game::languageVariable->SetValue(Game::LanguageModel::Of(language));
  Localization::SetLanguage(EnumName(language));
}

/// A bundle card of the plainest make, whose payout layout a test chooses.
class ShopCardsTest : public EngineTest {
 protected:
  // Wires the fewest parts a card needs, with one shape serving as both background and border. The
  // tests find parts by the node names given here, such as Rewards, NoAds and Badge, so renaming
  // one breaks those lookups.
  ShopBundleCard& MakeBundleCard(ShopBundleCardLayoutMode mode, bool featured = false) {
    Node& node = Root().AddChild("Card");
    auto& background = node.Add<Shape>();
    Node& button = node.AddChild("BuyButton");
    auto& price = button.AddChild("Price").Add<Label>(Label::Wiring{});
    auto& priceLabel = price.GetNode().Add<LocalizedLabel>({.label = price, .term = "Shop/Price"});
    auto& buy = button.Add<BuyButton>({.buyButton = button.Add<Button>()});
    auto& shopPrice = button.Add<ShopPrice>(
        {.localization = priceLabel, .background = background, .border = background, .text = price});
    auto& description = node.AddChild("Description").Add<Label>(Label::Wiring{});
    Node& tagline = node.AddChild("Tagline");
    auto& taglineText = tagline.Add<Label>(Label::Wiring{});
    Node& badge = node.AddChild("Badge");
    auto& badgeNumber = badge.AddChild("Number").Add<Label>(Label::Wiring{});
    auto& badgeText = badge.AddChild("Text").Add<Label>(Label::Wiring{});
    return node.Add<ShopBundleCard>(ShopBundleCard::Wiring{.base = {.buyButton = buy, .price = shopPrice},
                                                           .description = description,
                                                           .rewardsContainer = node.AddChild("Rewards"),
                                                           .payoutTemplate = &BuildShopCardItemInfo,
                                                           .noAdsContainer = &node.AddChild("NoAds"),
                                                           .background = background,
                                                           .taglineParent = &tagline,
                                                           .taglineText = &taglineText,
                                                           .badgeTaglineParent = &badge,
                                                           .badgeTaglineText = &badgeText,
                                                           .badgeTaglineNumberText = &badgeNumber,
                                                           .layoutMode = mode,
                                                           .featuredPayoutLayout = featured});
  }

  static Node& Rewards(const ShopBundleCard& card) { return *card.GetNode().FindDescendant("Rewards"); }
};

TEST_F(ShopCardsTest, TheRedesignedRowsOrderPayoutsByKindAndCentreAShortLastRow) {
  ShopBundleCard& card = MakeBundleCard(ShopBundleCardLayoutMode::Redesigned);
  // Given out of order on purpose: coins must come first, then hints, then hearts. NoAds takes no
  // place in the row and instead switches on its own container.
  card.Initialize(Bundle({Payout("Heart", 5), Payout("Coin", 500), Payout("Hint", 3), Payout("NoAds", 1)}));
  RunFrames();
  EXPECT_TRUE(card.GetNode().FindDescendant("NoAds")->IsActiveSelf());
  ASSERT_EQ(Rewards(card).ChildCount(), 1);
  EXPECT_THAT(RowOf(Rewards(card).Child(0)), ElementsAre("500", "3", "5"));

  // Five payouts make a row of three and a row of two. Half-width spacers on both sides of the
  // short row take up the missing third place and keep the pair centred.
  card.Initialize(Bundle({Payout("Coin", 1500), Payout("Hint", 1), Payout("RemoveLetter", 2), Payout("SkipLevel", 3),
                          Payout("Heart", 4)}));
  RunFrames();
  EXPECT_FALSE(card.GetNode().FindDescendant("NoAds")->IsActiveSelf()) << "each filling starts afresh";
  ASSERT_EQ(Rewards(card).ChildCount(), 2);
  EXPECT_THAT(RowOf(Rewards(card).Child(0)), ElementsAre("1,500", "1", "2"));
  EXPECT_THAT(RowOf(Rewards(card).Child(1)), ElementsAre("|0.5|", "3", "4", "|0.5|"));
}

// The payouts read as the language does: in Persian the coins, the first of them, stand at the right.
TEST_F(ShopCardsTest, ThePayoutsOfARowReadFromTheRightInPersian) {
  for (const Game::LanguageType language : {Game::LanguageType::English, Game::LanguageType::Persian}) {
    SpeakIn(language);
    ShopBundleCard& card = MakeBundleCard(ShopBundleCardLayoutMode::Redesigned);
    card.Initialize(Bundle({Payout("Coin", 2000), Payout("Hint", 1), Payout("RemoveLetter", 1)}));
    RunFrames();
    Node& row = Rewards(card).Child(0);
    // Gives the row a real width and lays it out at once, since the positions read below mean
    // nothing before layout.
    row.SetSize({900, 100});
    Layout::RebuildNow(row);
    std::vector<float> lefts;
    // Left edges in child order: rising when the row reads from the left, falling when it reads
    // from the right.
    for (const Node* entry : row.Children()) lefts.push_back(entry->WorldBounds().min.x);
    ASSERT_EQ(lefts.size(), 3u);
    const bool persian = language == Game::LanguageType::Persian;
    EXPECT_EQ(std::ranges::is_sorted(lefts), !persian) << EnumName(language);
    // Checked in both directions because entries lying on top of each other would count as sorted
    // either way.
    EXPECT_EQ(std::ranges::is_sorted(lefts, std::greater()), persian) << EnumName(language);
    // Removes this card so that the next language starts with one of its own.
    card.GetNode().Destroy();
    RunFrames();
  }
}

TEST_F(ShopCardsTest, AFeaturedLayoutGivesTheCoinsAndAnOddOneRowsOfTheirOwn) {
  ShopBundleCard& card = MakeBundleCard(ShopBundleCardLayoutMode::Redesigned, /*featured=*/true);
  // The coins take the first row. Three payouts are left, an odd number, so the first of them
  // stands alone and the other two share a row.
  card.Initialize(Bundle({Payout("Coin", 100), Payout("Hint", 1), Payout("RemoveLetter", 2), Payout("Heart", 3)}));
  RunFrames();
  ASSERT_EQ(Rewards(card).ChildCount(), 3);
  EXPECT_THAT(RowOf(Rewards(card).Child(0)), ElementsAre("100"));
  EXPECT_THAT(RowOf(Rewards(card).Child(1)), ElementsAre("1"));
  EXPECT_THAT(RowOf(Rewards(card).Child(2)), ElementsAre("2", "3"));
}

TEST_F(ShopCardsTest, TheLegacyLayoutPutsTheCoinsAtFullWidthAndTheRestInRowsOfWideAndNarrowEntries) {
  ShopBundleCard& card = MakeBundleCard(ShopBundleCardLayoutMode::Legacy);
  // The coins are given second but must be shown first. Of the three others the first fills a row
  // at width 1, and the remaining two share one at 0.46 each.
  card.Initialize(
      Bundle({Payout("Hint", 1), Payout("Coin", 2000), Payout("RemoveLetter", 2), Payout("SkipLevel", 3)}, "Popular"));
  RunFrames();
  const Node& rewards = Rewards(card);
  ASSERT_EQ(rewards.ChildCount(), 3);
  EXPECT_NE(rewards.Child(0).Get<ShopCardItemInfo>(), nullptr) << "the coins stand in the container itself";
  EXPECT_TRUE(card.GetNode().FindDescendant("Tagline")->IsActiveSelf());
  const auto widths = [](const Node& row) {
    std::vector<float> found;
    for (const Node* entry : row.Children()) found.push_back(entry->Get<LayoutHints>()->Get().flexibleWidth);
    return found;
  };
  EXPECT_THAT(widths(rewards.Child(1)), ElementsAre(1.0f));
  EXPECT_THAT(widths(rewards.Child(2)), ElementsAre(0.46f, 0.46f));
}

TEST_F(ShopCardsTest, ABadgePromotionSplitsItsNumberFromItsWordsAsEachLanguageReadsThem) {
  ShopBundleCard& card = MakeBundleCard(ShopBundleCardLayoutMode::Redesigned);
  const struct {
    Game::LanguageType language;
    const char* promotion;
    const char* number;
    const char* words;
  } cases[] = {{Game::LanguageType::English, "!50% more coins", "50%", "50% more coins"},
               {Game::LanguageType::Persian, "!۵۰٪ سکه بیشتر", "۵۰٪", "سکه بیشتر"}};
  // One card is filled twice, so the second case also shows that nothing of the English badge is
  // left behind.
  for (const auto& each : cases) {
    SpeakIn(each.language);
    card.Initialize(Bundle({Payout("Coin", 3000)}, each.promotion));
    EXPECT_TRUE(card.GetNode().FindDescendant("Badge")->IsActiveSelf());
    EXPECT_FALSE(card.GetNode().FindDescendant("Tagline")->IsActiveSelf());
    EXPECT_EQ(card.GetNode().FindDescendant("Number")->Get<Label>()->PlainText(), each.number);
    // The label folds the display forms of the yeh back.
    EXPECT_EQ(Game::PersianLetterReplacer::DenormalizePersianLetters(
                  card.GetNode().FindDescendant("Text")->Get<Label>()->PlainText()),
              each.words);
  }
}

TEST_F(ShopCardsTest, AnUnlimitedHeartPeriodCountsHoursInTheGamesLanguage) {
  ShopResourceReward& reward = BuildShopResourceReward(Root());
  ShopCardItemInfo& entry = BuildShopCardItemInfo(Root());
  // Reads both labels anew at each call, so it shows whatever the latest SetData wrote.
  const auto amounts = [&] {
    return std::vector{reward.GetNode().GetInChildren<Label>()->PlainText(),
                       entry.GetNode().GetInChildren<Label>()->PlainText()};
  };
  reward.SetData(Sprite(), 24, "UnLimitedHeart");
  // The kind is matched without regard to case, so this entry counts hours just like the reward
  // above.
  entry.SetData(Sprite(), 24, "unlimitedheart");
  EXPECT_THAT(amounts(), ElementsAre("24 H", "24 H"));
  SpeakIn(Game::LanguageType::Persian);
  reward.SetData(Sprite(), 24, "UnLimitedHeart");
  entry.SetData(Sprite(), 24, "UnLimitedHeart");
  EXPECT_THAT(amounts(), ElementsAre("24 س", "24 س"));
  // With no kind given the amount is read as coins and grouped by thousands, with no hour unit.
  reward.SetData(Sprite(), 12500);
  EXPECT_EQ(amounts()[0], "12,500") << "coins by default";
}

TEST_F(ShopCardsTest, ALimitedCardCountsDownToItsWindowsEndAndThenHidesItsTimer) {
  ShopLimitedBundleCard& card = BuildLimitedBundleCard(Root(), ShopUiLayoutVariant::Redesigned);
  Node& timer = *card.GetNode().FindDescendant("Timer");
  BundleModel bundle = Bundle({Payout("Coin", 2000), Payout("Hint", 1)});
  // Zero stands for no window, so the timer must stay hidden rather than count from a time long
  // past.
  bundle.expirationTimestamp = 0;
  card.Initialize(bundle);
  RunFrames();
  EXPECT_FALSE(timer.IsActiveSelf()) << "no window, no countdown";

  constexpr std::int64_t kTicksPerSecond = 10'000'000;
  bundle.expirationTimestamp = Time::UtcTicks() + 2 * kTicksPerSecond;
  card.Initialize(bundle);
  RunFrames();
  EXPECT_TRUE(timer.IsActiveSelf());
  // Slightly less than two seconds are left once the frames have run, and the countdown rounds
  // down, so it shows one.
  EXPECT_EQ(timer.FindDescendant("TimerValue")->Get<Label>()->PlainText(), "00:00:01");
  RunFor(2.1);
  EXPECT_FALSE(timer.IsActiveSelf());
  EXPECT_FALSE(card.IsTimerActive());
}

TEST_F(ShopCardsTest, ALimitedCardsTimerTurnsEverySecondFollowsAMovedClockAndHidesAtTheEnd) {
  ShopLimitedBundleCard& card = BuildLimitedBundleCard(Root(), ShopUiLayoutVariant::Redesigned);
  const Node& timer = *card.GetNode().FindDescendant("Timer");
  BundleModel bundle = Bundle({Payout("Coin", 2000)});
  bundle.expirationTimestamp = Time::UtcTicks() + TimeSpan::kTicksPerHour;
  card.Initialize(bundle);
  const auto shown = [&] { return timer.FindDescendant("TimerValue")->Get<Label>()->PlainText(); };
  // The half second keeps every later reading midway between two ticks of the countdown. With
  // 59:59.5 left, readings one second apart give 58, 57 and 56.
  LoopOf(*this).RunFor(0.5);
  EXPECT_THAT(ReadEachSecond(*this, shown, 3), ElementsAre("00:59:58", "00:59:57", "00:59:56"));
  // About 59:56.5 is left before the jump and 29:56.5 after it. One second later that reads
  // 00:29:55, so the timer follows the wall clock and does not count down by itself.
  clock->MoveWallClock(30 * 60);
  EXPECT_THAT(ReadEachSecond(*this, shown, 1), ElementsAre("00:29:55"));
  // Takes the remaining 29:55.5 down to 1.5 seconds. The next reading has half a second left and
  // shows zero while the timer is still visible; one more second hides it.
  clock->MoveWallClock(29 * 60 + 54);
  EXPECT_THAT(ReadEachSecond(*this, shown, 1), ElementsAre("00:00:00"));
  LoopOf(*this).RunFor(1);
  EXPECT_FALSE(timer.IsActiveSelf()) << "hidden at the window's end";
}

TEST_F(ShopCardsTest, ABuyButtonAsksForItsProductAndWithoutOneAsksForNothing) {
  std::vector<std::string> asked;
  clickBuyProductGameEvent->RegisterListener({this, [&](const std::string& id) { asked.push_back(id); }});
  CoinPackCard& card = BuildCoinPackCard(Root(), ShopUiLayoutVariant::Redesigned);
  RunFrames();
  Button& buy = *card.GetNode().FindDescendant("BuyButton")->Get<Button>();
  // Clicked before the card has a product: this must log and ask for nothing, which the single id
  // in asked confirms at the end.
  buy.onClick.Raise();
  EXPECT_EQ(CountLogged("BuyButton: Product ID is null or empty."), 1);
  BundleModel pack = Bundle({Payout("Coin", 1000)});
  pack.price = "0.99";
  card.Initialize(pack);
  buy.onClick.Raise();
  EXPECT_THAT(asked, ElementsAre("com.brackenhold.lurbin.bundle"));
  EXPECT_EQ(card.GetNode().FindDescendant("Quantity")->Get<Label>()->PlainText(), "1,000");
  EXPECT_EQ(card.GetNode().FindDescendant("BuyButton")->GetInChildren<Label>()->PlainText(), "0.99 $");
}

TEST_F(ShopCardsTest, AStyleIsPickedByPositionHeldInsideTheList) {
  const ShopCardVisualModelData styles{.shopCardVisualModels = {{.titleColor = Color::Hex(0x000001)},
                                                                {.titleColor = Color::Hex(0x000002)},
                                                                {.titleColor = Color::Hex(0x000003)}}};
  // The position is held to the ends of the list: 7 gives the third style and -1 the first. An
  // empty list has no style to give, so the result is null.
  EXPECT_EQ(styles.GetVisualModelByIndex(7)->titleColor, Color::Hex(0x000003));
  EXPECT_EQ(styles.GetVisualModelByIndex(-1)->titleColor, Color::Hex(0x000001));
  EXPECT_EQ(ShopCardVisualModelData{}.GetVisualModelByIndex(0), nullptr);
}

// The shine that runs round an offer's border says it rests exactly while its code leaves the border plain: a picture
// at a time of rest looks as the border without the shine, and the middle of each run does not.
using ShopShineTest = EngineTest;

TEST_F(ShopShineTest, TheOffersShineRestsBetweenItsRunsWhereItsCodeLeavesTheBorderPlain) {
  Material shine = ShopArt::ShineMaterial();
  shine.Set("_RandomTiming", 1.0f);
  // The same half second is taken off each time below, so the two numbers must change together.
  shine.Set("_Delay", 0.5f);
  Node& border = Root().AddChild("Border").SetAnchors({0, 0}, {0, 0}).SetOffsets({100, 100}, {700, 400});
  Shape& outline =
      border.Add<Shape>({.color = Color(0.9f, 0.7f, 0.2f), .corners = 40, .outlineWidth = 30, .hollow = true});
  RunFrames();
  // Taken before the shine is set, as the plain picture that every later look is compared with.
  const Image plain = Renderer::Screenshot();
  outline.SetMaterial(shine);
  // Over the delay and two runs of 2.2 s, a look every 50 ms.
  const ShineLooks looks = LookAtTheShine(*this, shine, plain, 100, 0.05);
  for (const double time : looks.resting) {
    // Time since the present run began. At 3.2 s, for example, 2.7 s have passed since the delay,
    // which is 0.5 s into the second run; that is its middle, where the border may not be at rest.
    const double intoRun = std::fmod(time - 0.5, 2.2);
    EXPECT_FALSE(time > 0.5 && intoRun > 0.2 && intoRun < 0.8) << "the middle of a run, at " << time << " s";
  }
  // Without these counts the loop above would also pass on an empty list, or with a shine that
  // never lit up.
  EXPECT_GT(looks.resting.size(), 50U);
  EXPECT_GT(looks.lit.size(), 20U);
  EXPECT_GE(looks.runsAfterARest, 2) << "and lit again at each run";
}

}  // namespace
}  // namespace Brackenhold::Testing
