/*
 * Checks that the resource counters and ability buttons show the right number while their tokens
 * fly. A Grant or Spend changes the balance at once; the visible number follows when the tokens
 * land, or immediately when the counter is covered or comes back from being hidden. The fixture
 * builds the counters on top of the economy's manager, and tests advance time with RunFor between
 * a change and the check. Labels and flights are looked up by node name, so renaming a node in a
 * counter breaks these helpers.
 */
#include "engine/tween/tweens.h"
#include "engine/ui/sorting_override.h"
#include "game/resources/animations/single_resource_transition_animation.h"
#include "game/resources/economy_test.h"
#include "game/resources/pickups/extra_resource_handler.h"
#include "game/resources/pickups/test_add_extra_coin.h"
#include "game/resources/resource_definitions.h"
#include "game/resources/views/flight_layout.h"
#include "game/resources/views/resource_counters.h"
#include "game/resources/views/resource_display_visibility.h"
#include "support/loop_pace.h"

namespace Brackenhold::Testing {
namespace {

using namespace Game;
using testing::ElementsAre;

class ResourceDisplayTest : public EconomyTest {
 protected:
  void OnRunStarted() override {
    // Creates the resource manager before the counters that show its balances.
    EconomyTest::OnRunStarted();
    coins = &BuildCoinCounter(Root()).GetNode().SetPosition({300, 1000});
    hearts = &BuildHeartCounter(Root()).GetNode().SetPosition({-300, 1000});
    xp = &BuildXpCounter(Root()).GetNode().SetPosition({0, 1000});
    RunFrames();
  }

  static std::string TextOf(const Node* counter, std::string_view label = "Amount") {
    return counter->FindDescendant(label)->Get<Label>()->Text();
  }
  // Counts all children of Flights, not just the icons of a gain.
  static int InTheAir(const Node* counter) { return counter->Find("Flights")->ChildCount(); }

  static Node& AddAbilityButton(Type type) {
    Node& button = Root().AddChild("Button").SetPosition({0, -900});
    AddAbilityReceiver(button, button.AddChild("Amount").Add<Label>(), type);
    return button;
  }

