/*
 * Checks how pooled nodes are reserved, handed out, taken back and tied to the life of their
 * scene. A small pooled component writes its spawns and returns into one string, so a test can
 * read a node's history from it. Counts of rows and of log lines show the rest of what the manager
 * did.
 */
#include "ui/framework/pool_manager.h"

#include "engine/scene/scenes.h"
#include "support/busy_frames.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Ui;

struct Row final : Component, IPoolable {
  // Spawning without data adds "+", so a missing payload can be told from a given one.
  void OnSpawn(const PanelData& data) override { notes += data.ValueOr<std::string>("+"); }
  void OnDespawn() override { notes += "-"; }

  std::string notes;
};

constexpr PoolTemplate kRow{"Row", [](Node& parent) -> Node& { return parent.AddChild("Row").Add<Row>().GetNode(); }};

class PoolManagerTest : public EngineTest {
 protected:
  // Inactive rows must count too, because a reserve waits unspawned in its pool.
  static std::size_t RowCount() { return Scenes::FindAll<Row>(Search::IncludeInactive).size(); }
};

TEST_F(PoolManagerTest, AGradualReserveIsBuiltATenthAFrameInFramesWithRoom) {
  BusyFrames& busy = Root().AddChild("Busy").Add<BusyFrames>(*clock);
  PoolManager::Instance().CreatePool(kRow, 25, false);
  PoolManager::Instance().CreatePool(kRow, 99, true);
  PoolManager::Instance().EnsurePool(kRow, 99, true);
  EXPECT_EQ(CountLogged("Pool for Row already exists."), 1);
  EXPECT_EQ(RowCount(), 0u);
  // A tenth of 25, rounded down, is two a frame, so three frames build six. The two requests for
  // 99 left the first reserve as it was.
  RunFrames(3);
  EXPECT_EQ(RowCount(), 6u);
  busy.frames = 4;
  RunFrames(4);
  EXPECT_EQ(RowCount(), 6u) << "busy frames are passed over";
  RunFrames(20);
  EXPECT_EQ(RowCount(), 25u);
}

TEST_F(PoolManagerTest, ReusesAReturnedInstanceOnceAndGrowsWhenEmpty) {
  PoolManager& pools = PoolManager::Instance();
  pools.CreatePool(kRow, 1, true);
  Node& list = Root().AddChild("List").SetPosition({100, 100}).SetScale(2);
  Node& row = pools.Spawn(kRow, {40, 60}, 0, "a", &list).SetScale(3);
  EXPECT_EQ(row.WorldPosition(), Vec2(40, 60));
  pools.Despawn(row);
  // A second return has no effect: the notes checked below hold a single "-".
  pools.Despawn(row);
  // The list did not come from a pool, so it stays active; it is childless because the row has
  // left it.
  pools.Despawn(list);
  EXPECT_TRUE(list.IsActiveSelf() && list.ChildCount() == 0);
  EXPECT_EQ(&pools.Spawn(kRow, {}, 0, "b"), &row);
  EXPECT_EQ(row.Scale(), Vec2(1));
  EXPECT_NE(&pools.Spawn(kRow, {}, 0), &row);
  EXPECT_EQ(row.Get<Row>()->notes, "a-b");
}

TEST_F(PoolManagerTest, ANewSceneStartsWithEmptyPoolsAndKeepsOneManager) {
  EXPECT_EQ(PoolManager::Existing(), nullptr);
  PoolManager::Instance().CreatePool(kRow, 9, true);
  EXPECT_EQ(PoolManager::Existing(), &PoolManager::Instance());
  Await(Scenes::LoadAsync("Empty"));
  EXPECT_EQ(PoolManager::Existing(), nullptr) << "the manager went with its scene";
  PoolManager::Instance().Spawn(kRow, {}, 0);
  EXPECT_EQ(CountLogged("No pool exists for Row. Creating on-demand."), 1);
  // The nine rows of the old scene are gone, and the on-demand pool accounts for all five, the
  // spawned one included.
  EXPECT_EQ(RowCount(), 5u);
  EXPECT_FALSE(Root().AddChild("Second").Add<PoolManager>().IsAlive());
}

}  // namespace
}  // namespace Brackenhold::Testing
