/*
 * Plays effects on nodes through simulated frames and checks the nodes and the callbacks at chosen
 * moments. A player is wired with its effects when it is added to a node, then started with Play,
 * and time moves on through RunFor.
 */
#include "engine/tween/effect_player.h"
#include "engine/tween/two_sided_card.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using EffectsTest = EngineTest;

TEST_F(EffectsTest, AFlipPlaysAfterItsDelayAndTurnsTheCardOnce) {
  Node& tile = Root().AddChild("Tile");
  auto& card = tile.Add<TwoSidedCard>({.front = tile.AddChild("Front"), .back = tile.AddChild("Back")});
  auto& flip = tile.Add<EffectPlayer>(
      {.effects = {Effect::Between(Tweens::ScaleX(tile), 1, -1, {.at = 0.1f, .duration = 0.2f})}, .startDelay = 0.2f});
  std::string notes;
  card.flipped.Add({this, [&] { notes += 'f'; }});
  flip.completed.Add({this, [&] { notes += 'c'; }});

  flip.SetStartDelay(1);
  flip.Play();
  EXPECT_FLOAT_EQ(flip.TotalDuration(), 0.5f);
  // The start delay of 1 s and the effect's own 0.1 s end here, so the turn is just starting; the
  // next 0.2 s take the scale from 1 through 0 to -1.
  RunFor(1.1);
  EXPECT_FALSE(card.Back().IsActiveSelf());
  RunFor(0.2);
  EXPECT_EQ(notes, "fc");
  EXPECT_TRUE(card.Back().IsActiveSelf() && !card.Front().IsActiveSelf());
  // A scale of -1 on the tile would turn this sign unless the card mirrors the back once more.
  EXPECT_GT(card.Back().WorldTransform().Determinant(), 0) << "the back reads mirrored";
}

TEST_F(EffectsTest, AnInterruptedEffectLeavesNoDrift) {
  Node& node = Root().AddChild("Node");
  auto& player = node.Add<EffectPlayer>({.effects = {Effect::Punch(Tweens::PositionX(node), 30, {.duration = 0.4f})}});
  const std::function<void()> interruptions[] = {[&] { player.Play(); },
                                                 [&] {
                                                   player.Stop();
                                                   // Stop alone leaves the node where the punch had
                                                   // moved it; Reset brings it back.
                                                   EXPECT_GT(node.Position().x, 0);
                                                   player.Reset();
                                                 },
                                                 [&] { node.SetActive(false); }};
  for (const auto& interrupt : interruptions) {
    player.Play();
    RunFor(0.2);
    interrupt();
    RunFor(1);
    EXPECT_EQ(node.Position().x, 0);
  }
}

TEST_F(EffectsTest, AFlightEndsOnItsDestination) {
  Node& rocket = Root().AddChild("Rocket");
  // Under a board scaled by 2 the key's local and world positions differ, so a flight to the local
  // one would miss.
  Node& key = Root().AddChild("Board").SetScale(2).AddChild("Key").SetPosition({40, -300});
  bool landed = false;
  auto& player = rocket.Add<EffectPlayer>(
      {.effects = {Effect::Fly(rocket, {.duration = 0.5f}), Effect::Call(0.5f, {this, [&] { landed = true; }})}});
  player.SetDestination(key);
  player.Play();
  RunFor(0.5);
  EXPECT_TRUE(landed);
  EXPECT_LT(glm::distance(rocket.WorldPosition(), key.WorldPosition()), 0.01f);
}

}  // namespace
}  // namespace Brackenhold::Testing
