/*
 * Drives the mosaic board's rules without its views: publications on the event bus, and placements
 * that take a shard from stock, complete a region, store it and announce it. The fixture puts one
 * bus, one pattern manager and one inventory on a node and hands all three to a placement service,
 * with the game's progress variable and resource balances behind them. A recorder turns the bus's
 * events into lines, so a test can compare their order as well as the resulting state. Take hands
 * over the lines and starts afresh, which is why it is also called just before the step under
 * test.
 */
#include <gmock/gmock.h>

#include "meta/mosaic/board/model/shard_inventory_manager.h"
#include "meta/mosaic/board/model/tile_pattern_manager.h"
#include "meta/mosaic/board/placement/mosaic_placement_service.h"
#include "meta/mosaic/model/mosaic_restoration_progress_codec.h"
#include "mosaic_board_test.h"

namespace Brackenhold::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(MosaicEventBusTest, CallsTheListAsItStoodInSubscriptionOrder) {
  struct Owner final : Object {};
  Owner owner;
  MosaicBusEvent<RegionSelectedEvent> event;
  std::vector<std::string> calls;
  const Delegate<RegionSelectedEvent> first{&owner, [&](const RegionSelectedEvent&) { calls.emplace_back("first"); }};
  // Declared empty and filled in afterwards, because the callback has to name its own delegate to
  // unsubscribe it. The capture is by reference, so it sees the finished delegate.
  Delegate<RegionSelectedEvent> leaving;
  leaving = {&owner, [&](const RegionSelectedEvent&) {
               calls.emplace_back("leaving");
               event.Unsubscribe(leaving);
               event.Unsubscribe(first);
             }};
  const Delegate<RegionSelectedEvent> last{&owner, [&](const RegionSelectedEvent&) { calls.emplace_back("last"); }};

  // Nobody has subscribed yet, and publishing to an empty list is allowed: it adds nothing to the
  // calls compared below.
  event.Publish({});
  event.Subscribe(first);
  // The same delegate subscribed twice makes two registrations. Of the four entries, the callback
  // of leaving takes out itself and a single first, which leaves first and last.
  event.Subscribe(first);
  event.Subscribe(leaving);
  event.Subscribe(last);
  event.Publish({});
  EXPECT_THAT(calls, ElementsAre("first", "first", "leaving", "last")) << "a removal waits for the next publication";
  calls.clear();
  event.Publish({});
  EXPECT_THAT(calls, ElementsAre("first", "last")) << "one of the two registrations went";
}

TEST(MosaicEventBusTest, RecordsWithoutADefinitionHaveNoPosition) {
  // Position 0 is a real region, so a record without one has to answer -1 and callers must test
  // for it before they index.
  EXPECT_EQ(RegionCompletedEvent{}.RegionPosition(), -1);
  EXPECT_EQ(RegionReservationChangedEvent{}.RegionPosition(), -1);
  EXPECT_FALSE(ShardSelectedEvent{}.HasSelection());
}

/// The board's parts on one node, as a prototype board sets them up, with the game's progress variable.
class BoardRulesTest : public MosaicBoardTest {
 protected:
  void OnRunStarted() override {
    MosaicBoardTest::OnRunStarted();
    // Positions count from 0 and ids from r1, so position 2 is region r3. Warm fits positions 0
    // and 2, blue only position 1.
    MakePattern(pattern, "garden", {&warm, &blue, &warm});
    Node& node = Root().AddChild("Board");
    bus = &node.Add<MosaicEventBus>();
    recorder.Listen(*bus);
    manager = &node.Add<TilePatternManager>(TilePatternManager::Wiring{
        .activePattern = &pattern, .eventBus = bus, .restorationProgressVariable = &*restorationProgressVariable});
    // Warm and blue draw on the player's resource balances, so Grant fills them; the 2 plain
    // shards are counted by the inventory itself.
    inventory = &node.Add<ShardInventoryManager>(
        ShardInventoryManager::Wiring{.startingInventory = {{&warm, 0}, {&blue, 0}, {&plain, 2}},
                                      .eventBus = bus,
                                      .consumeResourceEvent = &*Game::consumeResourceGameEvent,
                                      .addResourceEvent = &*Game::addResourceGameEvent});
    // The service takes the manager and the inventory as pointers, so it can only be built once
    // both exist; the optional holds its place until then.
    placement.emplace(manager, inventory, bus);
    recorder.Take();
  }

  // Asks the progress variable and not the manager, so it tells what was stored and not what the
  // board shows. Find gives null while the pattern has no record, which counts as not saved.
  static bool Saved(const std::string& regionId) {
    const auto* record = restorationProgressVariable->Value().Find("garden");
    return record && record->Contains(regionId);
  }

