/*
 * Runs whole restoration sessions and checks the events on the bus, the shard balances and the
 * stored progress and flights against each other. A shard leaves the balance when its tile is
 * launched, a flight entry stands for it while it is in the air, and it ends either in a completed
 * region or back in the balance. Masks are read on a worker, so a test that wants a tap answered
 * at once must run a frame first. A session starts with flying tiles, so tests of taps and shard
 * selection switch to the manual mechanic.
 */
#include <gmock/gmock.h>

#include "engine/core/time.h"
#include "game/resources/resource_definitions.h"
#include "meta/mosaic/board/placement/mosaic_flight_ledger.h"
#include "mosaic_board_test.h"

namespace Brackenhold::Testing {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

class RestorationSessionTest : public MosaicBoardTest {
 protected:
  void OnRunStarted() override {
    MosaicBoardTest::OnRunStarted();
    // Warm is needed at positions 0, 2, 3, 4 and 5 and blue at 1 alone, so five warm shards fill
    // all warm regions and one blue shard finishes blue.
    MakePattern(garden, "garden", {&warm, &blue, &warm, &warm, &warm, &warm});
    MakePattern(dome, "dome", {&blue, &blue});
  }

  // Reaches through the session, so it needs StartSession first and stops being usable once the
  // session is gone.
  FlyingTilePlacementController& Flying() const { return *session->PlacementController()->FlyingPlacementController(); }
  MosaicFlyingTilePresenter& Presenter() const { return *Flying().Presenter(); }

  int CompletedInStore(const std::string& patternId) const {
    const auto* record = restorationProgressVariable->Value().Find(patternId);
    return record ? static_cast<int>(record->completedRegionIds.size()) : 0;
  }

