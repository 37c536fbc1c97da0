/*
 * Drives the mosaic renderer on a board with a live session and reads back what it computes: one
 * state texel per region, one availability texel per region, and a few float properties of its
 * material. Shards are granted first, then a session starts, the renderer is configured with it,
 * and flights or manual placement restore regions while time is stepped. The session counts
 * regions by position from 0, while texels are indexed by region id, which in the garden pattern
 * is one higher.
 */
#include "meta/mosaic/board/rendering/tile_mosaic_renderer.h"

#include <gmock/gmock.h>

#include "mosaic_board_test.h"

namespace Brackenhold::Testing {
namespace {

/// The renderer drawn with a material that reads the same inputs as the board's own.
class TileMosaicRendererTest : public MosaicBoardTest {
 protected:
  // The garden is warm, blue, warm, so positions 0, 1 and 2 are texels 1, 2 and 3. The tests rely
  // on the first and last region sharing a shard.
  void OnRunStarted() override {
    MosaicBoardTest::OnRunStarted();
    MakePattern(garden, "garden", {&warm, &blue, &warm});
  }

  // The session must exist before Configure receives it. The frames run here let the visuals be
  // built before a test reads them.
  TileMosaicRenderer& ShowSession() {
    StartSession(garden);
    renderer = &board->Add<TileMosaicRenderer>(TileMosaicRenderer::Settings{
        .mosaicShader = Material("Board", "vec4 Shade(vec4 color, vec2 place) { return color; }")});
    renderer->Configure(&board->Add<Shape>(), session);
    RunFrames();
    return *renderer;
  }

  // Both at and std::get throw if the property is missing or holds another type, so a test stops
  // instead of comparing empty handles.
  SharedTexture StateRow() const {
    return std::get<SharedTexture>(renderer->RuntimeMaterial()->GetProperties().at("_RegionStateTex"));
  }

