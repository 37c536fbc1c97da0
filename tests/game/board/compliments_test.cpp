/*
 * Checks how a guess result becomes a compliment: which rule its counts of greens and yellows
 * match, how long the text stays, which choreography is picked, and what the built manager then
 * shows and sounds. The first tests call the rule and settings code directly with plain values.
 * The later ones build a real plate under a board node, start a compliment by event or by call,
 * and step time with RunFor. There the delay of 0.53 s and the timing of the settings decide what
 * is visible at a given moment.
 */
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/localization/localization.h"
#include "engine/scene/node.h"
#include "engine/ui/group.h"
#include "engine/ui/shape.h"
#include "foundation/feedback/haptic_events.h"
#include "foundation/feedback/sound_events.h"
#include "game/board/compliments/compliment_manager.h"
#include "game/records/game_mode.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Game;
using namespace Game::Board;
using Type = ComplimentAnimationType;

std::string RuleFor(ComplimentData data) {
  const auto rule = ComplimentRule::FindMatch(data, DefaultComplimentRules(), 0.5f);
  return rule ? rule->name : "none";
}

TEST(ComplimentRuleTest, ARuleNeedsHalfTheLettersMatchedAndSomethingNewUnlessTheWordIsSolved) {
  struct Case {
    ComplimentData data;
    std::string rule;
  };
  // The share counts greens and yellows together, and half is enough: 2 of 5 is 0.4 and fails, 2
  // of 4 is 0.5 and passes. The last flag says whether the guess brought something new; without it
  // 4 + 1 of 5 gives nothing, yet five greens still count as solved. Counts that cannot be, such
  // as a negative one or a word of no letters, match no rule.
  const std::vector<Case> cases{
      {{2, 0, 5, true}, "none"},
      {{3, 0, 5, true}, "Three or more greens"},
      {{1, 1, 5, true}, "none"},
      {{2, 1, 5, true}, "Greens and yellows"},
      {{0, 3, 5, true}, "Yellows only"},
      {{3, 2, 5, true}, "Three or more greens"},
      {{1, 1, 4, true}, "Greens and yellows"},
      {{2, 0, 4, true}, "Greens only"},
      {{4, 1, 5, false}, "none"},
      {{5, 0, 5, false}, "Solved"},
      {{2, 2, 2, true}, "none"},  // More matched letters than letters.
      {{-1, 4, 5, true}, "none"},
      {{0, 0, 0, true}, "none"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RuleFor(c.data), c.rule) << c.data.greenCount << " greens, " << c.data.yellowCount << " yellows of "
                                       << c.data.wordLength;
  }
}

TEST(ComplimentRuleTest, BlankTermsDoNotCount) {
  std::vector<ComplimentRule> rules = DefaultComplimentRules();
  // The first rule is the one a solved word matches. With no usable term it is passed over, so
  // five greens fall to a later rule they also satisfy.
  rules[0].terms = {" ", ""};
  EXPECT_EQ(ComplimentRule::FindMatch({5, 0, 5, true}, rules, 0.5f)->name, "Three or more greens");
}

TEST(ComplimentAnimationSettingsTest, LongerTextsStayLongerWithinTheirBounds) {
  const ComplimentAnimationSettings settings;
  const ComplimentAnimationTiming timing = settings.CalculateTiming(19);
  // Of the 2.2 s, entering takes 0.396 and holding 1.144, which leaves 0.66 s for the rest.
  EXPECT_FLOAT_EQ(timing.Total(), 2.2f);
  EXPECT_FLOAT_EQ(timing.enter, 0.396f);
  EXPECT_FLOAT_EQ(timing.hold, 1.144f);
  EXPECT_FLOAT_EQ(settings.CalculateTiming(40).Total(), 3.35f);
  EXPECT_FLOAT_EQ(settings.CalculateTiming(56).Total(), 4.2f);
  // A minimum of 0 with a maximum below it must still give a run of 0.1 s, not one of zero or
  // negative length.
  const ComplimentAnimationSettings inverted{.minimumDuration = 0, .maximumDuration = -1};
  EXPECT_FLOAT_EQ(inverted.CalculateTiming(0).Total(), 0.1f);
}