  TilePatternSO garden;
  TilePatternSO dome;
  TilePatternSO mixed;
};

TEST_F(RestorationSessionTest, ResumingThePatternOnTheBoardChangesNothingAndAnotherReloadsTheSameSession) {
  StartSession(garden);
  BusRecorder recorder;
  recorder.Listen(*session->EventBus());
  EXPECT_EQ(service->StartOrResume(&garden), session);
  EXPECT_THAT(recorder.Take(), IsEmpty());

  EXPECT_EQ(service->StartOrResume(&dome), session);
  EXPECT_THAT(recorder.Take(), ElementsAre("InventoryChanged Blue 0", "PatternLoaded", "ShardSelected none"));
  EXPECT_EQ(session->ActivePattern(), &dome);
  EXPECT_EQ(session->ActiveMechanic(), MosaicPlacementMechanic::FlyingTilePlacement);
}

TEST_F(RestorationSessionTest, TheShardsOfAPatternAreThoseItsRegionsNeedInTheOrderTheyFirstAppear) {
  // The region with no shard adds nothing to the list. Warm is needed twice and blue once, which
  // gives the starting amounts 2 and 1.
  MakePattern(mixed, "mixed", {&warm, &blue, nullptr, &warm});
  StartSession(mixed);
  EXPECT_THAT(session->AvailableShards(), ElementsAre(&warm, &blue));
  const auto entries = session->BuildInventory(&mixed);
  ASSERT_EQ(entries.size(), 2U);
  EXPECT_EQ(entries[0].StartingAmount(), 2);
  EXPECT_EQ(entries[1].StartingAmount(), 1);
}

TEST_F(RestorationSessionTest, APatternThatIsMissingOrHasNoIdStartsNoSession) {
  MosaicRestorationService& restoration = AddService();
  TilePatternSO unnamed;
  MakePattern(unnamed, " ", {&warm});
  EXPECT_EQ(restoration.StartOrResume(nullptr), nullptr);
  EXPECT_EQ(restoration.StartOrResume(&unnamed), nullptr);
  EXPECT_EQ(CountLogged("Cannot start a mosaic session without a valid pattern."), 2);
  EXPECT_EQ(restoration.ActiveSession(), nullptr);
}

TEST_F(RestorationSessionTest, APatternLockedInTheCatalogueStartsNoSession) {
  const MosaicPatternCatalogSO catalog({{.pattern = &garden, .unlockedByDefault = true}, {.pattern = &dome}});
  auto& restoration = Root()
                          .AddChild("Restoration")
                          .Add<MosaicRestorationService>(MosaicRestorationService::Wiring{.catalog = &catalog});
  EXPECT_NE(restoration.StartOrResume(&garden), nullptr);
  EXPECT_EQ(restoration.StartOrResume(&dome), nullptr);
  TilePatternSO elsewhere;
  MakePattern(elsewhere, "elsewhere", {&warm});
  EXPECT_EQ(restoration.StartOrResume(&elsewhere), nullptr);
  // A pattern the catalogue does not list is refused as well as one it lists as locked; the
  // message naming dome is logged once.
  EXPECT_EQ(CountLogged("Cannot start locked mosaic pattern 'dome'."), 1);
}

TEST_F(RestorationSessionTest, ATapFindsItsRegionInTheMask) {
  StartSession(garden);
  // This frame lets the mask be read, so the taps below are answered at once instead of waiting.
  RunFrames(1);
  session->SetMechanic(MosaicPlacementMechanic::ManualPlacement);
  BusRecorder recorder;
  recorder.Listen(*session->EventBus());
  // The mask is one row of 2 × 2 blocks with a column of no region after each: 18 × 2 texels.
  EXPECT_TRUE(session->TrySelectRegionAt({0, 0}));
  // Out of range is clamped: (-0.5, 2) becomes column 0 of the top row, which is region 0.
  EXPECT_TRUE(session->TrySelectRegionAt({-0.5f, 2}));
  EXPECT_FALSE(session->TrySelectRegionAt({1, 1})) << "the last column is grout";
  // 4.5 of 18 falls in column 4 and 0.9 of 2 rows in row 1, so this is the second block; 2.5 of 18
  // is column 2, which has id 0.
  EXPECT_TRUE(session->TrySelectRegionAt({4.5f / 18, 0.9f}));
  EXPECT_FALSE(session->TrySelectRegionAt({2.5f / 18, 0.5f}));
  EXPECT_THAT(recorder.Take(), ElementsAre("RegionSelected 0", "PlacementRejected 0 NoSelectedShard",
                                           "RegionSelected 0", "PlacementRejected 0 NoSelectedShard",
                                           "RegionSelected 1", "PlacementRejected 1 NoSelectedShard"));
}

// A shipped mask takes tens of milliseconds to decode and as long again to analyse: it is read once, on a worker, as
// the board opens, and taps that come before it wait for it.
TEST_F(RestorationSessionTest, TapsBeforeTheMaskIsReadWaitForItInOrderAndItIsReadOnceForAllOfThem) {
  int maskReads = 0;
  TilePatternSO counted;
  MakePattern(counted, "counted", {&warm, &blue}, &maskReads);
  StartSession(counted);
  session->SetMechanic(MosaicPlacementMechanic::ManualPlacement);
  BusRecorder recorder;
  recorder.Listen(*session->EventBus());
  // False here means not answered yet. On a mask 6 texels wide these are columns 0, 3, 5 and 4;
  // column 5 has no region, so four taps make three selections: 0, 1 and 1.
  for (const float x : {0.0f, 0.5f, 1.0f, 4.5f / 6}) EXPECT_FALSE(session->TrySelectRegionAt({x, 0.5f}));
  EXPECT_EQ(maskReads, 0) << "nothing is read in the frame that opens the board";
  EXPECT_THAT(recorder.Take(), IsEmpty());

  RunFrames(1);
  EXPECT_THAT(recorder.Take(), ElementsAre("RegionSelected 0", "PlacementRejected 0 NoSelectedShard",
                                           "RegionSelected 1", "PlacementRejected 1 NoSelectedShard",
                                           "RegionSelected 1", "PlacementRejected 1 NoSelectedShard"));
  EXPECT_TRUE(session->TrySelectRegionAt({0, 0}));
  EXPECT_EQ(maskReads, 1);

  // A tap still waiting when another picture takes the board is dropped with its picture.
  StartSession(dome);
  EXPECT_FALSE(session->TrySelectRegionAt({0, 0}));
  service->StartOrResume(&counted);
  BusRecorder afterwards;
  afterwards.Listen(*session->EventBus());
  RunFrames(2);
  EXPECT_THAT(afterwards.Take(), Not(Contains("RegionSelected 0")));
}

TEST_F(RestorationSessionTest, UnderManualPlacementTheLastShardOfTheSelectedColourClearsTheSelection) {
  StartSession(garden);
  session->SetMechanic(MosaicPlacementMechanic::ManualPlacement);
  BusRecorder recorder;
  recorder.Listen(*session->EventBus());
  session->SelectShard(&blue);
  EXPECT_THAT(recorder.Take(), ElementsAre("PlacementRejected -1 InsufficientShards"));
  EXPECT_EQ(session->SelectedShard(), nullptr);

  Grant(Type::MosaicBlueShard, 1);
  session->SelectShard(&blue);
  recorder.Take();
  session->PlacementController()->SelectRegion(1);
  // The shard is paid for before it is announced as placed, and the selection goes last, once the
  // placement has brought blue down to 0.
  EXPECT_THAT(recorder.Take(), ElementsAre("RegionSelected 1", "InventoryChanged Blue 0", "ShardPlaced Blue 1",
                                           "RegionCompleted 1", "ShardSelected none"));
  EXPECT_TRUE(session->IsRegionCompleted(1));
  EXPECT_FALSE(session->HasIncompleteRegionForShard(&blue));

  session->SetMechanic(MosaicPlacementMechanic::FlyingTilePlacement);
  session->SelectShard(&warm);
  session->PlacementController()->SelectRegion(0);
  // Both lines come from the switch of mechanic itself: the selection is cleared first, then the
  // change is announced. SelectShard and SelectRegion add none.
  EXPECT_THAT(recorder.Take(), ElementsAre("ShardSelected none", "PlacementMechanicChanged FlyingTilePlacement"))
      << "the flying mechanic takes no selection and no tap";
}

TEST_F(RestorationSessionTest, HoldingAShardLaunchesTilesInCadenceThatLandAndAreSavedWhereTheyLand) {
  Grant(Type::MosaicWarmShard, 5);
  StartSession(garden);
  std::vector<double> launches;
  Presenter().tileLaunched.Add({this, [&] { launches.push_back(Time::UnscaledElapsed()); }});
  const double pressed = Time::UnscaledElapsed();
  session->BeginInventoryPress(&warm, button);
  EXPECT_EQ(Balance(Type::MosaicWarmShard), 4) << "the first tile leaves on the press";
  EXPECT_EQ(mosaicFlights->Value().flights.size(), 1U);

  RunFor(0.5);
  EXPECT_EQ(CompletedInStore("garden"), 0) << "nothing lands before 0.59 s";
  // The last tile leaves at 0.86 s, so by 2 s all five are down and the release below has nothing
  // left to stop.
  RunFor(1.5);
  session->EndInventoryPress();
  ASSERT_EQ(launches.size(), 5U);
  const std::vector<double> expected{0, 0.32, 0.50, 0.68, 0.86};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(launches[i] - pressed, expected[i], 0.02);
  EXPECT_EQ(Balance(Type::MosaicWarmShard), 0);
  EXPECT_EQ(CompletedInStore("garden"), 5);
  EXPECT_FALSE(session->HasIncompleteRegionForShard(&warm) && session->GetShardAmount(&warm) > 0);
  EXPECT_THAT(mosaicFlights->Value().flights, IsEmpty()) << "each landing strikes its flight off";
  EXPECT_EQ(Presenter().ActiveVisualCount(), 0);
  EXPECT_EQ(Presenter().PooledVisualCount(), 4) << "four at once at most, all back in the pool";
}

TEST_F(RestorationSessionTest, ATileAskedForBeforeThePicturesAreInLeavesOnceTheyAreOrGivesItsShardBackIfClosed) {
  Grant(Type::MosaicWarmShard, 2);
  StartSession(garden);
  // Taken now because Presenter() goes through the session, which is destroyed further down while
  // the presenter is still asked for its counts.
  const MosaicFlyingTilePresenter& presenter = Presenter();
  session->BeginInventoryPress(&warm, button);
  // Released in the same frame as the press: the hold ends, but the tile already asked for keeps
  // its reservation and its shard stays spent.
  session->EndInventoryPress();
  EXPECT_EQ(Flying().ActiveFlightCount(), 1) << "its reservation waits for the pictures";
  EXPECT_EQ(presenter.PooledVisualCount(), 4) << "no tile shown yet";
  EXPECT_EQ(Balance(Type::MosaicWarmShard), 1);
  RunFor(1);
  EXPECT_EQ(CompletedInStore("garden"), 1);
  EXPECT_EQ(Flying().ActiveFlightCount(), 0);

  TilePatternSO unread;
  MakePattern(unread, "unread", {&warm});
  // No frame runs between this start and the press, so the tile is still waiting for its pictures
  // when the service is destroyed, and the balance goes from 0 back to 1.
  service->StartOrResume(&unread);
  session->BeginInventoryPress(&warm, button);
  session->EndInventoryPress();
  EXPECT_EQ(Balance(Type::MosaicWarmShard), 0);
  service->GetNode().Destroy();
  RunFrames(3);
  EXPECT_EQ(Balance(Type::MosaicWarmShard), 1) << "the board closed before its pictures were in";
  EXPECT_EQ(presenter.ActiveVisualCount(), 0);
  EXPECT_EQ(presenter.PooledVisualCount(), 4);
}

TEST_F(RestorationSessionTest, TilesInTheAirWhenTheGameQuitsComeBack) {
  Grant(Type::MosaicWarmShard, 5);
  StartSession(garden);
  session->BeginInventoryPress(&warm, button);
  // By 0.55 s tiles have left at 0, 0.32 and 0.50 s and none has landed: 5 - 3 = 2 in stock and
  // three flights on record.
  RunFor(0.55);
  EXPECT_EQ(Balance(Type::MosaicWarmShard), 2);
  EXPECT_EQ(mosaicFlights->Value().flights.size(), 3U);

  Restart();
  // The service alone is added, with no pattern started: giving shards back does not need a
  // session.
  AddService();
  RunFrames();
  EXPECT_EQ(CountLogged("Gave back the shards of 3 tiles that were in flight"), 1);
  EXPECT_EQ(Balance(Type::MosaicWarmShard), 5);
  EXPECT_THAT(mosaicFlights->Value().flights, IsEmpty());
}

TEST_F(RestorationSessionTest, FlightsLeftByAKilledGameAreGivenBackOnceAtTheNextStart) {
  // Four stored flights, of which two are given back: Coin is no shard, and MosaicRandomShard is
  // passed over too.
  Prefs::SetString("MosaicRestoration.Flights",
                   R"({"flights":[{"shard":"MosaicWarmShard","pattern":"garden","region":"r1"},)"
                   R"({"shard":"MosaicBlueShard","pattern":"garden","region":"r2"},)"
                   R"({"shard":"Coin","pattern":"garden","region":"r3"},{"shard":"MosaicRandomShard"}]})");
  RunFrames();
  EXPECT_EQ(MosaicFlightLedger::ReturnLeftFlights(*Game::addResourceGameEvent), 2);
  EXPECT_EQ(Balance(Type::MosaicWarmShard), 1);
  EXPECT_EQ(Balance(Type::MosaicBlueShard), 1);
  EXPECT_EQ(Balance(Type::Coin), Game::DefinitionOf(Type::Coin).startValue) << "only a shard kind is ever given back";
  EXPECT_EQ(MosaicFlightLedger::ReturnLeftFlights(*Game::addResourceGameEvent), 0);

  Prefs::SetString("MosaicRestoration.Flights", "[[not json");
  EXPECT_EQ(MosaicFlightLedger::ReturnLeftFlights(*Game::addResourceGameEvent), 0);
  // Text that does not parse is kept under a second key, and nothing is given back.
  EXPECT_EQ(Prefs::GetString("MosaicRestoration.Flights.Unreadable"), "[[not json");
}

TEST_F(RestorationSessionTest, SwitchingMechanicOrPatternInFlightGivesTheShardsBack) {
  Grant(Type::MosaicWarmShard, 3);
  StartSession(garden);
  session->BeginInventoryPress(&warm, button);
  RunFor(0.4);
  session->EndInventoryPress();
  // Tiles left at 0 and 0.32 s, and the release stops further launches without recalling these
  // two. Loading dome does recall them, which brings the balance from 1 to 3.
  EXPECT_EQ(Flying().ActiveFlightCount(), 2);
  EXPECT_EQ(Balance(Type::MosaicWarmShard), 1);
  service->StartOrResume(&dome);
  EXPECT_EQ(Flying().ActiveFlightCount(), 0);
  EXPECT_EQ(Balance(Type::MosaicWarmShard), 3);

  service->StartOrResume(&garden);
  EXPECT_TRUE(session->TryLaunchRegionFlight(0, button));
  session->SetMechanic(MosaicPlacementMechanic::ManualPlacement);
  EXPECT_EQ(Balance(Type::MosaicWarmShard), 3);
  RunFor(1);
  EXPECT_FALSE(session->IsRegionCompleted(0)) << "a cancelled tile never lands";
}

TEST_F(RestorationSessionTest, AHoldEndsWhenTheStockRunsOutAndSkipsLaunchesWhileTheSkyIsFull) {
  Grant(Type::MosaicWarmShard, 2);
  StartSession(garden);
  session->BeginInventoryPress(&warm, button);
  // Tiles leave at 0 and 0.32 s and use up the stock; the third is due at 0.50 s, so the hold ends
  // between the two checks.
  RunFor(0.4);
  EXPECT_EQ(Flying().SuccessfulLaunchCount(), 2);
  RunFor(0.2);
  EXPECT_FALSE(Flying().IsHolding()) << "the third launch found no shard and ended the hold";

  RunFor(1);
  EXPECT_TRUE(session->CanLaunchFlyingTile());
  // The launch times expected in the tests above rest on these two values: 0.32, then 0.32 + 0.18
  // = 0.50, and so on.
  EXPECT_EQ(session->FlyingTileInitialHoldDelay(), 0.32f);
  EXPECT_EQ(session->FlyingTileRepeatInterval(), 0.18f);
}

}  // namespace
}  // namespace Brackenhold::Testing