  TilePatternSO garden;
  TilePatternSO single;
  TilePatternSO wide;
  // Null until ShowSession or the test itself adds the component.
  TileMosaicRenderer* renderer = nullptr;
};

TEST_F(TileMosaicRendererTest, EachRegionHasATexelOfItsColourAndProgressInARowAsWideAsItsLargestId) {
  MakePattern(single, "single", {&warm});
  StartSession(single);
  auto& small = board->Add<TileMosaicRenderer>(TileMosaicRenderer::Settings{
      .mosaicShader = Material("Board", "vec4 Shade(vec4 color, vec2 place) { return color; }")});
  small.Configure(&board->Add<Shape>(), session);
  // The width is the largest id plus one: 1 + 1 = 2 here, and 300 + 1 = 301 for the wide pattern
  // below.
  EXPECT_EQ(small.StateTextureWidth(), 2) << "a row is two texels at least";
  // Colour channels carry the shard's colour and alpha carries the progress, 0 while nothing is
  // restored.
  EXPECT_EQ(small.StateTexel(1), Pixel::From(warm.VisualColor().WithAlpha(0)));

  std::vector<TilePatternSO::Region> regions{
      TilePatternRegionDefinition("far", 0, &blue, 300, TileRegionShape::Star, {0.5f, 0.5f}, {0.1f, 0.1f}, 0)};
  // Taken as low and high byte, 44 + 1 * 256 gives 300, the id of the region above.
  Image mask({1, 1}, {44, 1, 0, 255});
  wide.Configure("wide", "Wide", nullptr, DataTexture::FromRows(mask), regions, {}, {});
  service->StartOrResume(&wide);
  // The pattern changed under a renderer that was already configured, so the visuals are set up
  // again before the new width is read.
  small.InitializeVisuals();
  EXPECT_EQ(small.StateTextureWidth(), 301);
  EXPECT_EQ(small.StateTexel(300).b, Pixel::From(blue.VisualColor()).b);
}

TEST_F(TileMosaicRendererTest, ARestoredRegionWashesInOverItsRevealAndTheRowIsRenewedOnceAFrame) {
  Grant(Type::MosaicWarmShard, 1);
  ShowSession();
  const SharedTexture before = StateRow();
  ASSERT_TRUE(session->TryLaunchRegionFlight(0, button));
  // After 0.7 s the flight has landed but the reveal still runs, so alpha lies strictly between
  // its ends. By 1.2 s it has reached 255.
  RunFor(0.7);
  ASSERT_TRUE(session->IsRegionCompleted(0));
  const std::uint8_t revealing = renderer->StateTexel(1).a;
  EXPECT_GT(revealing, 0);
  EXPECT_LT(revealing, 255);
  const SharedTexture during = StateRow();
  EXPECT_NE(during, before) << "a changed row is a new texture";
  RunFor(0.5);
  EXPECT_EQ(renderer->StateTexel(1).a, 255);
  const SharedTexture settled = StateRow();
  RunFrames(3);
  EXPECT_EQ(StateRow(), settled) << "a still board makes no new rows";
}

TEST_F(TileMosaicRendererTest, OnlyRegionsTheSelectedShardCanRestoreNowAreMarked) {
  Grant(Type::MosaicWarmShard, 1);
  ShowSession();
  session->SetMechanic(MosaicPlacementMechanic::ManualPlacement);
  session->SelectShard(&warm);
  EXPECT_EQ(renderer->AvailabilityTexel(1).a, 255);
  EXPECT_EQ(renderer->AvailabilityTexel(2).a, 0) << "a region of another colour";
  EXPECT_EQ(renderer->AvailabilityTexel(3).a, 255);
  // This spends the only warm shard on position 0, so both warm regions lose their mark, each for
  // its own reason.
  session->PlacementController()->SelectRegion(0);
  EXPECT_EQ(renderer->AvailabilityTexel(1).a, 0) << "a restored region is never marked";
  EXPECT_EQ(renderer->AvailabilityTexel(3).a, 0) << "none left in stock";

  Grant(Type::MosaicWarmShard, 1);
  session->SelectShard(&warm);
  RunFor(0.5);
  EXPECT_GT(renderer->FloatProperty("_PulseTime"), 0);
  EXPECT_EQ(renderer->FloatProperty("_SelectedRegionId"), 1) << "the tapped region";
}

TEST_F(TileMosaicRendererTest, AReservationClearsTheSelectionMarks) {
  // Two shards are granted so that one is left after the flight, and an empty stock cannot be what
  // clears the marks.
  Grant(Type::MosaicWarmShard, 2);
  ShowSession();
  session->SetMechanic(MosaicPlacementMechanic::ManualPlacement);
  session->SelectShard(&warm);
  session->TrySelectRegionAt({0, 0});
  ASSERT_TRUE(session->TryLaunchRegionFlight(2, button));
  EXPECT_EQ(renderer->FloatProperty("_SelectedRegionId"), -1);
  EXPECT_EQ(renderer->AvailabilityTexel(3).a, 0);
}

TEST_F(TileMosaicRendererTest, TheLastRegionPulsesThePictureOnceAndItComesToRest) {
  Grant(Type::MosaicWarmShard, 2);
  // The stock matches the garden exactly, two warm and one blue, so all three flights can start
  // together and the picture completes.
  Grant(Type::MosaicBlueShard, 1);
  ShowSession();
  for (const int position : {0, 1, 2}) session->TryLaunchRegionFlight(position, button);
  RunFor(0.6 + 0.4);
  EXPECT_GT(renderer->FloatProperty("_CompletionPulse"), 0);
  RunFor(1);
  EXPECT_EQ(renderer->FloatProperty("_CompletionPulse"), 0);
}

TEST_F(TileMosaicRendererTest, ACompletionHeardBeforeTheVisualsExistShowsTheRegionRestoredAtOnce) {
  Grant(Type::MosaicWarmShard, 1);
  StartSession(garden);
  renderer = &board->Add<TileMosaicRenderer>(TileMosaicRenderer::Settings{
      .mosaicShader = Material("Board", "vec4 Shade(vec4 color, vec2 place) { return color; }")});
  Node& hidden = board->AddChild("Image");
  Shape& image = hidden.Add<Shape>();
  hidden.SetActive(false);
  // Both nodes are inactive before Configure, so the completion arrives while there are no
  // visuals. No time is stepped afterwards, hence an alpha of 255 cannot be the end of a reveal.
  renderer->GetNode().SetActive(false);
  renderer->Configure(&image, session);
  session->SetMechanic(MosaicPlacementMechanic::ManualPlacement);
  session->SelectShard(&warm);
  session->PlacementController()->SelectRegion(0);
  EXPECT_EQ(renderer->StateTexel(1).a, 255) << "rebuilt, with the region completed and no reveal";
}

TEST_F(TileMosaicRendererTest, WithoutItsImageOrItsShaderTheBoardIsNotDrawn) {
  StartSession(garden);
  auto& bare = board->Add<TileMosaicRenderer>();
  bare.Configure(nullptr, session);
  EXPECT_EQ(CountLogged("TileMosaicRenderer is missing its target image."), 1);
  bare.Configure(&board->Add<Shape>(), session);
  // Whether the default shader is found depends on the run. Either outcome passes, as long as a
  // missing material goes with a logged message.
  EXPECT_EQ(bare.RuntimeMaterial() != nullptr, CountLogged("Could not find") == 0);
}

}  // namespace
}  // namespace Brackenhold::Testing
