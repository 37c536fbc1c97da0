// A restoration board on a virtual clock: the resource manager, three shards (warm and blue bound to the player's
// balances, and a plain one counted on the board), and a small pattern with its mask. Tests start a session for it, or
// set up the board's parts themselves.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/data_texture.h"
#include "engine/storage/prefs.h"
#include "game/resources/resource_manager.h"
#include "game/resources/resource_variable.h"
#include "meta/mosaic/board/events/mosaic_event_bus.h"
#include "meta/mosaic/board/flying/flying_tile_placement_controller.h"
#include "meta/mosaic/board/flying/mosaic_flying_tile_presenter.h"
#include "meta/mosaic/board/placement/tile_placement_controller.h"
#include "meta/mosaic/board/session/mosaic_restoration_service.h"
#include "meta/mosaic/model/mosaic_restoration_progress_variable.h"
#include "support/touch_test.h"

namespace Brackenhold::Testing {

using namespace Meta::Mosaic;

/// Writes down what the hub announces, in order, as short lines.
class BusRecorder final : public Object {
 public:
  // Lines are appended as the bus calls back, so comparing them with ElementsAre checks the order
  // of events as well as their content.
  std::vector<std::string> lines;

  void Listen(MosaicEventBus& bus) {
    bus.PatternLoaded.Subscribe({this, [this](const PatternLoadedEvent&) { lines.emplace_back("PatternLoaded"); }});
    bus.ShardSelected.Subscribe(
        {this, [this](const ShardSelectedEvent& e) { lines.push_back("ShardSelected " + Name(e.Shard)); }});
    bus.RegionSelected.Subscribe({this, [this](const RegionSelectedEvent& e) {
                                    lines.push_back(fmt::format("RegionSelected {}", e.Position));
                                  }});
    bus.ShardPlaced.Subscribe({this, [this](const ShardPlacedEvent& e) {
                                 lines.push_back(fmt::format("ShardPlaced {} {}", Name(e.Shard), e.RegionPosition));
                               }});
    bus.RegionCompleted.Subscribe({this, [this](const RegionCompletedEvent& e) {
                                     lines.push_back(fmt::format("RegionCompleted {}", e.RegionPosition()));
                                   }});
    bus.ShardFamilyRestored.Subscribe(
        {this, [this](const ShardFamilyRestoredEvent& e) {
           lines.push_back(fmt::format("ShardFamilyRestored {} {}", Name(e.Shard), e.CompletedRegionCount));
         }});
    bus.PatternCompleted.Subscribe(
        {this, [this](const PatternCompletedEvent&) { lines.emplace_back("PatternCompleted"); }});
    bus.InventoryChanged.Subscribe({this, [this](const InventoryChangedEvent& e) {
                                      lines.push_back(fmt::format("InventoryChanged {} {}", Name(e.Shard), e.Amount));
                                    }});
    // A refusal that concerns no region shows position -1, as in "PlacementRejected -1
    // InsufficientShards" when a shard without stock is selected.
    bus.PlacementRejected.Subscribe(
        {this, [this](const PlacementRejectedEvent& e) {
           lines.push_back(fmt::format("PlacementRejected {} {}", e.RegionPosition, EnumName(e.Reason)));
         }});
    bus.PlacementMechanicChanged.Subscribe({this, [this](const PlacementMechanicChangedEvent& e) {
                                              lines.push_back("PlacementMechanicChanged " + EnumName(e.ActiveMechanic));
                                            }});
    bus.RegionReservationChanged.Subscribe(
        {this, [this](const RegionReservationChangedEvent& e) {
           lines.push_back(fmt::format("RegionReservationChanged {} {}", e.RegionPosition(), e.IsReserved));
         }});
  }

  // Hands over the lines and leaves the list empty, so the next check sees just what was announced
  // since this call.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }

 private:
  // An event may carry no shard: clearing the selection is announced with a null one, written as
  // "ShardSelected none".
  static std::string Name(const TileShardSO* shard) { return shard ? shard->DisplayName() : "none"; }
};

// Base is a template parameter, so names inherited from it are not found unqualified in here; that
// is why the code writes EngineTest::Root() instead of Root().
template <class Base>
class MosaicBoardTestOf : public Base {
 protected:
  using Type = Game::ResourceType;

  MosaicBoardTestOf() {
    warm.Configure("warm", "Warm", TileShardColorType::WarmFamily, Color::Hex(0xF08A24), {}, false);
    blue.Configure("blue", "Blue", TileShardColorType::BlueFamily, Color::Hex(0x17AFC2), {}, false);
    plain.Configure("plain", "Plain", TileShardColorType::Gray, Color::Hex(0x4A5578), {}, false);
  }

  // An override in a derived fixture must call this one first, since it brings in the resource
  // manager and ties the warm and blue shards to their balances.
  void OnRunStarted() override {
    Base::OnRunStarted();
    EngineTest::Root().AddChild("Resources").Add<Game::ResourceManager>();
    Bind(warm, Type::MosaicWarmShard);
    Bind(blue, Type::MosaicBlueShard);
  }