TEST(ComplimentAnimationSettingsTest, TwoComplimentsInARowNeverShareAChoreographyWhileAnotherIsAllowed) {
  const std::vector all{Type::FromBottom, Type::Smash, Type::FromTop, Type::RightToLeft, Type::LeftToRight};
  // Ten draws run past the four types that stay allowed, so a draw larger than the list has to be
  // brought back into it as well.
  for (int random = 0; random < 10; ++random) {
    EXPECT_NE(ComplimentAnimationSettings::SelectType(all, Type::FromTop, random), Type::FromTop);
  }
  // Leaving out the previous type moves the list up: draw 0 now means Smash. A list that holds
  // nothing but the previous type lets it repeat, and an empty list or an unknown value falls back
  // to FromBottom.
  EXPECT_EQ(ComplimentAnimationSettings::SelectType(all, Type::FromBottom, 0), Type::Smash);
  EXPECT_EQ(ComplimentAnimationSettings::SelectType({Type::Smash, Type::Smash}, Type::Smash, 3), Type::Smash);
  EXPECT_EQ(ComplimentAnimationSettings::SelectType({}, Type::Smash, 3), Type::FromBottom);
  EXPECT_EQ(ComplimentAnimationSettings::SelectType({static_cast<Type>(9)}, std::nullopt, 0), Type::FromBottom);
}

class ComplimentManagerTest : public EngineTest {
 protected:
  void OnRunStarted() override {
    Localization::AddTerm("Test/Solved", {"Solved in {[GREEN]}", "حل شد با {[GREEN]}"});
    // Sounds and haptics go into one list, so a test can check their order as well as their
    // content.
    onAudioClipPlayed->RegisterListener({this, [this](SoundClip clip, float, float pitch) {
                                           heard.push_back(fmt::format("{} {}", clip.name, pitch));
                                         }});
    onHapticPresetPlayed->RegisterListener({this, [this](HapticPreset preset) { heard.push_back(EnumName(preset)); }});
  }

  Node& Plate() const { return *board.FindDescendant("Compliment"); }
  // The plate is inactive outside a compliment, so the search includes inactive nodes.
  Label& Text() const { return *Plate().GetInChildren<Label>(Search::IncludeInactive); }
  /// As the player sees it: an alpha of `part` under the opacity of the plate.
  static float Drawn(const Graphic& part, float alpha) { return Group::OpacityOf(part.GetNode()) * alpha; }

  // Must stay above `manager`: members are initialized in the order they are declared, and
  // BuildComplimentManager takes this node.
  Node& board = Root().AddChild("Board").SetSize({1170, 1400});
  ComplimentManager& manager = BuildComplimentManager(board);
  std::vector<std::string> heard;
};

TEST_F(ComplimentManagerTest, ARevealedRowFliesItsComplimentAndLandsItWithASoundAndATick) {
  // One allowed type fixes the choreography and with it the haptic: Smash lands with MediumImpact,
  // the other four with LightImpact.
  manager.animationTypes = {Type::Smash};
  manager.complimentRules[0].terms = {"Test/Solved"};
  onShowCompliment->Raise({5, 0, 5, true});
  EXPECT_TRUE(Plate().IsActiveSelf());
  EXPECT_THAT(Text().Text(), testing::StartsWith("Solved in 5"));
  // The delay ends at 0.53 s, and entering, at 0.396 s, is over near 0.93 s: nothing is heard at
  // 0.5 s, and both events are in by 1.1 s.
  RunFor(0.5);
  EXPECT_TRUE(heard.empty()) << "it waits for its delay";
  RunFor(0.6);
  EXPECT_THAT(heard, testing::ElementsAre("compliment 0.92", "MediumImpact"));
  RunFor(2);
  EXPECT_FALSE(Plate().IsActiveSelf()) << "gone after 0.53 + 2.2 s";
  EXPECT_EQ(Plate().Position(), Vec2(0));
}

