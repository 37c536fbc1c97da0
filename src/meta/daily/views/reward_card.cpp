/*
 * Shows one tier's reward on a card that is claimable, claimed or still locked, and answers its
 * click accordingly. Initialize settles the state: it filters the rewards, picks the click's
 * action and sets the visuals to match. The filtered list feeds both the card's rows and the
 * bubble shown on a locked card, so the two agree. Activation and deactivation hook and unhook the
 * click and carry the heartbeat with them.
 */
#include "meta/daily/views/reward_card.h"

#include <fmt/format.h>

#include "engine/localization/localization.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "game/language/language_events.h"
#include "game/resources/resource_definitions.h"
#include "game/tutorial_gate/i_tutorial_gate.h"
#include "meta/mosaic/model/mosaic_shard_reward_adapter.h"
#include "ui/framework/message_popup_ids.h"
#include "ui/framework/panel_signals.h"
#include "ui/kit/kit.h"
#include "ui/popups/pivot_popup.h"

namespace Brackenhold::Meta::Daily {

namespace {

/// Shards show only once the mosaic is open; they are granted into it once it is.
std::vector<Pelm::Config::DailyChallengeRewardModel> Shown(
    const std::vector<Pelm::Config::DailyChallengeRewardModel>& rewards) {
  std::vector<Pelm::Config::DailyChallengeRewardModel> shown;
  for (const Pelm::Config::DailyChallengeRewardModel& reward : rewards) {
    // The adapter judges a shop reward, so one is made from the config's type and amount just to
    // ask it.
    const Shop::RewardDefinition definition{.Resource = &Game::DefinitionOf(reward.rewardType),
                                            .amount = reward.rewardAmount};
    if (Mosaic::MosaicShardRewardAdapter::ShouldDisplay(&definition)) shown.push_back(reward);
  }
  return shown;
}

}  // namespace

void RewardCard::Initialize(const DailyChallengeCollectibleRewardDefinition* reward,
                            std::optional<std::vector<Pelm::Config::DailyChallengeRewardModel>> resourceReward,
                            DailyChallengeCollectibleTier tier, int requiredWins, bool isAvailable, bool isClaimed,
                            Callback claimAction, bool isPlus) {
  // A card can be initialized again, so the former action and the disabled button of a claimed
  // state are cleared before the new state is applied.
  _claimAction = {};
  _wiring.rewardButton.SetInteractable(true);
  _resourceReward = Shown(resourceReward.value_or(std::vector<Pelm::Config::DailyChallengeRewardModel>{}));
  _isPlusState = isPlus;
  // Available and unclaimed is claimable and takes the caller's action. Claimed disables the
  // button, whether or not it is also available. Neither one leaves the button enabled, but its
  // click explains the reward instead of claiming it.
  _isReadyToClaim = isAvailable && !isClaimed;
  _wiring.claimableIndicator.SetActive(_isReadyToClaim);
  if (_isReadyToClaim) {
    _claimAction = std::move(claimAction);
    StartHeartbeatAnimation();
  } else {
    StopHeartbeatAnimation();
  }
  if (isClaimed) _wiring.rewardButton.SetInteractable(false);
  if (!isAvailable && !isClaimed) _claimAction = {this, &RewardCard::ShowWinsMessage};
  // Reads _resourceReward, so it must come after the list is filtered above.
  CreateRewardAmountRows();
  _wiring.badge.SetBadge(reward ? reward->badgeIcon : std::string());
  _wiring.badge.UpdateMaterial(isPlus, tier);

  // Number and term as the reader reads them: "3 wins", «برد 3».
  if (requiredWins < 1) {
    // No count to show: a requirement of zero or less gets a dash instead of a number.
    _wiring.winsText.SetText("-");
  } else {
    const std::string term = Localization::Translate(isPlus ? "DailyChallenge/SpecialWins" : "DailyChallenge/Wins");
    _wiring.winsText.SetText(Game::languageVariable->Value().isRTL ? fmt::format("{} {}", term, requiredWins)
                                                                   : fmt::format("{} {}", requiredWins, term));
  }
  _wiring.objectRotator.GetNode().SetActive(_isReadyToClaim);
  if (_isReadyToClaim) _wiring.objectRotator.StartRotation();
  _wiring.chestImage.SetActive(!isClaimed);
  _wiring.checkmarkImage.SetActive(isClaimed);
  // Undoes the enlarged scale from which AnimateClaimState starts the checkmark.
  _wiring.checkmarkImage.SetScale(Vec2(1));
}

void RewardCard::CreateRewardAmountRows() {
  for (std::size_t i = 0; i < _resourceReward.size(); ++i) {
    // Rows are kept and reused, never removed, so the index can pass the end by no more than one
    // and a single push is enough. With one row and three rewards, rows are built at 1 and 2.
    if (i == _rewardRows.size()) _rewardRows.push_back(&Shop::BuildPrizeInfo(_wiring.rewardContainer));
    const Pelm::Config::DailyChallengeRewardModel& reward = _resourceReward[i];
    _rewardRows[i]->SetPrize(Game::DefinitionOf(reward.rewardType).Icon, reward.rewardAmount);
    _rewardRows[i]->GetNode().SetActive(true);
  }
  // Rows left from a longer list are hidden: three rows and two rewards leave the third inactive.
  for (std::size_t i = _resourceReward.size(); i < _rewardRows.size(); ++i) _rewardRows[i]->GetNode().SetActive(false);
}

void RewardCard::OnActivated() {
  _wiring.rewardButton.onClick.Add({this, &RewardCard::OnPointerClick});
  // Deactivation kills the heartbeat, so a card that is still claimable has to start it again when
  // it comes back.
  if (_isReadyToClaim) StartHeartbeatAnimation();
}

void RewardCard::OnDeactivated() {
  _wiring.rewardButton.onClick.Remove({this, &RewardCard::OnPointerClick});
  StopHeartbeatAnimation();
}

void RewardCard::OnPointerClick() {
  const Game::ITutorialGate* tutorial = Game::TutorialGate();
  // With no tutorial gate the click goes through. When the gate refuses, it blocks the locked
  // card's message as well as the claim.
  if (tutorial && !tutorial->CanUseGameplayAction(Tutorial::TutorialTargetId::DailyChallengeMonthlyProgress)) return;
  // Raised before the action, so listeners know which card is being claimed by the time the claim
  // runs.
  if (_isReadyToClaim) claimActionWithCard.Raise(this);
  _claimAction();
}

// Two quick beats and a rest: up in 0.3 of a beat, down in 0.7, a pause of 0.3 of the whole.
void RewardCard::StartHeartbeatAnimation() {
  // Ends a running loop first, so that two sequences never scale the same node and the new one
  // starts from scale 1.
  StopHeartbeatAnimation();
  // At least one beat avoids a division by zero below, and the floor on the duration keeps the
  // endless loop from having no length.
  const int beats = std::max(1, heartbeatFrequency);
  const float duration = std::max(0.01f, heartbeatDuration);
  // The beats together fill half the duration, however many there are. With a duration of 1 and 2
  // beats, each lasts 0.25, with 0.075 up and 0.175 down; the pause of 0.3 makes a loop of 0.8.
  const float beat = duration / (2.0f * static_cast<float>(beats));
  Node& indicator = _wiring.claimableIndicator;
  Tween sequence = Tweens::Sequence(this);
  for (int i = 0; i < beats; ++i) {
    sequence.Append(Tweens::Scale(indicator).To(Vec2(heartbeatScaleMultiplier), 0.3f * beat).SetEase(Ease::OutQuad));
    sequence.Append(Tweens::Scale(indicator).To(Vec2(1), 0.7f * beat).SetEase(Ease::InQuad));
  }
  sequence.AppendInterval(0.3f * duration);
  _heartbeatSequence = sequence.SetLoops(Tween::kForever);
}

// Killing the sequence can leave the indicator between two sizes, so its scale is reset. It may be
// called with no heartbeat running, as Initialize does for cards that aren't claimable.
void RewardCard::StopHeartbeatAnimation() {
  if (_heartbeatSequence.IsActive()) _heartbeatSequence.Kill();
  _heartbeatSequence = {};
  _wiring.claimableIndicator.SetScale(Vec2(1));
}

void RewardCard::AnimateClaimState() {
  // A Plus card skips the whole animation and keeps its present look.
  if (_isPlusState) return;
  StopHeartbeatAnimation();
  _wiring.objectRotator.GetNode().SetActive(false);
  _wiring.checkmarkImage.SetActive(true);
  _wiring.checkmarkImage.SetScale(Vec2(1.5f));
  // The checkmark stays at 1.5 for 0.2, then shrinks to 1 over 0.3, dipping a little below it on
  // the way because of the OutBack ease.
  Tweens::Scale(_wiring.checkmarkImage).To(Vec2(1), 0.3f).SetDelay(0.2f).SetEase(Ease::OutBack).SetOwner(this);
}

// Builds new rows under the popup's parent, as the card's own stay in its reward container. It
// reads the list when called, so it shows what the card holds then.
void RewardCard::BuildRewardBubble(Node& parent) {
  using namespace Ui::Kit;
  Node& row = AddRow(parent, "Rewards", {.spacing = Theme::kStep});
  for (const Pelm::Config::DailyChallengeRewardModel& reward : _resourceReward) {
    Shop::BuildPrizeInfo(row).SetPrize(Game::DefinitionOf(reward.rewardType).Icon, reward.rewardAmount);
  }
}

// The click of a locked card: a popup attached to this card's node and centred on it horizontally,
// with its content built by BuildRewardBubble.
void RewardCard::ShowWinsMessage() {
  Ui::PanelSignals::ShowPopupMessage->Dispatch(
      {Ui::MessagePopupIds::PIVOTPOPUP, Ui::PivotPopupData{.content = {this, &RewardCard::BuildRewardBubble},
                                                           .targetTransform = Handle<Node>(GetNode()),
                                                           .targetAnchor = {0.5f, 0},
                                                           .positionOffset = {0, -12},
                                                           .pivot = {0.5f, 1}}});
}

}  // namespace Brackenhold::Meta::Daily