  Node* coins = nullptr;
  Node* hearts = nullptr;
  Node* xp = nullptr;
};

// The rows build on one another and their order matters. Coins start at 500: 505, 530, 9,999, then
// 12,345, which is shortened to 12.3K. XP starts at 0 and reaches 3, 50 and 250. The number of
// icons grows with the gain but stops at a limit, 30 in the coin rows even for 9,469 coins.
TEST_F(ResourceDisplayTest, AGainFliesInAsALimitedCrowdAndLeavesNothingBehind) {
  // The popup writes the gain's thousands apart, as the counter writes its balance.
  const std::tuple<Type, Node*, int, int, const char*, const char*> cases[] = {
      {Type::Coin, coins, 5, 5, "+5", "505"},
      {Type::Coin, coins, 25, 20, "+25", "530"},
      {Type::Coin, coins, 9469, 30, "+9,469", "9,999"},
      {Type::Coin, coins, 2346, 30, "+2,346", "12.3K"},
      {Type::XP, xp, 3, 1, "+3", "3"},
      {Type::XP, xp, 47, 9, "+47", "50"},
      {Type::XP, xp, 200, 10, "+200", "250"},
  };
  for (const auto& [type, counter, gain, icons, popup, text] : cases) {
    const std::string before = TextOf(counter);
    Grant(type, gain);
    // Flights holds one more child than there are icons.
    EXPECT_EQ(InTheAir(counter), icons + 1);
    EXPECT_EQ(TextOf(counter, "AmountPopup"), popup);
    // The balance has already changed, but the number waits for the tokens.
    EXPECT_EQ(TextOf(counter), before);
    RunFor(4);
    EXPECT_EQ(TextOf(counter), text);
    // Neither count can be negative, so a sum of 0 means that both are 0.
    EXPECT_EQ(InTheAir(counter) + Tweens::LiveCount(), 0);
  }
}

TEST_F(ResourceDisplayTest, TheNumberEndsOnTheBalanceWhateverHappensDuringAFlight) {
  for (const auto& [type, counter] : {std::pair{Type::Coin, coins}, {Type::Heart, hearts}}) {
    // Moves the second change through the whole flight, from the moment of the grant to well past
    // the landing, so it meets each phase of the animation.
    for (double delay = 0; delay < 2; delay += 0.2) {
      for (const int change : {-1, 1}) {
        // Empties the balance so that a pass does not depend on the one before. The result is 3 -
        // 1 = 2 or 3 + 1 = 4.
        Spend(type, Balance(type));
        Grant(type, 3);
        RunFor(delay);
        // Spend returns a value and Grant does not, so the cast gives both branches the type void.
        change > 0 ? Grant(type, change) : static_cast<void>(Spend(type, -change));
        RunFor(3);
        EXPECT_EQ(TextOf(counter), std::to_string(3 + change)) << EnumName(type) << " after " << delay;
      }
    }
  }
}

// Filling the hearts also ends the wait for the next one, a second change while the token is in the air.
TEST_F(ResourceDisplayTest, RefilledHeartsCountUpWhenTheirTokenLands) {
  Spend(Type::Heart, 5);
  RunFor(1);
  Grant(Type::Heart, 5);
  RunFor(0.5);
  EXPECT_EQ(InTheAir(hearts), 1);
  // The token is still flying, so the number must stay at 0 although the balance is 5 and the wait
  // for the next heart has ended.
  EXPECT_EQ(TextOf(hearts), "0");
  RunFor(3);
  EXPECT_EQ(TextOf(hearts), "5");
}

TEST_F(ResourceDisplayTest, HidingACounterClearsTheAirAndItComesBackUpToDate) {
  Grant(Type::Coin, 100);
  RunFor(0.5);
  // Hiding in mid-flight removes the tokens at once, with no frame needed.
  coins->SetActive(false);
  EXPECT_EQ(InTheAir(coins), 0);
  Grant(Type::Coin, 100);
  coins->SetActive(true);
  // 500 and two gains of 100. The second gain came while the counter was hidden, and it shows
  // without a flight as soon as the counter is active.
  EXPECT_EQ(TextOf(coins), "700");
}

TEST_F(ResourceDisplayTest, TheHeartCounterCountsDownToTheNextHeartOrToTheEndOfUnlimited) {
  const Node& timer = *hearts->Find("Timer");
  // With full hearts the timer is tucked away; its position is kept to tell later whether it came
  // out and went back.
  const Vec2 hidden = timer.Position();
  Spend(Type::Heart, 1);
  RunFor(1);
  // A heart takes 20 minutes to come back, and one second of that has passed.
  EXPECT_EQ(TextOf(hearts) + " " + TextOf(hearts, "Time"), "4 00:19:59");
  EXPECT_NE(timer.Position(), hidden);

  manager->ActivateUnlimited(Type::Heart, TimeSpan::FromHours(25), "", "");
  // The hours are not folded into days, so 25 hours read as 25:00:00.
  EXPECT_EQ(TextOf(hearts) + " " + TextOf(hearts, "Time"), "∞ 25:00:00");
  EXPECT_EQ(hearts->Find("Pill")->GetInChildren<Picture>()->GetSprite(), DefinitionOf(Type::Heart).UnLimitIcon);

  RunFor(1);
  // Jumps the wall clock past the end of the unlimited period. The missing heart has come back in
  // that time too, so the count is 5 and the timer goes back in.
  clock->MoveWallClock(25 * 3600);
  RunFor(3);
  EXPECT_EQ(TextOf(hearts), "5");
  EXPECT_EQ(timer.Position(), hidden);
}

// Frames as the desktop's loop runs them, each after the wait that the one before asked for.
TEST_F(ResourceDisplayTest, TheCountDownGoesOnWhileTheLoopWaitsForItsNextSecond) {
  Spend(Type::Heart, 1);
  RunFor(1.25);  // The timer's way in.
  std::vector<std::string> shown;
  const int frames = LoopOf(*this).RunFor(3, [&] {
    // Keeps a text only when it differs from the last one, so the list holds the seconds as they
    // changed, however many frames ran.
    if (shown.empty() || shown.back() != TextOf(hearts, "Time")) shown.push_back(TextOf(hearts, "Time"));
  });
  ASSERT_GE(shown.size(), 3U) << "a new second at each second";
  EXPECT_THAT(std::vector(shown.begin(), shown.begin() + 3), ElementsAre("00:19:58", "00:19:57", "00:19:56"));
  // The upper bound shows that the loop really rests between seconds; drawing at full rate would
  // take many more frames.
  EXPECT_LE(frames, std::ssize(shown) + 1) << "a frame at each second of the count";

  LoopOf(*this).RunUntil([&] { return TextOf(hearts) == "5"; }, 20 * 60);
  EXPECT_EQ(TextOf(hearts), "5") << "the heart came at its time";
}

TEST_F(ResourceDisplayTest, OnlyAnActiveBlockerOfThatKindInFrontCoversACounter) {
  using namespace ResourceDisplayVisibility;
  Node& shop = Root().AddChild("Shop");
  // The counters are descendants of Root, so it does not stand in front of them and must not cover
  // them.
  RegisterForegroundBlocker(Root());
  // Shop is in front of the counters but registered for hearts, so the coin counter stays
  // uncovered.
  RegisterForegroundBlocker(shop, Type::Heart);
  EXPECT_FALSE(IsBlocked(*coins, Type::Coin));

  // Registered again without a kind, Shop now covers coins too.
  RegisterForegroundBlocker(shop);
  Grant(Type::Coin, 30);
  // A covered counter takes the new balance at once, and no tokens fly behind the panel.
  EXPECT_EQ(TextOf(coins), "530");
  EXPECT_EQ(InTheAir(coins), 0);

  shop.SendToBack();
  EXPECT_FALSE(IsBlocked(*coins, Type::Coin));
  // The override brings Shop in front again although its place among its siblings is still the
  // last in depth.
  shop.Add<SortingOverride>();
  EXPECT_TRUE(IsBlocked(*coins, Type::Coin));
  shop.SetActive(false);
  EXPECT_FALSE(IsBlocked(*coins, Type::Coin));
  // Shop is made active again first, so the result below comes from the unregistering and not from
  // an inactive node.
  UnregisterForegroundBlocker(shop.SetActive(true));
  EXPECT_FALSE(IsBlocked(*coins, Type::Coin));
}

TEST_F(ResourceDisplayTest, AnAbilityButtonShowsAGainWhenItsTokenLandsUnlessANewerChangeCame) {
  Node& button = AddAbilityButton(Type::Hint);
  std::vector<bool> states;
  button.Get<AbilityResourceReceiver>()->OnAnimationStateChanged.Add(
      {this, [&](bool runs) { states.push_back(runs); }});
  Grant(Type::Hint, 2);
  RunFor(2);
  // Hints start at 3. After 2 s the token is still on its way, and it lands within the next half
  // second.
  EXPECT_EQ(TextOf(&button), "3");
  RunFor(0.5);
  EXPECT_EQ(TextOf(&button), "5");

  Grant(Type::Hint, 2);
  Spend(Type::Hint, 1);
  RunFor(3);
  // 5 + 2 - 1 = 6. The spend came after the grant, so the landing token must not write the 7 it
  // set out with.
  EXPECT_EQ(TextOf(&button), "6");

  Grant(Type::Hint, 1);
  button.SetActive(false);
  EXPECT_EQ(InTheAir(&button), 0);
  // One start and one end for each of the three grants. The spend adds none, and the last end
  // comes from hiding the button in mid-flight.
  EXPECT_THAT(states, ElementsAre(true, false, true, false, true, false));
}

TEST_F(ResourceDisplayTest, ShardsGrantedTogetherFanOutFromOnePoint) {
  Node& warm = AddAbilityButton(Type::MosaicWarmShard);
  Node& blue = AddAbilityButton(Type::Hint);
  Node& blueRoot = Root().AddChild("Elsewhere").SetPosition({400, 400});
  // Turns the hint button's receiver into one for blue shards and has its token appear under
  // another node, which is where it is looked up below.
  blue.Get<AbilityResourceReceiver>()->ConfigureRuntimeSource(VariableOf(Type::MosaicBlueShard).changed,
                                                              Type::MosaicBlueShard, {}, blueRoot);

  const Meta::Shop::RewardDefinition shards[] = {{.Resource = &DefinitionOf(Type::MosaicWarmShard)},
                                                 {.Resource = &DefinitionOf(Type::MosaicBlueShard)}};
  manager->ClaimTogether(shards);
  const Vec2 first = warm.FindDescendant("Token")->WorldPosition();
  const Vec2 second = blueRoot.Find("Token")->WorldPosition();
  // The tokens start 400 apart with their midpoint at the screen's centre, 200 to either side. No
  // frame has run since the claim, so these are the starting points.
  EXPECT_NEAR(glm::distance(first, second), 400, 1);
  EXPECT_NEAR(glm::distance((first + second) / 2.0f, ScreenCenter()), 0, 1);
}

TEST_F(ResourceDisplayTest, TheTokenOfAnUnlimitedPeriodShowsHoursAndLeavesTheNumberAlone) {
  const CounterParts parts{
      *hearts, *hearts->FindDescendant("Amount")->Get<Label>(), *hearts->Find("Flights"), *hearts, {}};
  auto& animation = hearts->Add<UnLimitedResourceTransitionAnimation>({parts, &BuildFlyingToken, {}});
  // Runs the animation by itself, with no change of balance. The 120 is in minutes and reads as 2
  // hours.
  animation.StartRoutine(animation.Animate(0, 120));
  EXPECT_EQ(parts.root.GetInChildren<Label>()->Text(), "+2 H");
  RunFor(2);
  EXPECT_EQ(InTheAir(hearts), 0);
  EXPECT_EQ(TextOf(hearts), "5");
}

TEST_F(ResourceDisplayTest, PickupsGatherInTheirCornerAndFlyToThePrizeOneAfterAnother) {
  Node& corner = Root().AddChild("Corner").SetPosition({400, 800}).SetSize(Vec2(120));
  BuildExtraResourceHandler(Root(), corner, Root().AddChild("XpCorner"));
  // Only coins and XP were given a corner, so a heart pickup has nowhere to go; the exception
  // passes through Raise to the caller.
  EXPECT_THROW(addExtraResourceGameEvent->Raise({Type::Heart, Root()}), std::out_of_range);
  for (int i = 0; i < 2; ++i) Root().GetOrAdd<TestAddExtraCoin>().AddCoin();
  RunFor(1.3);

  // A copy, so the loop below does not depend on the shared list while the pickups leave it.
  const ExtraResourceObjects pickups = extraResourceVariable->Value().extraResourceObjects;
  ASSERT_EQ(pickups.size(), 2u);
  int arrived = 0;
  float delay = 0;
  for (const auto& pickup : pickups) {
    // Both pickups rest 40 from the corner's centre instead of lying on top of it.
    EXPECT_NEAR(glm::distance(pickup->GetNode().WorldPosition(), corner.WorldPosition()), 40, 2);
    // The first pickup gets a delay of 0 and leaves 0.1 for the next one, which is why the
    // landings are checked 0.1 s apart. The callback destroys the landed node, and the corner is
    // expected to be empty at the end.
    pickup->GoToFinalDestination(xp, 1.2f, 0, 0.8f, std::exchange(delay, 0.1f),
                                 {this, [&](ExtraResourceObject* landed) { ++arrived, landed->GetNode().Destroy(); }});
  }
  RunFor(1.13);
  EXPECT_EQ(arrived, 1);
  RunFor(0.1);
  EXPECT_EQ(arrived, 2);
  EXPECT_EQ(corner.ChildCount() + Tweens::LiveCount(), 0);
  // Gathering and flying are display alone: the balance is still the 500 of the start.
  EXPECT_EQ(Balance(Type::Coin), 500);
}

}  // namespace
}  // namespace Brackenhold::Testing