TEST_F(ComplimentManagerTest, EveryPartOfThePlateFadesWithTheTextAndTheGlowStaysSoft) {
  const Shape& glow = *Plate().FindDescendant("Glow")->Get<Shape>();
  const Shape& face = *Plate().Get<Shape>();
  // A lambda, because the alphas have to be read anew at each moment checked.
  const auto parts = [&] {
    return std::vector<float>{Drawn(Text(), Text().Alpha()), Drawn(face, face.Alpha()),
                              Drawn(face, face.OutlineColor().a), Drawn(glow, glow.Alpha())};
  };
  manager.PlayCompliment("InGame/Compliment/Green/SoCool", {3, 0, 5, true});
  EXPECT_THAT(parts(), testing::Each(0.0f)) << "nothing shows while it waits for its delay";
  // Holding lasts from 0.926 to 2.07 s, so 1.5 s falls well inside it; 2 s later the run of 2.73 s
  // is over.
  RunFor(1.5);  // Holding.
  EXPECT_THAT(parts(), testing::ElementsAre(1, 1, 1, testing::FloatEq(0.45f)));
  RunFor(2);
  EXPECT_THAT(parts(), testing::Each(0.0f));
}

TEST_F(ComplimentManagerTest, ANewComplimentCutsTheLastOffAndADuelShowsNone) {
  const float seconds = manager.PlayCompliment("InGame/Compliment/Green/SoCool", {3, 0, 5, true});
  EXPECT_FLOAT_EQ(seconds, 0.53f + 2.2f);
  const Type first = *manager.PreviousAnimation();
  // The first compliment is holding at 1.2 s, so the text would be fully drawn if the second call
  // did not restart it.
  RunFor(1.2);
  manager.PlayCompliment("InGame/Compliment/Green/GreatGuess", {4, 0, 5, true});
  // The type is recorded when the call is made, not when the animation ends, so a compliment that
  // is cut off still counts as the previous one.
  EXPECT_NE(*manager.PreviousAnimation(), first);
  EXPECT_FLOAT_EQ(Drawn(Text(), Text().Alpha()), 0) << "starts again from its delay";

  RunFor(3);
  heard.clear();
  gameModeVariable->SetValue(GameMode::Duel);
  // Even a solved row shows nothing through this event in a duel; duel compliments come from their
  // own calls.
  onShowCompliment->Raise({5, 0, 5, true});
  RunFor(3);
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(Plate().IsActiveSelf());
}

TEST_F(ComplimentManagerTest, ADuelShowsItsOwnComplimentsAtItsMomentsAndSaysForHowLong) {
  gameModeVariable->SetValue(GameMode::Duel);
  EXPECT_EQ(manager.ShowDuelGuessCompliment({1, 0, 5, true}), 0);
  EXPECT_FALSE(Plate().IsActiveSelf());
  // The returned seconds include the delay; the 0.001 leaves room for float rounding.
  EXPECT_GT(manager.ShowDuelGuessCompliment({3, 1, 5, true}), 0.53f + 2.2f - 0.001f);
  EXPECT_THAT(Duels::Core::DuelCompliments::TermsFor(Duels::Core::DuelComplimentMoment::GoodGuess),
              testing::Contains(Text().GetNode().Get<LocalizedLabel>()->Term()));
  for (const Duels::Core::DuelComplimentMoment moment : EnumValues<Duels::Core::DuelComplimentMoment>()) {
    // Empty counts are enough here: the moment has to give a term and a duration without them.
    EXPECT_GT(manager.ShowDuelCompliment(moment, {}), 0) << EnumName(moment);
    EXPECT_TRUE(Localization::HasTerm(Text().GetNode().Get<LocalizedLabel>()->Term()));
  }
}

TEST_F(ComplimentManagerTest, TheAnimationRunsOnUnscaledTimeAndEveryChoreographyEndsWhereItBegan) {
  // At a scale of 0 anything on scaled time stands still, so the animations can finish only if
  // they use unscaled time.
  Time::SetScale(0);
  manager.PreviewAllAnimations();
  RunFor(20);
  // One landing per choreography: 4 light impacts and 1 medium one make up the five types.
  EXPECT_EQ(std::ranges::count(heard, "LightImpact"), 4);
  EXPECT_EQ(std::ranges::count(heard, "MediumImpact"), 1);
  EXPECT_FALSE(Plate().IsActiveSelf());
  EXPECT_EQ(Plate().Position(), Vec2(0));
  EXPECT_EQ(Plate().Rotation(), 0);
}

}  // namespace
}  // namespace Brackenhold::Testing
