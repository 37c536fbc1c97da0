/*
 * Spells the title as one block per UTF-16 unit and sends a wave of jumps through the blocks. On
 * start the title text sets the number of blocks, then the letters go in, and with
 * `autoPlayOnStart` the wave follows half a second later. The blocks in `_blocks` are kept in
 * reading order, which is also the order in which they jump.
 */
#include "game/board/title/lurbin_typo.h"

#include <string>

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/core/waits.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/line_layout.h"

namespace Brackenhold::Game::Board {

void LurbinTypoLetter::SetLetter(char16_t letter) {
  _wiring.letterText.SetText(Text::ToUtf8(std::u16string(1, letter)));
}

bool LurbinTypo::IsPersian() const {
  return _wiring.languageVariable && _wiring.languageVariable->Value().name == LanguageType::Persian;
}

std::string LurbinTypo::GetLoadingText() const { return IsPersian() ? "لوربین" : "LURBIN"; }

void LurbinTypo::OnStarted() {
  // Counted in UTF-16, the Persian title gives 6 blocks; its UTF-8 bytes would give 12.
  const std::u16string text = Text::ToUtf16(GetLoadingText());
  CreateBlocks(static_cast<int>(text.size()));
  InitAnimation(text);
  if (autoPlayOnStart) CallLater(0.5, {this, &LurbinTypo::PlayHappyJumpAnimation}, "PlayHappyJumpAnimation");
}

void LurbinTypo::CreateBlocks(int charsLength) {
  // Blocks left from an earlier call go first; one that has already been destroyed is only dropped
  // from the list.
  for (LurbinTypoLetter* block : _blocks) {
    if (block && block->IsAlive()) block->GetNode().Destroy();
  }
  _blocks.clear();
  // The first letter stands where its language starts to read.
  if (auto* row = _wiring.parentBlock.Get<RowLayout>()) row->SetReversed(IsPersian());
  for (int index = 0; index < charsLength; ++index)
    _blocks.push_back(&_wiring.blockTemplate(_wiring.parentBlock, index));
}

void LurbinTypo::InitAnimation(const std::u16string& chars) {
  // The shorter of the two counts limits the loop, so blocks must exist before letters are set.
  const std::size_t count = std::min(chars.size(), _blocks.size());
  for (std::size_t i = 0; i < count; ++i) _blocks[i]->SetLetter(chars[i]);
}

void LurbinTypo::PlayHappyJumpAnimation() { StartRoutine(AnimateBlocksSequentially()); }

// With 6 blocks and a delay of 0.1 s, the last jump starts about 0.5 s after the first.
Routine LurbinTypo::AnimateBlocksSequentially() {
  for (std::size_t i = 0; i < _blocks.size(); ++i) {
    LurbinTypoLetter* block = _blocks[i];
    if (block && block->IsAlive()) Jump(*block);
    co_await Delay(delayBetweenBlocks);
  }
}

void LurbinTypo::Jump(LurbinTypoLetter& block) const {
  Node& face = block.Face();
  const float y0 = face.WorldPosition().y;
  const Vec2 scale = face.Scale();
  const float rotation = face.Rotation();
  const Tween rise = Tweens::WorldPositionY(face).To(y0 + jumpHeight, jumpDuration / 2);
  if (useCustomCurve) {
    rise.SetEase(customCurve);
  } else {
    rise.SetEase(jumpUpEase);
  }
  const Tween sequence = Tweens::Sequence(&face).Append(rise);
  if (enableScaling) {
    sequence.Join(Tweens::Scale(face)
                      .To(scale * scaleMultiplier, scaleDuration)
                      .SetEase(scaleEase)
                      .SetLoops(scaleLoops, Loop::Yoyo));
  }
  sequence.Append(Tweens::WorldPositionY(face).To(y0, jumpDuration / 2).SetEase(jumpDownEase));
  if (enableRotation) {
    // Sorting the limits lets them be given in either order.
    const float wobble = Random::Range(std::min(minRotation, maxRotation), std::max(minRotation, maxRotation));
    sequence.Join(Tweens::Rotation(face)
                      .To(rotation + wobble, rotationDuration)
                      .SetEase(rotationEase)
                      .SetLoops(rotationLoops, Loop::Yoyo));
  }
  if (jumpCount > 1) sequence.SetLoops(jumpCount);
}

}  // namespace Brackenhold::Game::Board
