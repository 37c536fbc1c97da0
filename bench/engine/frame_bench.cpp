// What a frame costs in a scene of 2,000 nodes, all of them on the screen.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tweens.h"
#include "engine/ui/label.h"
#include "engine/ui/line_layout.h"
#include "engine/ui/picture.h"
#include "engine/ui/renderer.h"
#include "engine/ui/shape.h"
#include "support/allocation_count.h"
#include "temp_folder/temp_folder.h"

namespace Brackenhold::Bench {
namespace {

// Times single frames of one large scene under a clock that moves only when told. The scene's
// constructor starts a runtime and fills its root with rows of tiles; the benchmark then starts
// the requested number of tweens, lets some frames pass untimed and runs one frame per iteration.
// Around these it reads the renderer's and the allocator's running counts, and the run without
// tweens fails if either has moved.
constexpr int kRows = 40;
/// With its row, a node for each tile, letter and coin, this makes 50 nodes a row.
constexpr int kTilesPerRow = 24;

class BusyScene {
 public:
  BusyScene() {
    _runtime.emplace(Runtime::Options{.dataFolder = _folder.Path(), .clock = _clock, .seed = 1});
    Scenes::Register("Busy", [] {});
    _runtime->Start({.firstScene = "Busy"});
    Node& column = Scenes::Root()->AddChild("Rows").Stretch();
    column.Add<ColumnLayout>({.spacing = 4, .widths = ChildSize::Fill, .heights = ChildSize::Fill});
    for (int row = 0; row < kRows; ++row) AddRow(column);
  }
  BusyScene(const BusyScene&) = delete;
  BusyScene& operator=(const BusyScene&) = delete;

  /// Scales, turns, fades and resizes; the last makes rows lay themselves out again in every frame.
  void StartTweens(int count) const {
    for (int index = 0; index < count; ++index) {
      // Multiplying before dividing spreads the tweens evenly over the 960 tiles: of 200, index 1
      // takes tile 4 and index 199 tile 955. Up to 960 tweens, no tile gets two. A count of 0
      // never reaches the division.
      Node& tile = *_tiles[index * _tiles.size() / count];
      // The test for every twentieth comes first, so 200 tweens hold 10 resizes, and index 60
      // resizes though it also divides by 3.
      Tween tween = index % 20 == 0  ? Tweens::Size(tile).To(Vec2(20, 50), 0.7f)
                    : index % 3 == 0 ? Tweens::Scale(tile).To(1.3f, 0.7f)
                    : index % 3 == 1 ? Tweens::Rotation(tile).To(30, 0.7f)
                                     : Tweens::Alpha(*tile.Get<Shape>()).To(0.2f, 0.7f);
      tween.SetLoops(Tween::kForever, Loop::Yoyo);
    }
  }

  void RunFrames(int count = 1) {
    for (int frame = 0; frame < count; ++frame) {
      _clock->Advance(1.0 / 60);
      _runtime->RunFrame();
    }
  }

 private:
  void AddRow(Node& column) {
    Node& row = column.AddChild("Row");
    row.Add<RowLayout>({.spacing = 4, .widths = ChildSize::Own, .heights = ChildSize::Own});
    row.AddChild("Coin").SetSize({40, 40}).Add<Picture>({.sprite = Sprite::Load("art/coin.svg")});
    for (int index = 0; index < kTilesPerRow; ++index) {
      Node& tile = row.AddChild("Tile").SetSize({40, 50});
      tile.Add<Shape>({.color = Color::Hex(0x23A566), .corners = 10, .lip = 4});
      const std::string letter(1, static_cast<char>('A' + index));
      tile.AddChild("Letter").Stretch().Add<Label>({.text = letter, .style = {.size = 30}});
      _tiles.push_back(&tile);
    }
  }

  // The folder and the clock stand before the runtime that uses them, so they are destroyed after
  // it.
  TempFolder _folder{"frame-bench"};
  std::shared_ptr<VirtualClock> _clock = std::make_shared<VirtualClock>();
  std::optional<Runtime> _runtime;
  std::vector<Node*> _tiles;
};

/// Update, layout and draw list. The aim is 1 ms at most with 200 tweens; with none, no drawing and no allocation.
void FrameOf2000Nodes(benchmark::State& state) {
  const int tweens = static_cast<int>(state.range(0));
  BusyScene scene;
  scene.StartTweens(tweens);
  // Run before the baseline is read, so that whatever the new scene's first frames draw or
  // allocate does not count against the still case.
  scene.RunFrames(10);

  const std::int64_t drawnBefore = Renderer::FramesDrawn();
  std::int64_t allocations = 0;
  for ([[maybe_unused]] auto _ : state) {
    // Subtracting the count before the frame and adding it after sums the frames' own allocations
    // alone.
    allocations -= AllocationCount();
    scene.RunFrames();
    allocations += AllocationCount();
  }
  const std::int64_t drawn = Renderer::FramesDrawn() - drawnBefore;

  state.counters["allocations"] = {static_cast<double>(allocations), benchmark::Counter::kAvgIterations};
  state.counters["drawn"] = {static_cast<double>(drawn), benchmark::Counter::kAvgIterations};
  state.counters["quads"] = static_cast<double>(Renderer::LastFrame().quads.size());
  state.counters["textures"] = Renderer::TextureCount();
  // Tests the totals, not the averages, so a single draw or allocation in any iteration is enough
  // to fail.
  if (tweens == 0 && drawn + allocations > 0) state.SkipWithError("A still frame drew or allocated");
}
BENCHMARK(FrameOf2000Nodes)->ArgName("tweens")->Arg(200)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Brackenhold::Bench
