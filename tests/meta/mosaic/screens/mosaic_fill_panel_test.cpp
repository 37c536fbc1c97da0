#include "meta/mosaic/screens/views/mosaic_fill_panel.h"

#include <gmock/gmock.h>

#include "engine/core/task.h"
#include "engine/ui/shape.h"
#include "meta/mosaic/board/mosaic_board_test.h"
#include "meta/mosaic/board/rendering/tile_mosaic_renderer.h"
#include "meta/mosaic/screens/views/mosaic_fill_panel_opener.h"
#include "support/screen_test.h"
#include "support/shine_looks.h"
#include "ui/framework/lurbin_panel_ids.h"

namespace Brackenhold::Testing {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

/// The fill panel of the game's screen table, opened through the opener on a service without a catalogue.
class MosaicFillPanelTest : public MosaicBoardTestOf<ScreenTest> {
 protected:
  void OnRunStarted() override {
    MosaicBoardTestOf<ScreenTest>::OnRunStarted();
    MakePattern(garden, "two words-mosaic", {&warm, &blue, &warm, &warm});
    garden.SetCollectionNumber(3);
    service = &AddService();
    service->GetNode().Add<MosaicFillPanelOpener>({.requestSelectMosaicPattern = *requestSelectMosaicPattern});
    sendAnalyticsDesignGameEvent->RegisterListener(
        {this, [this](const AnalyticsDesignEventModel& event) { events.push_back(Text::Join(event.steps, ":")); }});
    RunFrames();
  }

  MosaicFillPanel& Open(const TilePatternSO* pattern = nullptr) {
    requestSelectMosaicPattern->Raise(pattern ? pattern : &garden);
    RunFor(0.8);
    session = dynamic_cast<MosaicRestorationSession*>(service->ActiveSession());
    return *Root().GetInChildren<MosaicFillPanel>();
  }

  Node& ShardButtonOf(const TileShardSO& shard) { return Named("ShardButton_" + shard.ShardId()); }

  /// The middle of the pixels that differ between two screenshots, in screen pixels from the top left.
  static Vec2 CentreOfChange(const Image& before, const Image& after) {
    Vec2 sum{};
    int changed = 0;
    for (int y = 0; y < after.Size().y; ++y) {
      for (int x = 0; x < after.Size().x; ++x) {
        if (before.At(x, y) == after.At(x, y)) continue;
        sum += Vec2{static_cast<float>(x), static_cast<float>(y)};
        ++changed;
      }
    }
    EXPECT_GT(changed, 0) << "the light shows";
    return changed ? sum / static_cast<float>(changed) : sum;
  }
  std::string AmountOn(const TileShardSO& shard) {
    return ShardButtonOf(shard).FindDescendant("Amount")->Get<Label>()->Text();
  }

  void Hold(const Node& node, double seconds) {
    Press(node.WorldPosition());
    RunFor(seconds);
    Release();
  }

