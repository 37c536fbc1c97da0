/*
 * Runs the board's views on a working controller, manager and inventory: taps and presses go in,
 * and labels, colours, alphas and recorded events are checked. Input passes from a shard button, a
 * region button or the picture to the placement controller, and the views have to follow the
 * resulting changes without being built again. The controller starts with the flying mechanic,
 * where a press launches tiles; tests that select shards or regions switch to manual placement
 * first. Many checks read a view straight after the call, with no frame run between, so the views
 * must update within the call itself.
 */
#include <gmock/gmock.h>

#include "engine/ui/line_layout.h"
#include "meta/mosaic/board/rendering/tile_mosaic_renderer.h"
#include "meta/mosaic/board/views/legacy_mosaic_views.h"
#include "meta/mosaic/board/views/mosaic_inventory_view.h"
#include "meta/mosaic/board/views/mosaic_prototype_view.h"
#include "meta/mosaic/board/views/mosaic_region_button.h"
#include "meta/mosaic/board/views/mosaic_region_input_layer.h"
#include "mosaic_board_test.h"

namespace Brackenhold::Testing {
namespace {

using testing::ElementsAre;

/// A bare board: its parts set up by hand on one node, as a prototype scene places them.
class BoardViewsTest : public MosaicBoardTest {
 protected:
  void OnRunStarted() override {
    MosaicBoardTest::OnRunStarted();
    // Warm fits positions 0, 2 and 4, blue position 1 and plain position 3. The tests below name
    // regions by these positions.
    MakePattern(pattern, "garden", {&warm, &blue, &warm, &plain, &warm});
    Node& parts = Root().AddChild("Parts");
    bus = &parts.Add<MosaicEventBus>();
    manager = &parts.Add<TilePatternManager>(TilePatternManager::Wiring{.activePattern = &pattern, .eventBus = bus});
    inventory = &parts.Add<ShardInventoryManager>(
        ShardInventoryManager::Wiring{.startingInventory = {{&warm, 0}, {nullptr, 3}, {&blue, 0}, {&plain, 1}},
                                      .eventBus = bus,
                                      .consumeResourceEvent = &*Game::consumeResourceGameEvent,
                                      .addResourceEvent = &*Game::addResourceGameEvent});
    controller = &parts.Add<TilePlacementController>();
    controller->Configure(manager, inventory, bus);
    // The recorder joins after the parts are configured, so what they publish during their own
    // set-up is not among its lines.
    recorder.Listen(*bus);
  }

  // The tests that launch flying tiles pass true, which puts a picture with a renderer in the
  // scene before the row is configured; for the others the buttons are enough. Two frames run
  // before it returns, so that the buttons have their places when a test taps them.
  MosaicInventoryView& AddInventoryRow(bool withBoard) {
    if (withBoard) {
      Node& picture = Root().AddChild("Picture").SetSize({600, 240}).SetPosition({0, 300});
      picture.Add<TileMosaicRenderer>().Configure(&picture.Add<Shape>(), manager, inventory, bus,
                                                  Material("Plain", "vec4 Shade(vec4 c, vec2 p) { return c; }"));
    }
    row = &Root().AddChild("Row").SetSize({600, 146}).SetPosition({0, -300});
    row->Add<RowLayout>({.spacing = 24});
    auto& view = row->Add<MosaicInventoryView>();
    view.Configure(row, controller, inventory, bus);
    RunFrames(2);
    return view;
  }

  /// The first region's button, on `node`.
  MosaicRegionButton& AddRegionButton(Node& node) {
    node.Add<Button>();
    auto& region = node.Add<MosaicRegionButton>();
    region.Initialize(pattern.TryGetRegion(0), manager, inventory, controller, bus);
    return region;
  }

  // Buttons are found by the shard's name plus "Button", such as WarmButton. The result is
  // dereferenced unchecked, so the row must exist and the name must be one of its shards.
  Node& ButtonOf(const std::string& name) const { return *row->Find(name + "Button"); }
  std::string AmountOf(const std::string& name) const { return ButtonOf(name).Find("Amount")->Get<Label>()->Text(); }

