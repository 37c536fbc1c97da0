// The mosaic's screens: the collection page, the reward of earlier progress, the fill panel empty, half restored,
// finished and in its completion, and the bare test boards that place shards by tap.
#include <cstddef>
#include <string>

#include "engine/core/json.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "gallery/exhibit.h"
#include "game/resources/resource_definitions.h"
#include "game/resources/resource_events.h"
#include "game/resources/resource_variable.h"
#include "meta/mosaic/board/placement/tile_placement_controller.h"
#include "meta/mosaic/board/session/mosaic_restoration_service.h"
#include "meta/mosaic/board/views/legacy_mosaic_views.h"
#include "meta/mosaic/board/views/mosaic_inventory_view.h"
#include "meta/mosaic/board/views/mosaic_prototype_view.h"
#include "meta/mosaic/board/views/mosaic_region_input_layer.h"
#include "meta/mosaic/model/mosaic_pattern_catalog.h"
#include "meta/mosaic/model/mosaic_restoration_progress_variable.h"
#include "meta/mosaic/model/mosaic_shards.h"
#include "meta/mosaic/screens/views/mosaic_fill_panel.h"
#include "meta/mosaic/screens/views/mosaic_fill_panel_opener.h"
#include "meta/mosaic/screens/views/mosaic_views.h"
#include "meta/mosaic/screens/views/unlock_mosaic_reward_view.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Gallery {
namespace {

using namespace Meta::Mosaic;
using namespace Ui::Kit;

/// The catalogue's picture at `index`, from 0.
const TilePatternSO& PictureAt(std::size_t index) {
  const auto entries = patternCatalog->AllPatterns();
  // The size is tested first, so that the entry is never read past the end. A missing picture
  // stops the exhibit with an error, where an empty panel could pass for a real one.
  if (entries.size() <= index || !entries[index].pattern) throw Drive::DriveError("The mosaic has no such picture");
  return *entries[index].pattern;
}

// Also the default argument of ShowFillPanel, where it is evaluated at each call that names no
// picture, and not when the program starts.
const TilePatternSO& FirstPicture() { return PictureAt(0); }

/// A few shards of every colour, and every `every`th region of the picture restored (none for 0).
void Prepare(const TilePatternSO& picture, int every) {
  for (const TileShardSO& shard : MosaicShards::All()) {
    // Writes a stock of four under the save ID of each shard's variable, in the JSON form of the
    // saved value. Callers run Prepare before they add the service or the inventory, so the stock
    // is in place by then.
    Prefs::SetString(Game::VariableOf(shard.ResourceType()).SaveID(), R"({"currentValue":4})");
  }
  // Leaves the progress as it stands, without clearing it, and keeps a zero away from the modulo
  // below.
  if (every <= 0) return;
  MosaicRestorationProgressData progress;
  int index = 0;
  for (const auto& region : picture.Regions()) {
    // Empty entries are skipped before the index moves, so only real regions count. With `every` 2
    // and five regions, indices 0, 2 and 4 are restored; with 1, all of them are; with 3, indices
    // 0 and 3.
    if (region && index++ % every == 0) progress.GetOrCreate(picture.PatternId()).Add(region->RegionId());
  }
  // Replaces the whole value, so progress on other pictures is dropped and only this one's
  // remains.
  restorationProgressVariable->SetValue(progress);
}

// The service lives on a node of the stage, and the reference returned is good only as long as
// that node. It is wired to the same progress variable that Prepare fills, which is how the
// prepared regions reach the session.
MosaicRestorationService& AddService(Studio& studio) {
  return studio.Stage()
      .AddChild("Restoration")
      .Add<MosaicRestorationService>(
          MosaicRestorationService::Wiring{.session = {.restorationProgressVariable = &*restorationProgressVariable,
                                                       .consumeResourceEvent = &*Game::consumeResourceGameEvent,
                                                       .addResourceEvent = &*Game::addResourceGameEvent}});
}

// The steps depend on each other: the progress is set first, the session is then started from the
// service, and the panel gets that session. The panel receives a plain pointer, so the service has
// to stay on the stage while the panel is shown.
void ShowFillPanel(Studio& studio, int every, const TilePatternSO& picture = FirstPicture()) {
  Prepare(picture, every);
  IMosaicRestorationSession* session = AddService(studio).StartOrResume(&picture);
  studio.ShowPanel(Ui::LurbinPanelIds::MOSAICFILLPANEL, MosaicFillPanelData(session));
  studio.Wait(0.6);
}

// The number is the step between restored regions, not a share: 0 restores none, 2 every other one
// and 1 all of them.
void MosaicFillPanelEmpty(Studio& studio) { ShowFillPanel(studio, 0); }
void MosaicFillPanelHalfDone(Studio& studio) { ShowFillPanel(studio, 2); }
void MosaicFillPanelFinished(Studio& studio) { ShowFillPanel(studio, 1); }

/// Each of the other pictures empty, half done and finished, as the first is above.
template <std::size_t kIndex, int kEvery>
void PictureOnItsPanel(Studio& studio) {
  // The table takes functions that need only a studio, so the picture and the step are template
  // arguments. Each pair becomes a function of its own, and PictureOnItsPanel<1, 2> is the second
  // picture half done.
  ShowFillPanel(studio, kEvery, PictureAt(kIndex));
}

/// Halfway through the designers' preview of the completion: the desk on its way out.
void MosaicFillPanelCompletionPreview(Studio& studio) {
  ShowFillPanel(studio, 2);
  // The panel is looked up in the scene, so it must already be shown; ShowFillPanel has done that
  // and waited. The wait that follows decides which moment of the animation is seen.
  Scenes::Find<MosaicFillPanel>()->TestCompletionAnimation();
  studio.Wait(0.7);
}

/// The board's parts on one node, as a test scene sets them up, with the manual mechanic.
struct BareBoard {
  // Only references to parts that the stage's nodes hold. The struct can be returned and passed on
  // without copying a part, but must not be used after the stage is cleared.
  MosaicEventBus& bus;
  TilePatternManager& manager;
  ShardInventoryManager& inventory;
  TilePlacementController& controller;
  Node& column;
};

// Builds the board without a restoration service or session: the manager and the inventory are
// wired straight to the shared progress variable and resource events. The caller adds its own
// labels and views to the returned column, below the picture.
BareBoard AddBareBoard(Studio& studio) {
  const TilePatternSO& picture = FirstPicture();
  Prepare(picture, 3);
  Node& area = AddSafeArea(studio.Stage());
  Node& column = AddColumn(area, "BareBoard", {.spacing = Theme::kStep, .padding = Insets::All(Theme::kMargin)});
  column.Stretch();
  Node& parts = studio.Stage().AddChild("Parts");
  // The bus comes first because the manager, the inventory and the controller are each given its
  // address. The controller comes last, as it needs all three.
  auto& bus = parts.Add<MosaicEventBus>();
  std::vector<ShardInventoryEntry> stock;
  // Each shard is listed with 0; the four of each that Prepare saved are not repeated here. The
  // loop goes by reference, so the stored addresses are those of the shards themselves and not of
  // a loop variable.
  for (const TileShardSO& shard : MosaicShards::All()) stock.push_back({&shard, 0});
  auto& manager = parts.Add<TilePatternManager>(TilePatternManager::Wiring{
      .activePattern = &picture, .eventBus = &bus, .restorationProgressVariable = &*restorationProgressVariable});
  auto& inventory = parts.Add<ShardInventoryManager>(
      ShardInventoryManager::Wiring{.startingInventory = stock,
                                    .eventBus = &bus,
                                    .consumeResourceEvent = &*Game::consumeResourceGameEvent,
                                    .addResourceEvent = &*Game::addResourceGameEvent});
  auto& controller = parts.Add<TilePlacementController>();
  controller.Configure(&manager, &inventory, &bus);
  // Set once the controller has its parts. With manual placement, the exhibits select a shard
  // themselves and the tap layer passes taps to this controller.
  controller.SetMechanic(MosaicPlacementMechanic::ManualPlacement);

  // The picture has a fixed square of 900. The tap layer is a child stretched over the same
  // holder, so taps and drawing share one area.
  Node& holder = Fix(column.AddChild("Picture"), Vec2(900));
  Shape& image = holder.Add<Shape>();
  holder.Add<TileMosaicRenderer>().Configure(&image, &manager, &inventory, &bus);
  holder.AddChild("Taps").Stretch().Add<MosaicRegionInputLayer>().Configure(&holder, &manager, &inventory, &controller,
                                                                            &bus);
  return {bus, manager, inventory, controller, column};
}

// The texts of these labels come from the views and vary in length, hence the wrapping.
Label& AddStatus(Node& column, const char* name) {
  return AddLabel(column, name, {.type = Type::Body, .color = Theme::kCream, .wrap = true});
}

void MosaicPrototypeBoard(Studio& studio) {
  const BareBoard board = AddBareBoard(studio);
  Label& selected = AddStatus(board.column, "Selected");
  Label& status = AddStatus(board.column, "Status");
  Label& progress = AddStatus(board.column, "Progress");
  Node& row = AddRow(board.column, "Inventory", {.spacing = Theme::kStep / 2});
  row.Add<MosaicInventoryView>().Configure(&row, &board.controller, &board.inventory, &board.bus);
  // The labels stand in the column as selected, status, progress, but are passed as selected,
  // progress, status. All three are of the same type, so a swap would compile and show the texts
  // in the wrong places.
  board.column.Add<MosaicPrototypeView>().Configure(&board.manager, &board.bus, &selected, &progress, &status, nullptr,
                                                    &board.controller);
  studio.Wait(0.3);
  // Picks the first shard, as data() points at the first element; the list must not be empty. The
  // wait before it gives the views time to start, so that they are there when the selection
  // changes.
  board.controller.SelectShard(MosaicShards::All().data());
  studio.Wait(0.8);
}

// The same board and steps as MosaicPrototypeBoard, with the legacy views in place of the current
// ones. Here the prototype view is not given the controller, though the inventory view still is. A
// change to AddBareBoard shows in both exhibits.
void MosaicLegacyBoard(Studio& studio) {
  const BareBoard board = AddBareBoard(studio);
  Label& selected = AddStatus(board.column, "Selected");
  Label& status = AddStatus(board.column, "Status");
  Label& progress = AddStatus(board.column, "Progress");
  Node& row = AddRow(board.column, "Inventory", {.spacing = Theme::kStep / 2});
  row.Add<LegacyMosaicInventoryView>().Configure(&row, &board.controller, &board.inventory, &board.bus);
  board.column.Add<LegacyMosaicPrototypeView>().Configure(&board.manager, &board.bus, &selected, &progress, &status,
                                                          nullptr);
  studio.Wait(0.3);
  board.controller.SelectShard(MosaicShards::All().data());
  studio.Wait(0.8);
}

// The reward points at the shared definition of the resource and owns nothing.
Meta::Shop::RewardDefinition Shards(Game::ResourceType type, int amount) {
  return {.Resource = &Game::DefinitionOf(type), .amount = amount};
}

void UnlockMosaicReward(Studio& studio) {
  using enum Game::ResourceType;
  // The five amounts all differ, so each one can be told apart on the screen. They are only shown:
  // nothing here adds them to the stock.
  studio.ShowPanel(LurbinPanelIds::UNLOCKMOSAICREWARDVIEW,
                   Meta::Mosaic::UnlockMosaicRewardData{
                       .rewards = {Shards(MosaicWarmShard, 4), Shards(MosaicBlueShard, 3), Shards(MosaicGreenShard, 2),
                                   Shards(MosaicNeutralShard, 5), Shards(MosaicDarkShard, 1)}});
}

/// The first picture half restored with shards in stock, one level's picture waiting to be claimed, and the rest
/// locked with their levels and prices.
void CollectionTab(Studio& studio) {
  using namespace Meta::Mosaic;
  const auto entries = patternCatalog->AllPatterns();
  // Needs a second picture. With fewer, the step is skipped and the page is still built, whereas
  // PictureAt would throw.
  if (entries.size() > 1) collectionVariable->SetValue({.pendingRewards = {{entries[1].PatternId(), 3}}});
  if (!entries.empty()) {
    MosaicRestorationProgressData progress;
    int index = 0;
    for (const auto& region : entries[0].pattern->Regions()) {
      // Counts as Prepare does with a step of 2: regions 0, 2, 4 and so on, with empty entries
      // left out of the count.
      if (region && index++ % 2 == 0) progress.GetOrCreate(entries[0].PatternId()).Add(region->RegionId());
    }
    restorationProgressVariable->SetValue(progress);
  }
  // Only the warm shard is given a stock here, where Prepare fills all colours. This and the two
  // variables above are set before the page is built, so that it opens in the prepared state.
  Prefs::SetString(Game::VariableOf(Game::ResourceType::MosaicWarmShard).SaveID(), R"({"currentValue":4})");
  BuildMosaicPage(studio.Stage(), 230, nullptr).GetNode().Stretch();
}

// The number in a name is one more than the index in the template: MosaicFillPanel2 is
// PictureOnItsPanel<1, 0>. The first picture has no number and uses the named functions. The last
// rows use index 7, so the catalogue needs at least eight pictures, or those exhibits end in the
// error from PictureAt.
const Exhibits kMosaic{
    {"MosaicCollectionTab", CollectionTab},
    {"UnlockMosaicRewardView", UnlockMosaicReward},
    {"MosaicFillPanel", &MosaicFillPanelEmpty},
    {"MosaicFillPanelHalfDone", &MosaicFillPanelHalfDone},
    {"MosaicFillPanelFinished", &MosaicFillPanelFinished},
    {"MosaicFillPanel2", &PictureOnItsPanel<1, 0>},
    {"MosaicFillPanel2HalfDone", &PictureOnItsPanel<1, 2>},
    {"MosaicFillPanel2Finished", &PictureOnItsPanel<1, 1>},
    {"MosaicFillPanel3", &PictureOnItsPanel<2, 0>},
    {"MosaicFillPanel3HalfDone", &PictureOnItsPanel<2, 2>},
    {"MosaicFillPanel3Finished", &PictureOnItsPanel<2, 1>},
    {"MosaicFillPanel4", &PictureOnItsPanel<3, 0>},
    {"MosaicFillPanel4HalfDone", &PictureOnItsPanel<3, 2>},
    {"MosaicFillPanel4Finished", &PictureOnItsPanel<3, 1>},
    {"MosaicFillPanel5", &PictureOnItsPanel<4, 0>},
    {"MosaicFillPanel5HalfDone", &PictureOnItsPanel<4, 2>},
    {"MosaicFillPanel5Finished", &PictureOnItsPanel<4, 1>},
    {"MosaicFillPanel6", &PictureOnItsPanel<5, 0>},
    {"MosaicFillPanel6HalfDone", &PictureOnItsPanel<5, 2>},
    {"MosaicFillPanel6Finished", &PictureOnItsPanel<5, 1>},
    {"MosaicFillPanel7", &PictureOnItsPanel<6, 0>},
    {"MosaicFillPanel7HalfDone", &PictureOnItsPanel<6, 2>},
    {"MosaicFillPanel7Finished", &PictureOnItsPanel<6, 1>},
    {"MosaicFillPanel8", &PictureOnItsPanel<7, 0>},
    {"MosaicFillPanel8HalfDone", &PictureOnItsPanel<7, 2>},
    {"MosaicFillPanel8Finished", &PictureOnItsPanel<7, 1>},
    {"MosaicFillPanelCompletionPreview", &MosaicFillPanelCompletionPreview},
    {"MosaicPrototypeBoard", &MosaicPrototypeBoard},
    {"MosaicLegacyBoard", &MosaicLegacyBoard},
};

}  // namespace
}  // namespace Brackenhold::Gallery