  // The shard gets the address of the live variable and of its change event, so what the board
  // spends is what Balance reads, with no second count to keep in step.
  static void Bind(TileShardSO& shard, Type type) {
    Game::ResourceVariable& variable = Game::VariableOf(type);
    shard.ConfigureResource(type, &variable, &variable.changed);
  }

  static int Balance(Type type) { return Game::VariableOf(type).Value().currentValue; }
  // Raises the same add event that AddService wires into the session, so a grant and a returned
  // shard take the same way into the balance.
  static void Grant(Type type, int amount) { Game::addResourceGameEvent->Raise({.type = type, .amount = amount}); }

  /// Regions r1 to r{count}, at positions 0 up, mask ids 1 up, each requiring the shard given for it. The mask is one
  /// row of 2 × 2 blocks, id 0 between them. With `maskReads`, the mask counts there each time its pixels are read.
  void MakePattern(TilePatternSO& pattern, const std::string& id, const std::vector<const TileShardSO*>& shards,
                   int* maskReads = nullptr) {
    // Each region takes three columns, the third left at id 0: region i = 1 fills columns 3 and 4
    // with id 2, and two regions make a mask of 6 × 2.
    const int count = static_cast<int>(shards.size());
    Image mask({count * 3, 2});
    std::vector<TilePatternSO::Region> regions;
    for (int i = 0; i < count; ++i) {
      for (int dx = 0; dx < 2; ++dx) {
        for (int y = 0; y < 2; ++y) mask.At(i * 3 + dx, y) = {static_cast<std::uint8_t>(i + 1), 0, 0, 255};
      }
      // A shard may be null: the region is still made, with its position and mask id, and it adds
      // nothing to the shards the session offers.
      regions.emplace_back(TilePatternRegionDefinition(fmt::format("r{}", i + 1), i, shards[i], i + 1,
                                                       TileRegionShape::Diamond, {0.5f, 0.5f}, {0.2f, 0.2f}, 0));
    }
    Image artwork({count * 3, 2}, {200, 100, 50, 255});
    SharedTexture maskTexture = DataTexture::FromRows(mask);
    if (maskReads) {
      // The callback runs after this function has returned, so it holds its own copy of the mask.
      // The counter is a plain pointer and must outlive every read of the texture.
      maskTexture = std::make_shared<const Texture>(mask.Size(), Sampling::Nearest, [mask, maskReads] {
        ++*maskReads;
        return mask;
      });
    }
    pattern.Configure(id, id, DataTexture::FromRows(std::move(artwork), Sampling::Smooth), std::move(maskTexture),
                      std::move(regions), Color::Hex(0x14224A), Color::Hex(0x0C1533));
  }

  /// A service with the game's progress variable and resource requests, and no catalogue.
  MosaicRestorationService& AddService() {
    return EngineTest::Root()
        .AddChild("Restoration")
        .Add<MosaicRestorationService>(
            MosaicRestorationService::Wiring{.session = {.restorationProgressVariable = &*restorationProgressVariable,
                                                         .progressChangedGameEvent = &*progressChangedGameEvent,
                                                         .consumeResourceEvent = &*Game::consumeResourceGameEvent,
                                                         .addResourceEvent = &*Game::addResourceGameEvent}});
  }

  /// A board under the root with a layer that tiles fly in, and a button to start them from.
  MosaicRestorationSession& StartSession(TilePatternSO& pattern) {
    // Each call adds another service, board and button and points the members at the new ones;
    // earlier ones stay under the root.
    service = &AddService();
    // StartOrResume must succeed here, since the session is used below without a check: the
    // pattern needs an id that is not blank.
    session = dynamic_cast<MosaicRestorationSession*>(service->StartOrResume(&pattern));
    board = &EngineTest::Root().AddChild("Board").SetSize({300, 100});
    button = &EngineTest::Root().AddChild("Button").SetPosition({0, -400}).SetSize({100, 100});
    session->RegisterFlyingPresentation(&EngineTest::Root(), board);
    return *session;
  }

  std::string StoredProgress() const { return Prefs::GetString(MosaicRestorationProgressVariable::kSaveID); }

  // The regions of a pattern are given plain pointers to these shards, so the shards must outlive
  // the patterns; patterns that are members of a derived fixture are destroyed first.
  TileShardSO warm;
  TileShardSO blue;
  TileShardSO plain;
  // Set by StartSession and not cleared here. Once the service's node is destroyed or the run
  // restarted, a test must not reach through them until it starts a session again.
  MosaicRestorationService* service = nullptr;
  MosaicRestorationSession* session = nullptr;
  Node* board = nullptr;
  Node* button = nullptr;
};

using MosaicBoardTest = MosaicBoardTestOf<TouchTest>;

}  // namespace Brackenhold::Testing