  TilePatternSO pattern;
  TileShardSO family;
  TileShardSO twin;
  MosaicEventBus* bus = nullptr;
  TilePatternManager* manager = nullptr;
  ShardInventoryManager* inventory = nullptr;
  std::optional<MosaicPlacementService> placement;
  BusRecorder recorder;
};

TEST_F(BoardRulesTest, ALoadAppliesTheSavedRegionsAndTheLastPlacementCompletesThePattern) {
  MosaicRestorationProgressData saved;
  saved.GetOrCreate("garden").Add("r1");
  saved.GetOrCreate("garden").Add("r2");
  restorationProgressVariable->SetValue(saved);
  // The fixture built the manager before this progress was stored. Configuring it again makes it
  // read the variable anew, and r1 and r2 give the count of 2.
  manager->ConfigureArchitecture(nullptr, &*restorationProgressVariable, nullptr, nullptr);
  manager->Configure(&pattern, bus);
  EXPECT_EQ(manager->CompletedRegionCount(), 2);

  Grant(Type::MosaicWarmShard, 1);
  recorder.Take();
  bool savedWhenHeard = false;
  // The store is looked at from inside the handler; after the call has returned, the region is
  // saved either way and the order could no longer be told.
  bus->RegionCompleted.Subscribe({this, [&](const RegionCompletedEvent&) { savedWhenHeard = Saved("r3"); }});
  EXPECT_TRUE(placement->TryPlaceImmediately(2, &warm).placed);
  EXPECT_TRUE(savedWhenHeard) << "a region is saved before anyone hears of it";
  EXPECT_THAT(recorder.Take(),
              ElementsAre("InventoryChanged Warm 0", "ShardPlaced Warm 2", "RegionCompleted 2", "PatternCompleted"));
  EXPECT_EQ(Balance(Type::MosaicWarmShard), 0);
}

TEST_F(BoardRulesTest, AManualPlacementRefusesWhatTheRegionCannotTake) {
  Grant(Type::MosaicWarmShard, 2);
  ASSERT_TRUE(placement->TryPlaceImmediately(0, &warm).placed);

  struct Case {
    int position;
    const TileShardSO* shard;
    PlacementFailureReason reason;
  };
  using enum PlacementFailureReason;
  // The first case fails on two counts, a finished region and no shard, and the region's state is
  // the one reported. Warm still has a shard in stock, so its refusal at position 1 is for the
  // colour alone; blue fits there but has a balance of 0.
  for (const Case& refused :
       {Case{0, nullptr, RegionAlreadyCompleted}, Case{7, &warm, UnknownRegion}, Case{1, nullptr, NoSelectedShard},
        Case{1, &warm, WrongColor}, Case{1, &blue, InsufficientShards}}) {
    EXPECT_EQ(placement->TryPlaceImmediately(refused.position, refused.shard).failureReason, refused.reason)
        << "at " << refused.position;
  }
  EXPECT_EQ(Balance(Type::MosaicWarmShard), 1) << "a refusal spends nothing";
  EXPECT_FALSE(Saved("r2"));
}

TEST_F(BoardRulesTest, ARegionStoredSinceTheBoardLoadedSurvivesTheNextCompletion) {
  MosaicRestorationProgressData restored;
  restored.GetOrCreate("garden").Add("r2");
  restored.GetOrCreate("dome").Add("r9");
  // The store changes while the manager keeps the board it loaded. The next completion must add r1
  // to the value now stored; writing back the board's own set would lose r2 and the record of the
  // other pattern, dome.
  restorationProgressVariable->SetValue(restored);

  Grant(Type::MosaicWarmShard, 1);
  ASSERT_TRUE(placement->TryPlaceImmediately(0, &warm).placed);
  EXPECT_TRUE(Saved("r1"));
  EXPECT_TRUE(Saved("r2")) << "a cloud restore while the board was open is kept";
  EXPECT_TRUE(restorationProgressVariable->Value().Find("dome")->Contains("r9"));
}

TEST_F(BoardRulesTest, ProgressThatCannotBeReadIsNeverWrittenOver) {
  // The text is not valid JSON, so no region can be read from it. A completion would normally save
  // r1 and so replace the text, and with it whatever might still be recovered.
  Prefs::SetString(MosaicRestorationProgressVariable::kSaveID, "{garbage");
  manager->ConfigureArchitecture(nullptr, &*restorationProgressVariable, nullptr, nullptr);
  manager->Configure(&pattern, bus);
  EXPECT_EQ(manager->CompletedRegionCount(), 0);
  Grant(Type::MosaicWarmShard, 1);
  EXPECT_TRUE(placement->TryPlaceImmediately(0, &warm).placed) << "the board stays playable";
  // Compares the raw string, since the variable's value would not show whether the text underneath
  // had been replaced.
  EXPECT_EQ(Prefs::GetString(MosaicRestorationProgressVariable::kSaveID), "{garbage");
  EXPECT_GE(CountLogged("the saved data was retained"), 1);
}

