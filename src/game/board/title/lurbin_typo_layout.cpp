/*
 * Builds the title's row and gives the typo a template that makes its coloured tiles on demand.
 * The row layout and the typo share one node, so `CreateBlocks` finds the layout there when it
 * sets the reading direction.
 */
#include <array>

#include "engine/ui/line_layout.h"
#include "game/board/title/lurbin_typo.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Game::Board {

using namespace Ui::Kit;

namespace {

/// The blocks take the colours of a solved row with a few clues on the way.
constexpr std::array kBlockColors{Theme::kGreen,  Theme::kOrange, Theme::kGreen, Theme::kGrey,
                                  Theme::kOrange, Theme::kGreen,  Theme::kGrey};

LurbinTypoLetter& BuildTitleBlock(Node& parent, int index, float tileSizeOfRow) {
  Node& block = parent.AddChild("Block").SetSize(Vec2(tileSizeOfRow));
  // The colours repeat after the seventh block, so any index from 0 up has one.
  const TileParts tile =
      AddTile(block, "", kBlockColors[static_cast<std::size_t>(index) % kBlockColors.size()], tileSizeOfRow);
  tile.node.SetName("Face");
  return block.Add<LurbinTypoLetter>({.letterText = tile.letter, .face = tile.node});
}

}  // namespace

LurbinTypo& BuildLurbinTypo(Node& parent, float tileSize) {
  // At 150 the row is 1200 wide; six tiles and five gaps of 15 take 975 of it.
  Node& row = FixHeight(parent.AddChild("Title").SetWidth(8 * tileSize), tileSize + Theme::kLipTile);
  row.Add<RowLayout>({.spacing = std::round(tileSize / 10)});
  auto& typo = row.Add<LurbinTypo>({.parentBlock = row,
                                    .blockTemplate = [tileSize](Node& blocks, int index) -> LurbinTypoLetter& {
                                      return BuildTitleBlock(blocks, index, tileSize);
                                    },
                                    .languageVariable = &*languageVariable});
  // The jump grows with the tiles: 150 / 4 = 37.5, rounded to 38.
  typo.jumpHeight = std::round(tileSize / 4);
  return typo;
}

}  // namespace Brackenhold::Game::Board
