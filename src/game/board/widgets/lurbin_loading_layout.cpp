/*
 * Builds the loading row and the tiles that it is made of. The row gets the tile builder as a
 * function pointer and calls for tiles later, so nothing but the empty, sized node exists at
 * first. Each tile stacks a grey front and a green back on one card, and two effect players scale
 * that card.
 */
#include "game/board/widgets/lurbin_loading.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Game::Board {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

namespace {

// Going from 1 to -1 takes the height through 0 halfway, after 0.15 seconds as the ease is
// symmetric; there the card is edge-on.
EffectPlayer& AddTurn(Node& card, float from, float to) {
  const EffectTiming timing{.duration = 0.3f, .ease = Ease::InOutSine};
  return card.Add<EffectPlayer>({.effects = {Effect::Between(Tweens::ScaleY(card), from, to, timing)}});
}

}  // namespace

LurbinLoadingBlock& BuildLurbinLoadingBlock(Node& parent) {
  Node& card = parent.AddChild("LoadingBlock");
  const TileParts front = AddTile(card, "", kGrey, LurbinLoading::kBlockSize);
  const TileParts back = AddTile(card, "", kGreen, LurbinLoading::kBlockSize);
  auto& faces = card.Add<TwoSidedCard>({.front = front.node, .back = back.node, .axis = TwoSidedCard::FlipAxis::Y});
  // Both letters start empty and are filled together by SetLetter. The two turns mirror each
  // other, so the second begins at the scale where the first ends.
  return card.Add<LurbinLoadingBlock>({.twoSidedUI = faces,
                                       .frontLetterText = front.letter,
                                       .backLetterText = back.letter,
                                       .backSideBg = back.face,
                                       .flipFeedback = AddTurn(card, 1, -1),
                                       .backflipFeedback = AddTurn(card, -1, 1),
                                       .wrongColor = kGrey,
                                       .wrongPlaceColor = kOrange,
                                       .correctColor = kGreen});
}

LurbinLoading& BuildLurbinLoading(Node& parent) {
  // Eight tiles take 8 * 120 + 7 * 10 = 1030 of the width, and a ninth would need 1160. From the
  // first tile to the eighth the delay grows by 7 * 0.11 = 0.77 seconds.
  Node& root = parent.AddChild("Loading").SetSize({1060, LurbinLoading::kBlockSize});
  // The last tile's delay must stay under a second, or each round of the loop cuts its turn short.
  return root.Add<LurbinLoading>({.container = root,
                                  .loadingBlockTemplate = BuildLurbinLoadingBlock,
                                  .horizontalSpacing = 10,
                                  .verticalSpacing = 10,
                                  .flipDelayStep = 0.11f});
}

}  // namespace Brackenhold::Game::Board
