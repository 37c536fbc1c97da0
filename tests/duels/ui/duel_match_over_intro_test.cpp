/*
 * Plays the intro of a match-over screen on a small stand-alone scene and checks its poses at
 * chosen moments. Prepare sets the starting poses for an outcome, Play runs the timeline, and the
 * intro ends by itself or when its screen is switched off. Either way the crown must be back on
 * its card and the buttons usable. The times in the tests depend on the number of round dots and
 * on whether there is a compliment, so changing the scene shifts them.
 */
#include "duels/ui/views/duel_match_over_intro.h"

#include <gtest/gtest.h>

#include "duels/ui/duel_round_indicator.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/group.h"
#include "engine/ui/label.h"
#include "engine/ui/mesh.h"
#include "support/engine_test.h"

namespace Brackenhold::Duels::Ui {
namespace {

using State = DuelRoundIndicatorState;

/// A match-over screen's pieces: title, compliment, hero, two cards with crowns, my three round dots and two buttons.
class DuelMatchOverIntroTest : public Testing::EngineTest {
 protected:
  void OnRunStarted() override {
    screen = &Root().AddChild("Screen").SetSize({1000, 2000});
    title = &screen->AddChild("Title").Add<Label>();
    compliment = &screen->AddChild("Compliment").Add<Label>();
    hero = &screen->AddChild("Hero").SetSize({300, 300}).SetPosition({0, 500});
    myCard = &screen->AddChild("MyCard").SetSize({400, 300}).SetPosition({-250, 0});
    theirCard = &screen->AddChild("TheirCard").SetSize({400, 300}).SetPosition({250, 0});
    myCrown = &myCard->AddChild("Crown").SetSize({80, 80}).SetPosition({0, 180});
    theirCrown = &theirCard->AddChild("Crown").SetSize({80, 80}).SetPosition({0, 180});
    Node& strip = myCard->AddChild("Strip");
    // Rounds 1 and 3 are solved and round 2 is lost. The win test's times count on these three
    // dots.
    for (int round = 1; round <= 3; ++round) {
      AddRoundIndicator(strip).SetState(round, round == 2 ? State::Lost : State::Solved, true,
                                        DuelRoundIndicatorStyle::Icons, 4);
    }
    AddRoundIndicator(theirCard->AddChild("Strip")).SetState(1, State::Solved, true, {}, 3);
    rematch = &screen->AddChild("Rematch").SetSize({300, 130});
    back = &screen->AddChild("Back").SetSize({300, 130});
  }

  // Without a compliment the wiring gets a null label, which the intro must accept.
  DuelMatchOverIntro& Make(bool withCompliment = true) {
    return screen->Add<DuelMatchOverIntro>(
        DuelMatchOverIntro::Wiring{.title = title,
                                   .compliment = withCompliment ? compliment : nullptr,
                                   .myCard = myCard,
                                   .theirCard = theirCard,
                                   .myCrown = myCrown,
                                   .theirCrown = theirCrown,
                                   .shakeTarget = screen,
                                   .actions = {rematch, back},
                                   .rematch = rematch});
  }
  // The fixture adds no Group to the buttons itself, so ask only after the intro has been made and
  // prepared.
  static bool Usable(Node* node) { return node->Get<Group>()->IsInteractable(); }

