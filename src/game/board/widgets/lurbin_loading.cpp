/*
 * Spells the loading word in rows of tiles and sets them flipping one after another.
 * FlipSequntially compares the word and the row length with those of the last build, and makes new
 * tiles only when either differs. StopFlipping ends the looping but keeps the tiles for the next
 * start.
 */
#include "game/board/widgets/lurbin_loading.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/localization/localization.h"
#include "engine/ui/fitters.h"
#include "engine/ui/line_layout.h"

namespace Brackenhold::Game::Board {

std::string LurbinLoading::GetLoadingText() {
  return Localization::Language() == Localization::kPersian ? "بارگذاری" : "Loading";
}

// A page that shows the tiles whenever it comes on would otherwise make them all again each time.
void LurbinLoading::FlipSequntially() {
  const std::u16string text = Text::ToUtf16(GetLoadingText());
  // Depends on the container's width, so a resize can call for new rows even when the word is the
  // same.
  const int perRow = CalculateCharsPerRow();
  if (text == _text && perRow == _perRow) {
    for (const auto& block : _blocks) {
      if (block) block->StopOnItsFront();
    }
  } else {
    CreateBlocks(text, perRow);
  }
  // Under an inactive node the tiles are made ready but not started; a later call has to start
  // them.
  if (GetNode().IsActiveInHierarchy()) InitAnimation();
}

void LurbinLoading::StopFlipping() {
  for (const auto& block : _blocks) {
    if (block) block->StopLooping();
  }
}

void LurbinLoading::CreateBlocks(std::u16string_view text, int perRow) {
  ClearBlocks();
  ConfigureContainerLayout();
  _text = text;
  _perRow = perRow;
  Node* row = nullptr;
  for (int i = 0; i < std::ssize(text); ++i) {
    // Seven letters at four a row open rows at 0 and 4, holding four and three tiles. The first
    // pass always opens one, so row is set before it is used.
    if (i % perRow == 0) row = &CreateRow(Localization::IsRightToLeft());
    LurbinLoadingBlock& block = Instantiate(_wiring.loadingBlockTemplate, *row);
    block.GetNode().SetSize(Vec2(kBlockSize)).SetName(Format("Loading Block {0}", i + 1));
    block.SetLetter(Text::ToUtf8(text.substr(i, 1)));
    _blocks.emplace_back(block);
  }
  Layout::RebuildNow(_wiring.container);
}

void LurbinLoading::ClearBlocks() {
  // The handles go before the nodes they refer to are destroyed.
  _blocks.clear();
  _wiring.container.DestroyChildren();
}

void LurbinLoading::ConfigureContainerLayout() const {
  Node& container = _wiring.container;
  container.GetOrAdd<ColumnLayout>().SetSpacing(_wiring.verticalSpacing);
  if (!container.Get<SizeFitter>()) container.Add<SizeFitter>({.height = true});
}

int LurbinLoading::CalculateCharsPerRow() const {
  // Pending layout is settled first, or the width read below could be out of date.
  Layout::RebuildPending();
  const float gap = _wiring.horizontalSpacing;
  // A row of n tiles has only n - 1 gaps, so one gap is added to the width before dividing. With
  // tiles of 100 and gaps of 10, a width of 320 gives 330 / 110 = 3. The lower bound of 1 covers a
  // container narrower than a tile and keeps the remainder in CreateBlocks from dividing by zero.
  return std::max(1, static_cast<int>((_wiring.container.Size().x + gap) / (kBlockSize + gap)));
}

Node& LurbinLoading::CreateRow(bool isRtl) const {
  Node& row = _wiring.container.AddChild(Format("Loading Row {0}", _wiring.container.ChildCount() + 1));
  // Reversed for right to left, so the word's first letter stands at the right.
  row.Add<RowLayout>({.spacing = _wiring.horizontalSpacing, .reversed = isRtl});
  return row;
}

void LurbinLoading::InitAnimation() const {
  // The index runs on across rows: the first tile starts at once and the third after two delay
  // steps, whichever row it is in.
  for (std::size_t i = 0; i < _blocks.size(); ++i)
    _blocks[i]->StartLooping(static_cast<float>(i) * _wiring.flipDelayStep);
}

}  // namespace Brackenhold::Game::Board