  TilePatternSO garden;
  TilePatternSO mixed;
  // Outlives the scene, which still reads its pattern as it is taken down after the test.
  TilePatternSO counted;
  int maskReads = 0;
  std::vector<std::string> events;
};

TEST_F(MosaicFillPanelTest, HoldingAShardButtonLaysItsTilesAndAnEmptyOneSaysSo) {
  Grant(Type::MosaicWarmShard, 2);
  Open();
  EXPECT_THAT(OpenPanels(), Contains("MosaicFillPanel"));
  EXPECT_THAT(Texts(), Contains("Mosaic 3"));
  EXPECT_THAT(events, Contains("Mosaic:Shown:two_words"));
  EXPECT_EQ(AmountOn(warm), "2");

  Hold(ShardButtonOf(warm), 1.5);
  EXPECT_EQ(AmountOn(warm), "0");
  EXPECT_EQ(restorationProgressVariable->Value().Find("two words-mosaic")->completedRegionIds.size(), 2U);

  Press(ShardButtonOf(warm).WorldPosition());
  Release();
  RunFrames(2);
  EXPECT_THAT(Texts(), Contains("No shards of this colour left"));
}

// A shipped picture's mask and artwork take tens of milliseconds each to decode: the board opens on its grout and
// shows them as they come in from a worker.
TEST_F(MosaicFillPanelTest, TheFrameThatOpensTheBoardDecodesNeitherPictureWhichComesInAfter) {
  MakePattern(counted, "counted", {&warm, &blue}, &maskReads);
  requestSelectMosaicPattern->Raise(&counted);
  ASSERT_TRUE(RunUntil(
      [] {
        const auto* renderer = Root().GetInChildren<TileMosaicRenderer>();
        return renderer && renderer->RuntimeMaterial();
      },
      1));
  const auto maskShown = [] {
    const Material* material = Root().GetInChildren<TileMosaicRenderer>()->RuntimeMaterial();
    return std::get<SharedTexture>(material->GetProperties().at("_RegionMaskTex"));
  };
  EXPECT_EQ(maskReads, 0);
  EXPECT_EQ(maskShown()->Size(), PixelSize(1, 1)) << "no region anywhere: the board's grout";

  RunFrames(1);
  EXPECT_EQ(maskReads, 1);
  EXPECT_EQ(maskShown()->Size(), counted.RegionIdMaskTexture()->Size());
  EXPECT_NE(maskShown(), counted.RegionIdMaskTexture()) << "drawn as decoded, so the first drawing decodes nothing";
}

TEST_F(MosaicFillPanelTest, ABoardClosedBeforeItsPicturesAreInTakesNothingThatComesInAfter) {
  const int tasksBefore = LiveTaskCount();
  requestSelectMosaicPattern->Raise(&garden);
  ASSERT_TRUE(RunUntil([] { return Root().GetInChildren<MosaicFillPanel>() != nullptr; }, 1));
  Root().GetInChildren<MosaicFillPanel>()->GetNode().Destroy();
  service->GetNode().Destroy();
  RunFor(0.5);
  EXPECT_EQ(Root().GetInChildren<TileMosaicRenderer>(), nullptr);
  EXPECT_EQ(LiveTaskCount(), tasksBefore);
}

TEST_F(MosaicFillPanelTest, HoldingRestoreInOrderFillsTheRegionsByPositionAndCelebratesOnce) {
  Grant(Type::MosaicWarmShard, 3);
  Grant(Type::MosaicBlueShard, 1);
  const MosaicFillPanel& panel = Open();
  std::vector<int> order;
  session->SubscribeRegionCompleted(
      {this, [&](const RegionCompletedEvent& event) { order.push_back(event.RegionPosition()); }});
  Hold(Named("RestoreInOrderButton"), 2.5);
  EXPECT_THAT(order, ElementsAre(0, 1, 2, 3));
  EXPECT_TRUE(panel.IsPatternComplete());
  RunFor(2);
  EXPECT_EQ(std::ranges::count(events, "Mosaic:Completed:two_words"), 1);
  EXPECT_FALSE(Named("MosaicDesk").IsActiveSelf()) << "the desk has left";
  EXPECT_THAT(Texts(), Not(Contains("Mosaic 3"))) << "the title is the picture's name";

  Ui::PanelSignals::HidePanel->Dispatch({Ui::LurbinPanelIds::MOSAICFILLPANEL});
  RunFor(1);
  events.clear();
  Open();
  EXPECT_THAT(events, Not(Contains("Mosaic:Completed:two_words"))) << "a finished picture is not celebrated again";
  EXPECT_THAT(events, Contains("Mosaic:Shown:two_words"));
  EXPECT_FALSE(Named("MosaicDesk").IsActiveSelf());
}

TEST_F(MosaicFillPanelTest, RestoreInOrderWithNothingToLaySaysWhy) {
  Open();
  Hold(Named("RestoreInOrderButton"), 0.1);
  EXPECT_THAT(Texts(), Contains("No shards of this colour left"));

  Ui::PanelSignals::HidePanel->Dispatch({Ui::LurbinPanelIds::MOSAICFILLPANEL});
  RunFor(1);
  // The blue region is laid already, and a blue shard is all the player has.
  MakePattern(mixed, "mixed", {&warm, &blue});
  MosaicRestorationProgressData progress;
  progress.GetOrCreate("mixed").Add("r2");
  restorationProgressVariable->SetValue(progress);
  Grant(Type::MosaicBlueShard, 1);
  Open(&mixed);
  Hold(Named("RestoreInOrderButton"), 0.1);
  EXPECT_THAT(Texts(), Contains("This colour is all in place"));
}

// A finished picture's shine rests between its passes where its code lights nothing: a frame drawn at rest looks as
// the screen without it, and the light passes again at its next run.
TEST_F(MosaicFillPanelTest, AFinishedPicturesShineSweepsUpFromTheLowerLeftAndRestsBetweenItsPasses) {
  Grant(Type::MosaicWarmShard, 3);
  Grant(Type::MosaicBlueShard, 1);
  Open();
  Hold(Named("RestoreInOrderButton"), 2.5);
  const auto overlay = [] { return Root().FindDescendant("CompletedPatternShine"); };
  ASSERT_TRUE(RunUntil([&] { return overlay() && overlay()->IsActiveInHierarchy(); }, 10));
  const Material shine = *overlay()->Get<Shape>()->GetMaterial();
  // The shine alone, as the panel made it, on a screen where nothing else moves.
  Ui::PanelSignals::HidePanel->Dispatch({Ui::LurbinPanelIds::MOSAICFILLPANEL});
  RunFor(1);
  const Image plain = Renderer::Screenshot();
  Root()
      .AddChild("Picture")
      .SetAnchors({0, 0}, {0, 0})
      .SetOffsets({100, 100}, {500, 500})
      .Add<Shape>()
      .SetMaterial(shine);
  // Two passes and more, one each 1 / 0.35 s, a look every 50 ms.
  const ShineLooks looks = LookAtTheShine(*this, shine, plain, 140, 0.05);
  EXPECT_GT(looks.resting.size(), 50U);
  EXPECT_GT(looks.lit.size(), 30U);
  EXPECT_GE(looks.runsAfterARest, 2) << "and lit again at each pass";
  EXPECT_TRUE(shine.IsAnimated());

  // Early in a pass the light lies nearer the lower left than it does later in the same pass.
  const double period = 1 / 0.35;
  const auto lightAt = [&](double partOfPeriod) {
    const auto part = [&] { return std::fmod(Time::UnscaledElapsed(), period) / period; };
    EXPECT_TRUE(RunUntil([&] { return part() >= partOfPeriod && part() < partOfPeriod + 0.05; }, 2 * period));
    return CentreOfChange(plain, Renderer::Screenshot());
  };
  const Vec2 early = lightAt(0.15);
  const Vec2 later = lightAt(0.35);
  EXPECT_LT(early.x, later.x) << "it sweeps to the right";
  EXPECT_GT(early.y, later.y) << "and upwards";
}

TEST_F(MosaicFillPanelTest, ReleasingRestoreInOrderEndsTheRunBeforeTheNextTile) {
  Grant(Type::MosaicWarmShard, 3);
  Open();
  Hold(Named("RestoreInOrderButton"), 0.1);
  RunFor(2);
  EXPECT_EQ(session->GetShardAmount(&warm), 2) << "one tile, then the lifted finger ended the run";
}

}  // namespace
}  // namespace Brackenhold::Testing

namespace Brackenhold::Testing {
namespace {

TEST_F(MosaicFillPanelTest, TheCompletionPreviewPlaysOnAnUnfinishedPictureAndIsClearedAgain) {
  MosaicFillPanel& panel = Open();
  panel.TestCompletionAnimation();
  EXPECT_FALSE(Named("RestoreInOrderButton").Get<Button>()->IsInteractableSelf()) << "frozen while it plays";
  RunFor(1.5);
  EXPECT_FALSE(Named("MosaicDesk").IsActiveSelf());
  EXPECT_THAT(events, Not(Contains("Mosaic:Completed:two_words"))) << "a preview reports nothing";
  panel.ResetCompletionPreview();
  EXPECT_TRUE(Named("MosaicDesk").IsActiveSelf());
  EXPECT_TRUE(Named("RestoreInOrderButton").Get<Button>()->IsInteractableSelf());
}

}  // namespace
}  // namespace Brackenhold::Testing