TEST_F(BoardRulesTest, ARegionWithoutAnIdCompletesOnTheBoardOnly) {
  std::vector<TilePatternSO::Region> regions{
      TilePatternRegionDefinition("", 0, &plain, 1, TileRegionShape::Star, {0.5f, 0.5f}, {0.1f, 0.1f}, 0),
      TilePatternRegionDefinition("twin", 1, &plain, 2, TileRegionShape::Star, {0.5f, 0.5f}, {0.1f, 0.1f}, 0),
      TilePatternRegionDefinition("twin", 2, &plain, 3, TileRegionShape::Star, {0.5f, 0.5f}, {0.1f, 0.1f}, 0)};
  pattern.Configure("garden", "Garden", pattern.PatternTexture(), pattern.RegionIdMaskTexture(), regions, {}, {});
  manager->Configure(&pattern, bus);
  EXPECT_EQ(manager->GetProgress(&pattern).TotalRegionCount(), 1)
      << "a blank id counts for nothing, a repeated one once";

  ASSERT_TRUE(placement->TryPlaceImmediately(0, &plain).placed);
  EXPECT_EQ(manager->CompletedRegionCount(), 1);
  EXPECT_EQ(StoredProgress(), "");
  ASSERT_TRUE(placement->TryPlaceImmediately(1, &plain).placed);
  // Configuring again takes the completed regions from the store. The one saved id, twin, matches
  // positions 1 and 2, which gives 2; position 0 was completed but had no id to save, so it is
  // open again.
  manager->Configure(&pattern, bus);
  EXPECT_EQ(manager->CompletedRegionCount(), 2) << "both regions of the saved id, and not the one without an id";
}

TEST_F(BoardRulesTest, AStockBoundToAResourceIsThePlayersBalance) {
  Grant(Type::MosaicBlueShard, 3);
  EXPECT_EQ(inventory->GetAmount(&blue), 3);
  EXPECT_THAT(recorder.Take(), ElementsAre("InventoryChanged Blue 3"));
  // An amount of 0 is refused just like one above the balance of 3, and neither refusal publishes
  // a change: the recording below holds only the steps 3 - 2 = 1 and 1 + 1 = 2.
  EXPECT_FALSE(inventory->TryConsume(&blue, 0));
  EXPECT_FALSE(inventory->TryConsume(&blue, 4));
  EXPECT_TRUE(inventory->TryConsume(&blue, 2));
  inventory->Add(&blue, 1);
  EXPECT_EQ(Balance(Type::MosaicBlueShard), 2);
  EXPECT_THAT(recorder.Take(), ElementsAre("InventoryChanged Blue 1", "InventoryChanged Blue 2"));

  EXPECT_EQ(inventory->GetAmount(&plain), 2) << "a plain shard counts on the board";
  EXPECT_TRUE(inventory->TryConsume(&plain, 2));
  EXPECT_FALSE(inventory->HasAtLeast(&plain, 1));
  EXPECT_THAT(recorder.Take(), ElementsAre("InventoryChanged Plain 0"));
}

TEST_F(BoardRulesTest, TwoShardsOfOneResourceHearItThroughOneListener) {
  twin.Configure("blue2", "Blue2", TileShardColorType::Blue, {}, {}, false);
  Bind(twin, Type::MosaicBlueShard);
  // This is the second Configure on the same inventory. A listener left from the first would
  // report Blue twice for one grant.
  inventory->Configure({{&blue, 0}, {&twin, 0}}, bus, &*Game::consumeResourceGameEvent, &*Game::addResourceGameEvent);
  recorder.Take();
  Grant(Type::MosaicBlueShard, 1);
  EXPECT_THAT(recorder.Take(), ElementsAre("InventoryChanged Blue 1", "InventoryChanged Blue2 1"));
}