  Node* screen = nullptr;
  Label* title = nullptr;
  Label* compliment = nullptr;
  Node* hero = nullptr;
  Node* myCard = nullptr;
  Node* theirCard = nullptr;
  Node* myCrown = nullptr;
  Node* theirCrown = nullptr;
  Node* rematch = nullptr;
  Node* back = nullptr;
};

TEST_F(DuelMatchOverIntroTest, AWinLapsItsRoundsDropsTheCrownAndRevealsTheButtonsLast) {
  DuelMatchOverIntro& intro = Make();
  // Only the winner's crown is showing, as on a finished screen; Prepare then hides it until its
  // fall.
  theirCrown->SetActive(false);
  intro.Prepare(DuelMatchOutcome::Win, hero);
  EXPECT_FALSE(myCrown->IsActiveSelf());
  EXPECT_FALSE(Usable(rematch));
  EXPECT_EQ(hero->Get<Group>()->Opacity(), 0);
  intro.Play();

  // Three dots: the crown lands at 2.03 + 0.27 s and the buttons come at 2.70 + 0.27 s.
  RunFor(2.2);
  // While it falls the crown hangs under another parent, so its parent tells whether it has
  // landed.
  EXPECT_NE(myCrown->Parent(), myCard) << "the crown is still falling";
  // Now at 2.4 s: past the landing at 2.30 s, but before the buttons at 2.97 s.
  RunFor(0.2);
  EXPECT_EQ(myCrown->Parent(), myCard);
  EXPECT_FALSE(Usable(rematch));
  // Now at 3.0 s, just after the buttons have come.
  RunFor(0.6);
  EXPECT_TRUE(Usable(rematch));
  RunFor(1);
  EXPECT_FALSE(intro.Running());
  EXPECT_TRUE(myCrown->IsActiveSelf());
  EXPECT_FALSE(theirCrown->IsActiveSelf());
  // 180 is the height the fixture gave the crown, so the fall ends exactly at its old place on the
  // card.
  EXPECT_NEAR(myCrown->LocalPosition().y, 180, 0.01);
  EXPECT_NEAR(screen->Position().x, 0, 0.01) << "the shake ended where it began";
  EXPECT_EQ(title->GetColor().a, 1);
  EXPECT_EQ(theirCard->Find("Strip")->Get<Group>()->Opacity(), 0.5f) << "the opponent's rounds stay dimmed";
}

TEST_F(DuelMatchOverIntroTest, StoppingDuringTheCrownsFallShowsTheFinalPoses) {
  DuelMatchOverIntro& intro = Make();
  myCrown->SetActive(false);
  intro.Prepare(DuelMatchOutcome::Lose, hero);
  intro.Play();
  RunFor(1.1);
  // Proves that the crown is in the air at 1.1 s; otherwise the checks below could pass without
  // the stop doing anything.
  ASSERT_NE(theirCrown->Parent(), theirCard);
  // Switching the screen off stops the intro and sets its final poses. Switching it on again must
  // not restart it.
  screen->SetActive(false);
  screen->SetActive(true);
  EXPECT_EQ(theirCrown->Parent(), theirCard);
  EXPECT_NEAR(theirCrown->LocalPosition().y, 180, 0.01);
  EXPECT_NEAR(theirCrown->Rotation(), 0, 0.01);
  EXPECT_TRUE(theirCrown->IsActiveSelf());
  EXPECT_FALSE(myCrown->IsActiveSelf());
  EXPECT_FLOAT_EQ(hero->Get<Group>()->Opacity(), DuelMatchOverIntro::LoseHeroAlpha);
  EXPECT_TRUE(Usable(back));
  // A tween left alive could still move a node after the final poses are set.
  EXPECT_EQ(Tweens::LiveCount(), 0);
}

TEST_F(DuelMatchOverIntroTest, ADrawHidesBothCrownsAndAMissingComplimentKeepsTheTiming) {
  // Both crowns start visible here, so hiding them is the intro's own work.
  DuelMatchOverIntro& intro = Make(false);
  intro.Prepare(DuelMatchOutcome::Draw, hero);
  // That sum is 1.21 s, and the checks lie on either side of it, at 1.15 s and 1.30 s.
  intro.Play();
  // Without the compliment the buttons come when it would have started: 0.25 + 0.54 + 0.42.
  RunFor(1.15);
  EXPECT_FALSE(Usable(rematch));
  RunFor(0.15);
  EXPECT_TRUE(Usable(rematch));
  RunFor(2);
  EXPECT_FALSE(myCrown->IsActiveSelf());
  EXPECT_FALSE(theirCrown->IsActiveSelf());
  EXPECT_EQ(hero->Get<Group>()->Opacity(), 1);
  EXPECT_NEAR(hero->Rotation(), 0, 0.01);

  // Play is called again without a new Prepare and must leave the finished screen alone.
  intro.Play();
  EXPECT_FALSE(intro.Running()) << "an intro plays once";
}

TEST_F(DuelMatchOverIntroTest, TheGlowFadesOutFromItsCentre) {
  Node& node = Root().AddChild("Glow").SetSize({200, 100});
  const auto& glow = node.Add<DuelVictoryGlow>(DuelVictoryGlow::Wiring{.rays = true, .color = Color::White()});
  const auto& quads = glow.Shape().Quads();
  // With rays the mesh has 4 * 48 * 2 + 12 = 396 quads.
  EXPECT_EQ(quads.size(), 4U * 48 * 2 + 12);
  EXPECT_EQ(quads.front()[0].color.a, 1) << "the centre";
  // Looks for the vertex farthest from the centre. The node is 200 by 100, so the glow must reach
  // 50 and stay within the shorter side.
  float farthest = 0;
  for (const auto& quad : quads) {
    for (const MeshVertex& vertex : quad) farthest = std::max(farthest, glm::length(vertex.position));
  }
  EXPECT_NEAR(farthest, 50, 0.01) << "half the shorter side";
}

}  // namespace
}  // namespace Brackenhold::Duels::Ui
