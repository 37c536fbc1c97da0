// The loading indicator: the word for "loading" in letter tiles, with a wave of flips running along it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"
#include "game/board/widgets/lurbin_loading_block.h"

namespace Brackenhold::Game::Board {

class LurbinLoading final : public Component {
 public:
  static constexpr float kBlockSize = 120;

  struct Wiring {
    /// Holds nothing else. Tiles that its width has no room for go to further rows.
    Node& container;
    LurbinLoadingBlock& (*loadingBlockTemplate)(Node& parent);
    float horizontalSpacing = 5;
    float verticalSpacing = 5;
    /// Seconds between the flips of neighbouring tiles.
    float flipDelayStep = 0.2f;
  };

  explicit LurbinLoading(const Wiring& wiring) : _wiring(wiring) {}

  static std::string GetLoadingText();

  /// Starts the wave from the first tile, each tile on its front; the tiles are made anew when the language or the
  /// width has changed. They only flip if this node is active.
  void FlipSequntially();
  void StopFlipping();

 private:
  void OnDeactivated() override { StopFlipping(); }

  void CreateBlocks(std::u16string_view text, int perRow);
  void ClearBlocks();
  void ConfigureContainerLayout() const;
  int CalculateCharsPerRow() const;
  Node& CreateRow(bool isRtl) const;
  void InitAnimation() const;

  Wiring _wiring;
  std::vector<Handle<LurbinLoadingBlock>> _blocks;
  /// What the tiles were made for.
  std::u16string _text;
  int _perRow = 0;
};

/// Wide enough for one row in either language. It is empty until `FlipSequntially`.
LurbinLoading& BuildLurbinLoading(Node& parent);

}  // namespace Brackenhold::Game::Board