  TilePatternSO pattern;
  MosaicEventBus* bus = nullptr;
  TilePatternManager* manager = nullptr;
  ShardInventoryManager* inventory = nullptr;
  TilePlacementController* controller = nullptr;
  Node* row = nullptr;
  BusRecorder recorder;
};

TEST_F(BoardViewsTest, TheRowHasAButtonPerShardThatShowsItsCountAndWakesWhenOneArrives) {
  MosaicInventoryView& view = AddInventoryRow(false);
  EXPECT_EQ(view.Buttons().size(), 3U) << "an entry without a shard gets no button";
  EXPECT_EQ(AmountOf("Warm"), "×0");
  EXPECT_FALSE(ButtonOf("Warm").Get<Button>()->IsInteractableSelf());
  // At a stock of 0 the swatch is darkened to 0.3 of the shard's colour: a red of 0.8 would show
  // as 0.24. The first shard to arrive brings the exact colour back.
  const Color darkened = ButtonOf("Warm").Find("ColorSwatch")->Get<Graphic>()->GetColor();
  EXPECT_NEAR(darkened.r, warm.VisualColor().r * 0.3f, 1e-4f);

  Grant(Type::MosaicWarmShard, 1);
  EXPECT_EQ(AmountOf("Warm"), "×1");
  EXPECT_TRUE(ButtonOf("Warm").Get<Button>()->IsInteractableSelf());
  EXPECT_EQ(ButtonOf("Warm").Find("ColorSwatch")->Get<Graphic>()->GetColor(), warm.VisualColor());
  EXPECT_EQ(view.Buttons().size(), 3U) << "the row is not rebuilt";
}

TEST_F(BoardViewsTest, UnderManualPlacementATapSelectsTheShardAndOutlinesOnlyItsButton) {
  controller->SetMechanic(MosaicPlacementMechanic::ManualPlacement);
  AddInventoryRow(false);
  // Plain is tapped because it has a shard in stock; a button at 0, such as Warm, cannot be
  // pressed.
  Tap(ButtonOf("Plain"));
  EXPECT_EQ(controller->SelectedShard(), &plain);
  EXPECT_EQ(ButtonOf("Plain").Get<Shape>()->OutlineColor().a, 1);
  EXPECT_EQ(ButtonOf("Warm").Get<Shape>()->OutlineColor().a, 0);
  controller->ClearShardSelection();
  EXPECT_EQ(ButtonOf("Plain").Get<Shape>()->OutlineColor().a, 0);
}

TEST_F(BoardViewsTest, UnderTheFlyingMechanicAPressLaunchesUntilTheFingerLeavesTheButton) {
  // The shards are granted before the row exists, so the row has to read the present stock when it
  // is built; no later event would tell it.
  Grant(Type::MosaicWarmShard, 3);
  AddInventoryRow(true);
  FlyingTilePlacementController& flying = *controller->FlyingPlacementController();
  ASSERT_NE(flying.Presenter(), nullptr) << "the row connects the flying tiles to the board";
  const Node& warmButton = ButtonOf("Warm");
  Press(warmButton.WorldPosition());
  EXPECT_TRUE(flying.IsHolding());
  EXPECT_EQ(flying.SuccessfulLaunchCount(), 1);
  EXPECT_EQ(controller->SelectedShard(), nullptr) << "a press selects nothing";
  // The row is 146 high, so 400 up is well off the button. Two of the 3 shards are still in stock,
  // so if the count stays at 1 over the next second, it is the ended hold and not an empty stock
  // that stops the launches.
  MoveTo(warmButton.WorldPosition() + Vec2(0, 400));
  EXPECT_FALSE(flying.IsHolding()) << "a drag off the button ends the hold, the finger still down";
  Release();
  RunFor(1);
  EXPECT_EQ(flying.SuccessfulLaunchCount(), 1);
}

TEST_F(BoardViewsTest, ADeactivatedButtonEndsItsPress) {
  Grant(Type::MosaicWarmShard, 3);
  AddInventoryRow(true);
  FlyingTilePlacementController& flying = *controller->FlyingPlacementController();
  Press(ButtonOf("Warm").WorldPosition());
  ASSERT_TRUE(flying.IsHolding());
  // The finger is still down, so no release has come to end the hold; the button has to end it as
  // it goes inactive, or tiles would go on launching from a button that is gone.
  ButtonOf("Warm").SetActive(false);
  EXPECT_FALSE(flying.IsHolding());
  Release();
}

TEST_F(BoardViewsTest, ATapOnThePictureFindsTheRegionUnderIt) {
  controller->SetMechanic(MosaicPlacementMechanic::ManualPlacement);
  // 150 × 20 units over 15 × 2 texels makes 10 units a texel. The centre is 75 units from the left
  // edge, which is column 7, and columns 6 and 7 are region 2.
  Node& picture = Root().AddChild("Picture").SetSize({150, 20});
  picture.Add<MosaicRegionInputLayer>().Configure(&picture, manager, inventory, controller, bus);
  RunFrames();
  recorder.Take();
  // Five regions of 2 × 2 texels with a column between: 15 × 2, so the right edge is grout and the left is r1.
  Tap(picture);
  Press(picture.LocalToWorld({-75, 10}));
  Release();
  Press(picture.LocalToWorld({75, 10}));
  Release();
  // Three touches give two pairs of lines: with no shard selected each region found is selected
  // and then rejected, while the grout at the right edge publishes nothing.
  EXPECT_THAT(recorder.Take(), ElementsAre("RegionSelected 2", "PlacementRejected 2 NoSelectedShard",
                                           "RegionSelected 0", "PlacementRejected 0 NoSelectedShard"));
}

TEST_F(BoardViewsTest, ARegionButtonGlowsWhereTheSelectedShardFitsAndIsInStock) {
  controller->SetMechanic(MosaicPlacementMechanic::ManualPlacement);
  Grant(Type::MosaicBlueShard, 1);
  Node& node = AddBox(Root(), "Region0");
  MosaicRegionButton& region = AddRegionButton(node);
  const auto alpha = [&node] { return node.Get<Graphic>()->Alpha(); };
  EXPECT_EQ(alpha(), MosaicRegionButton::kRestingAlpha);

  // Blue is in stock but region 0 takes warm, so the tap fails for its colour alone.
  controller->SelectShard(&blue);
  Tap(node);
  EXPECT_TRUE(region.IsPlayingFeedback()) << "a wrong colour shakes";
  // Half a second outlasts the shake of 0.22 s; the node must then be back exactly where it stood,
  // or repeated shakes would let it drift.
  RunFor(0.5);
  EXPECT_EQ(node.Position(), Vec2(0));

  Grant(Type::MosaicWarmShard, 1);
  controller->SelectShard(&warm);
  EXPECT_EQ(alpha(), MosaicRegionButton::kFittingAlpha);
  // The tap spends the only warm shard and completes the region, so the glow has to go even though
  // warm was the fitting colour.
  Tap(node);
  EXPECT_FALSE(node.Get<Button>()->IsInteractableSelf()) << "a restored region takes no more taps";
  EXPECT_EQ(alpha(), MosaicRegionButton::kRestingAlpha);
}

// A shake that a tap begins after a still moment plays its whole length: the moment before the tap, in the tap's
// frame, is none of its time.
TEST_F(BoardViewsTest, ARegionsShakeBegunAfterAStillMomentPlaysItsWholeLength) {
  controller->SetMechanic(MosaicPlacementMechanic::ManualPlacement);
  Grant(Type::MosaicBlueShard, 1);
  Node& node = AddBox(Root(), "Region0");
  MosaicRegionButton& region = AddRegionButton(node);
  controller->SelectShard(&blue);
  Press(node.WorldBounds().Center());
  // Were this wait counted as part of the shake, 0.2 of its 0.22 s would be gone at once and only
  // a frame or two would be left to play.
  clock->Advance(0.2);  // The loop waited for the finger to lift.
  Release();
  int frames = 0;
  // 0.22 s at 60 frames a second is 13.2 frames, hence the lower limit of 13. The bound of 60
  // keeps the loop finite if the feedback does not end.
  for (; region.IsPlayingFeedback() && frames < 60; ++frames) RunFrames();
  EXPECT_GE(frames, 13) << "a shake of 0.22 s, at 60 frames a second";
  EXPECT_EQ(node.Position(), Vec2(0));
}

TEST_F(BoardViewsTest, ThePrototypePanelSaysWhatHappened) {
  Node& panel = Root().AddChild("Panel");
  Label& selected = panel.AddChild("Selected").Add<Label>();
  Label& progress = panel.AddChild("Progress").Add<Label>();
  Label& status = panel.AddChild("Status").Add<Label>();
  auto& view = panel.Add<MosaicPrototypeView>();
  view.Configure(manager, bus, &selected, &progress, &status, nullptr, nullptr);
  RunFrames();
  EXPECT_EQ(selected.Text(), "Flying tile placement") << "it found the scene's controller";
  EXPECT_EQ(status.Text(), "Press a shard to launch one tile, or hold to restore continuously.");
  EXPECT_EQ(progress.Text(), "0/5 restored");

  controller->SetMechanic(MosaicPlacementMechanic::ManualPlacement);
  EXPECT_EQ(status.Text(), "Choose a shard color, then tap a glowing tile.");
  // Published by hand with position -1 and no shard, so the text for this reason must not need
  // either of them.
  bus->Publish(PlacementRejectedEvent{-1, PlacementFailureReason::NoValidTarget, nullptr});
  EXPECT_EQ(status.Text(), "That tile is not available.");
  Grant(Type::MosaicWarmShard, 2);
  controller->SelectShard(&warm);
  EXPECT_EQ(status.Text(), "Tap a highlighted tile that needs warm.");
  // Under manual placement, selecting a region while a fitting shard is selected places it. The
  // text counts tiles from 1, so position 4 is tile 5.
  controller->SelectRegion(4);
  EXPECT_EQ(status.Text(), "Placed Warm tile 5.");
  EXPECT_EQ(progress.Text(), "1/5 restored");
}

TEST_F(BoardViewsTest, TheLegacyStripSelectsByClickAndOnlyUnderManualPlacement) {
  // The row is built by hand, as AddInventoryRow would add the other view. The strip names its
  // buttons and amounts alike, so ButtonOf and AmountOf work on both.
  row = &Root().AddChild("Row").SetSize({600, 146});
  row->Add<RowLayout>({.spacing = 24});
  auto& strip = row->Add<LegacyMosaicInventoryView>();
  strip.Configure(row, controller, inventory, bus);
  RunFrames(2);
  EXPECT_EQ(AmountOf("Plain"), "×1");
  EXPECT_EQ(AmountOf("Warm"), "×0");
  recorder.Take();
  Tap(ButtonOf("Plain"));
  EXPECT_THAT(recorder.Take(), testing::IsEmpty()) << "nothing under the flying mechanic";

  controller->SetMechanic(MosaicPlacementMechanic::ManualPlacement);
  // The same tap on the same button now selects, so the earlier silence was due to the mechanic
  // and not to a button that could not be reached.
  Tap(ButtonOf("Plain"));
  EXPECT_EQ(controller->SelectedShard(), &plain);
  EXPECT_EQ(ButtonOf("Plain").Get<Shape>()->OutlineColor().a, 1);
}

}  // namespace
}  // namespace Brackenhold::Testing