TEST_F(BoardRulesTest, AReservationHoldsItsRegionUntilItLandsOrLetsGo) {
  Grant(Type::MosaicWarmShard, 2);
  recorder.Take();
  const ReservationResult held = placement->TryReserveRegion(0, &warm);
  ASSERT_TRUE(held.reserved);
  EXPECT_EQ(Balance(Type::MosaicWarmShard), 1) << "the shard is spent as the tile leaves";
  // A reserved region already answers as completed, although its tile has not landed, so no second
  // shard can be spent on it.
  EXPECT_EQ(placement->TryPlaceImmediately(0, &warm).failureReason, PlacementFailureReason::RegionAlreadyCompleted);
  EXPECT_TRUE(placement->CommitNext(held.reservation).committed);
  EXPECT_FALSE(held.reservation->IsActive());
  // The first two lines come from the reservation, the other three from the commit. The commit
  // spends nothing more, lets go of the hold before the region completes, and the refused
  // placement in between leaves no line.
  EXPECT_THAT(recorder.Take(),
              ElementsAre("InventoryChanged Warm 1", "RegionReservationChanged 0 true",
                          "RegionReservationChanged 0 false", "ShardPlaced Warm 0", "RegionCompleted 0"));

  const ReservationResult released = placement->TryReserveRegion(2, &warm);
  // Passing true gives the shard back: the balance goes from 1 to 0 with the reservation and
  // returns to 1 here. The second release returns false and must leave it there.
  EXPECT_TRUE(placement->ReleaseReservation(released.reservation, true));
  EXPECT_FALSE(placement->ReleaseReservation(released.reservation, true)) << "nothing is given back twice";
  EXPECT_FALSE(placement->CommitNext(held.reservation).committed);
  EXPECT_EQ(Balance(Type::MosaicWarmShard), 1);

  // Both services share the manager and the inventory, so the board alone cannot tell whose
  // reservation it is; each service has to know its own.
  MosaicPlacementService replaced(manager, inventory, bus);
  const ReservationResult other = replaced.TryReserveRegion(2, &warm);
  EXPECT_FALSE(placement->Commit(other.reservation)) << "a reservation of another service commits nothing";
  EXPECT_TRUE(other.reservation->IsActive());
}

TEST_F(BoardRulesTest, AFamilyShardsTileRestoresOneRegionAndSaysSo) {
  family.Configure("warmFamily", "Family", TileShardColorType::WarmFamily, {}, {}, true);
  MakePattern(pattern, "garden", {&family, &family});
  // No resource events are passed, so the 2 family shards are the inventory's own count.
  inventory->Configure({{&family, 2}}, bus);
  manager->Configure(&pattern, bus);
  recorder.Take();
  // Without a random source the choice between the two regions is not fixed by the test, so the
  // expected lines are built from the position that the reservation reports.
  const ReservationResult held = placement->TryReserveRandom(&family, nullptr);
  ASSERT_TRUE(held.reserved);
  recorder.Take();
  placement->CommitNext(held.reservation);
  const int at = held.reservation->RegionPosition();
  EXPECT_THAT(recorder.Take(), ElementsAre(fmt::format("RegionReservationChanged {} false", at),
                                           fmt::format("ShardPlaced Family {}", at),
                                           fmt::format("RegionCompleted {}", at), "ShardFamilyRestored Family 1"));
  EXPECT_EQ(manager->CompletedRegionCount(), 1);
}

TEST_F(BoardRulesTest, ARandomReservationPicksAmongTheRegionsLeftForItsShard) {
  struct Fixed final : IMosaicRandom {
    int value;
    explicit Fixed(int v) : value(v) {}
    // Answers with its value whatever range is asked for, so a test can also hand the service an
    // index outside the candidates.
    int Range(int /*minimum*/, int /*maximum*/) override { return value; }
  };
  Grant(Type::MosaicWarmShard, 3);
  // The candidates for warm are positions 0 and 2, two entries, so index 2 lies one past the end.
  Fixed beyond(2);
  const ReservationResult second = placement->TryReserveRandom(&warm, &beyond);
  EXPECT_EQ(second.reservation->RegionPosition(), 2) << "an index past the end is the last candidate";
  Fixed first(0);
  EXPECT_EQ(placement->TryReserveRandom(&warm, &first).reservation->RegionPosition(), 0);
  // One of the 3 warm shards is still in stock, so the refusal is for want of an open warm region.
  // Blue is the reverse: region 1 is open but the balance is 0.
  EXPECT_EQ(placement->TryReserveRandom(&warm, &first).failureReason, PlacementFailureReason::NoValidTarget);
  EXPECT_EQ(placement->TryReserveRandom(&blue, &first).failureReason, PlacementFailureReason::InsufficientShards);
  EXPECT_EQ(placement->TryReserveRandom(nullptr, &first).failureReason, PlacementFailureReason::NoSelectedShard);
}

}  // namespace
}  // namespace Brackenhold::Testing
