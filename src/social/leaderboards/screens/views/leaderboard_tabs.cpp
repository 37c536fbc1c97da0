/*
 * Recolours tab buttons and turns a league's data into its card. Initialize names the card,
 * applies the league's look, builds the prize cells and sizes the card from a row count. Once the
 * rows stand under the card, RefreshPlayerLayout measures them and sizes it again through the same
 * SetPlayerLayoutHeight. The look goes before the prizes because it can swap the builders they are
 * made with.
 */
#include "social/leaderboards/screens/views/leaderboard_tabs.h"

#include <algorithm>

#include "engine/core/enum_names.h"
#include "engine/localization/localized_label.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_hints.h"
#include "engine/ui/line_layout.h"

namespace Brackenhold::Social::Leaderboards {

void LeaderboardTabButton::OnClick() {
  if (_onClick) _onClick();
}

void LeaderboardTabButton::SetTabActive() {
  _wiring.background.SetColor(_wiring.activeColor);
  if (_wiring.label) _wiring.label->SetColor(_wiring.activeLabelColor);
}

void LeaderboardTabButton::SetTabInactive() {
  _wiring.background.SetColor(_wiring.inactiveColor);
  if (_wiring.label) _wiring.label->SetColor(_wiring.inactiveLabelColor);
}

// The pointer leads into the vector, so it holds only while the vector stays unchanged. A name
// without an entry gives null, which ApplyStyle takes as leave to keep the card's own look.
const LeaderboardSegmentUIDataModel* LeaderboardSegmentUIData::GetLeaderboardSegmentUIDataModelBySegmentName(
    SegmentName name) const {
  const auto found =
      std::ranges::find(leaderboardSegmentUIDataModels, name, &LeaderboardSegmentUIDataModel::segmentName);
  return found == leaderboardSegmentUIDataModels.end() ? nullptr : &*found;
}

void LeaderboardSegmentObject::Initialize(const LeaderboardSegment* segment,
                                          const LeaderboardSegmentUIDataModel* uiData, int playerCount,
                                          float playerRowHeight) {
  if (!segment) return;
  ApplyName(segment->segmentName);
  ApplyStyle(uiData);
  RebuildRewards(segment->rewards);
  ConfigurePlayerLayout(playerCount, playerRowHeight);
}

void LeaderboardSegmentObject::ApplyName(SegmentName segmentName) {
  _wiring.nameTerm.SetTerm("Leaderboard/Segments/" + std::string(EnumName(segmentName)));
}

void LeaderboardSegmentObject::ApplyStyle(const LeaderboardSegmentUIDataModel* uiData) {
  if (!uiData) return;
  // A builder given here stays in the wiring, so a later look that has none goes on using it.
  if (uiData->rewardAmountRow) _wiring.rewardAmountRow = uiData->rewardAmountRow;
  if (uiData->plusObject) _wiring.plusObject = uiData->plusObject;
  _wiring.backgroundImage.SetColor(uiData->backgroundColor);
  _wiring.nameText.SetColor(uiData->titleColor);
  if (_wiring.borderImage) _wiring.borderImage->SetOutlineColor(uiData->borderColor);
  if (_wiring.separatorImage) _wiring.separatorImage->SetColor(uiData->borderColor);
}

void LeaderboardSegmentObject::RebuildRewards(const std::optional<WeeklyLeaderboardRewardAmounts>& rewards) {
  ClearRewardObjects();
  if (!rewards || !_wiring.rewardAmountRow) return;
  using Game::ResourceType;
  AddReward(ResourceType::Coin, rewards->gemAmount);
  AddReward(ResourceType::RemoveLetter, rewards->removeLetterAmount);
  AddReward(ResourceType::Hint, rewards->revealLetterAmount);
  AddReward(ResourceType::MosaicRandomShard, rewards->shardAmount);
}

void LeaderboardSegmentObject::AddReward(Game::ResourceType type, int amount) {
  if (amount < 1) return;
  Node& parent = _wiring.rewardAmountRowParent;
  // A plus goes before each cell but the first: amounts 50, 0, 2, 0 make cell, plus, cell. Asking
  // the list rather than the type keeps a plus from leading when the first amounts are zero.
  if (!_generatedRewardObjects.empty() && _wiring.plusObject) {
    _generatedRewardObjects.push_back(&_wiring.plusObject(parent).SetActive(true));
  }
  Node& cell = _wiring.rewardAmountRow(parent).SetActive(true);
  if (auto* row = cell.Get<Game::RewardAmountRow>()) row->SetRewardAmountRow(type, amount);
  _generatedRewardObjects.push_back(&cell);
}

void LeaderboardSegmentObject::ClearRewardObjects() {
  _generatedRewardObjects.clear();
  Node& parent = _wiring.rewardAmountRowParent;
  // Backwards, so a child that leaves the parent does not shift those still to visit.
  for (int index = parent.ChildCount() - 1; index >= 0; --index) {
    Node& child = parent.Child(index);
    child.SetActive(false);
    child.Destroy();
  }
}

void LeaderboardSegmentObject::ConfigurePlayerLayout(int playerCount, float playerRowHeight) {
  SetPlayerLayoutHeight(std::max(playerRowHeight, 1.0f) * static_cast<float>(std::max(playerCount, 0)));
}

// The card is as tall as its rows, the room above them and a small margin below.
void LeaderboardSegmentObject::SetPlayerLayoutHeight(float rowsHeight) {
  // With OffsetMax().y at -110, five rows of 120 make 600 + 110 + 10 = 720.
  const float top = _wiring.cardsPlacement.OffsetMax().y;
  const float height = std::max(rowsHeight, 0.0f) + std::max(-top, 0.0f) + 10;
  auto& hints = GetNode().GetOrAdd<LayoutHints>();
  LayoutHints::Wiring wish = hints.Get();
  wish.minHeight = wish.preferredHeight = height;
  hints.Set(wish);
  GetNode().SetHeight(height);
}

void LeaderboardSegmentObject::RefreshPlayerLayout() {
  Node& rows = _wiring.cardsPlacement;
  // The sizes below are read from the layout, so it has to be settled first.
  Layout::RebuildNow(rows);
  float height = 0;
  for (const Node* row : rows.Children()) {
    if (!row->IsActiveSelf()) continue;
    const LayoutHints* hints = LayoutHints::Of(*row);
    if (hints && hints->IgnoresLayout()) continue;
    // No gap is counted between rows, which fits the column spacing of 0 in
    // BuildLeaderboardSegment; a spacing there would have to be added here.
    height += row->Size().y;
  }
  SetPlayerLayoutHeight(height);
}

}  // namespace Brackenhold::Social::Leaderboards
