// The badges' shine, which the calendar keeps off until a badge is claimed, rests between its sweeps where its code
// leaves the badge in its metal alone.
#include "engine/ui/shape.h"
#include "meta/daily/badges/daily_challenge_collectible_database.h"
#include "support/shine_looks.h"

namespace Brackenhold::Testing {
namespace {

using Meta::Daily::DailyChallengeCollectibleDatabase;
using Meta::Daily::DailyChallengeCollectibleTier;

using BadgeShineTest = EngineTest;

// Off, the shine rests for good; on, a frame drawn at rest looks as the badge without it, and the band sweeps across
// again at each run.
TEST_F(BadgeShineTest, ABadgesShineRestsBetweenItsSweepsWhereItsCodeLeavesTheMetalAlone) {
  const Material* metal = DailyChallengeCollectibleDatabase::GetBadgeMaterial(DailyChallengeCollectibleTier::Gold);
  ASSERT_NE(metal, nullptr);
  Shape& badge = Root()
                     .AddChild("Badge")
                     .SetAnchors({0, 0}, {0, 0})
                     .SetOffsets({100, 100}, {500, 500})
                     .Add<Shape>({.color = Color(0.9f, 0.7f, 0.2f), .corners = 40});
  badge.SetMaterial(*metal);
  RunFrames();
  const Image plain = Renderer::Screenshot();
  EXPECT_EQ(LookAtTheShine(*this, *metal, plain, 20, 0.05).resting.size(), 20U) << "off, it never moves";

  Material shine = *metal;
  shine.Set("_ShineEnabled", 1.0f);
  badge.SetMaterial(shine);
  // Three sweeps of 1 / 0.6 s, a look every 50 ms.
  const ShineLooks looks = LookAtTheShine(*this, shine, plain, 100, 0.05);
  EXPECT_GT(looks.resting.size(), 30U);
  EXPECT_GT(looks.lit.size(), 30U);
  EXPECT_GE(looks.runsAfterARest, 2) << "and lit again at each sweep";
}

}  // namespace
}  // namespace Brackenhold::Testing
