/*
 * Plays the level-up panel and pays its rewards on one tap. Showing it clears what the last
 * showing left and starts the AnimateProgressBars routine, which brings in the avatar and the bar,
 * fills the bar step by step with a sound after each part, and then lists the rewards gathered
 * from the steps. Both closing buttons share one handler: it raises the rewards of levels still in
 * the saved unpaid list, raises the collected patterns and hides the panel. The routine's stages
 * reuse one sequence, killed before each new one.
 */
#include "social/friends/profile/views/level_up_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "engine/tween/tweens.h"
#include "foundation/feedback/sound_events.h"
#include "foundation/logging/my_debug.h"
#include "meta/mosaic/model/mosaic_shard_reward_adapter.h"
#include "social/friends/profile/progression/unpaid_level_rewards.h"
#include "social/friends/profile_model.h"
#include "ui/framework/vexa_tween_helper.h"

namespace Brackenhold::Social::Friends {
namespace {

// A count instead of a flag: if one view activates before another deactivates, IsVisible stays
// true throughout.
PerRun<int> visibleCount;

std::string Fraction(int value, int total) { return std::to_string(value) + "/" + std::to_string(total); }

}  // namespace

// The base is initialised first, so the frame is read before the wiring is moved from.
LevelUpView::LevelUpView(Wiring wiring)
    : VexaPanel(Ui::LurbinPanelIds::LEVELUPVIEW, wiring.frame), _wiring(std::move(wiring)) {}

bool LevelUpView::IsVisible() { return *visibleCount > 0; }

void LevelUpView::OnCreated() {
  VexaPanel::OnCreated();
  // Wired once at creation and not at each activation, so that showing the panel again does not
  // add the handler twice.
  _wiring.claimButton.onClick.Add({this, &LevelUpView::OnClaimButtonClicked});
  _wiring.continueButton.onClick.Add({this, &LevelUpView::OnClaimButtonClicked});
}

void LevelUpView::OnActivated() {
  VexaPanel::OnActivated();
  ++*visibleCount;
}

void LevelUpView::OnDeactivated() {
  --*visibleCount;
  VexaPanel::OnDeactivated();
}

void LevelUpView::OnPanelShow(const Ui::PanelData& data) {
  const auto* levelUp = data.As<LevelUpViewData>();
  if (!levelUp) return;
  _wiring.progressParticle.SetActive(false);
  _wiring.progressBar.SetValueSilently(0);
  // The routine fills these lists late in its run, and a claim pays from them, so leftovers from
  // an earlier showing must go before it starts.
  _rewards.clear();
  _rewardsByLevel.clear();
  _mosaicPatternRewardIds.clear();
  _claimed = false;
  ClearMosaicPatternRewardCards();
  // A panel shown again would list the earlier rewards beside the new ones.
  ClearRewardRows();

  _steps = levelUp->steps;
  if (!_steps.empty()) {
    _wiring.levelText.SetNumber(_steps.front().level);
    _wiring.totalXp.SetText(Fraction(0, _steps.front().totalXp));
  }
  playerProfileVariable->SetAsideIfUnreadable();
  // Without a profile picture the avatar image is left as it is.
  if (const Sprite& picture = playerProfileVariable->Value().profilePic) _wiring.avatar.SetSprite(picture);
  InitializeShareButton();

  for (Node* node : {&_wiring.avatarParent, &_wiring.levelParent, &_wiring.progressParent, &_wiring.xpParent}) {
    node->SetActive(false);
  }
  for (Node* node : {&_wiring.message.GetNode(), &_wiring.rewardText, &_wiring.claimButton.GetNode(),
                     &_wiring.continueButton.GetNode()}) {
    // Scaled to nothing but active, so that a later tween only has to scale them up.
    node->SetScale(0).SetActive(true);
  }
  if (_wiring.shareButton) _wiring.shareButton->GetNode().SetScale(0);
  _wiring.totalXp.SetAlpha(0);
  Init();
}

void LevelUpView::OnPanelHide() {
  _sequence.Kill();
  if (_wiring.shareButton) _wiring.shareButton->Deinitialize();
}

void LevelUpView::InitializeShareButton() {
  // Without steps there is no level to put in the message, so the share button is not set up.
  if (!_wiring.shareButton || _steps.empty()) return;
  // A panel shown twice without a hide between would otherwise initialise the button on top of its
  // earlier setup.
  _wiring.shareButton->Deinitialize();
  _wiring.shareButton->Initialize({.messageTerm = "Share/LevelUp/Message",
                                   .subjectTerm = "Share/AskFriend/Subject",
                                   .placement = SharingPlacement::LevelUp,
                                   .shareOnly = true,
                                   .messageArguments = {std::to_string(_steps.back().level)}});
}

void LevelUpView::Init() {
  _sequence.Kill();
  _sequence = Tweens::Sequence(this);
  StartRoutine(AnimateProgressBars());
}

// The first step that has XP sets the XP per part for all the others, so equal gains sound and
// move alike on every level. With 5 parts and a first step that fills 150 XP, a part is 30 XP; a
// next step of 0.25 of 200, which is 50 XP, gets two parts of 30 and 20, ending at 0.15 and 0.25.
std::vector<std::vector<LevelUpView::ProgressFillPart>> LevelUpView::BuildProgressFillPlan() const {
  const auto first = std::ranges::find_if(_steps, [](const ProgressionStep& step) { return step.normalizedXp > 0; });
  // Even with no XP anywhere the plan has one empty list per step, because the routine indexes it
  // by step.
  if (first == _steps.end()) return std::vector<std::vector<ProgressFillPart>>(_steps.size());
  // At least one part, since both values below are divided by it.
  const int parts = std::max(1, _wiring.firstFillPartCount);
  const float xpPerPart = first->normalizedXp * static_cast<float>(first->totalXp) / static_cast<float>(parts);
  const float basePartDuration = _wiring.firstFillDuration / static_cast<float>(parts);
  std::vector<std::vector<ProgressFillPart>> plan;
  for (const ProgressionStep& step : _steps)
    plan.push_back(BuildProgressPartsForStep(step, xpPerPart, basePartDuration));
  return plan;
}

std::vector<LevelUpView::ProgressFillPart> LevelUpView::BuildProgressPartsForStep(const ProgressionStep& step,
                                                                                  float xpPerPart,
                                                                                  float basePartDuration) const {
  std::vector<ProgressFillPart> parts;
  // A part of zero XP would never move the sum, and the loop below would not end.
  if (step.normalizedXp <= 0 || xpPerPart <= 0 || step.totalXp <= 0) return parts;
  const auto total = static_cast<float>(step.totalXp);
  const float target = step.normalizedXp * total;
  float sum = 0;
  // The tolerance keeps a rounding remainder from becoming one more tiny part with a sound of its
  // own.
  for (int part = 0; sum < target - 0.0001f; ++part) {
    sum += std::min(xpPerPart, target - sum);
    // A step that stops short of full slows towards its end: with a base of 0.1 s and an increase
    // of 0.02 s, its parts last 0.10, 0.12 and 0.14 s. A step that fills the level keeps an even
    // pace.
    const float slowing =
        step.normalizedXp < 1 ? _wiring.partialFillDurationIncreasePerPart * static_cast<float>(part) : 0;
    parts.push_back({.targetNormalizedXp = std::clamp(sum / total, 0.f, 1.f), .duration = basePartDuration + slowing});
  }
  return parts;
}

int LevelUpView::CountProgressParts(const std::vector<std::vector<ProgressFillPart>>& plan) {
  int count = 0;
  for (const auto& parts : plan) count += static_cast<int>(parts.size());
  return count;
}

float LevelUpView::GetXpGainPitch(int partIndex, int totalPartCount) const {
  // The pitch runs from the minimum at the first part to the maximum at the last: of 5 parts,
  // index 2 lies halfway. A lone part gets the maximum, which also avoids dividing by zero.
  const float share =
      totalPartCount < 2 ? 1
                         : std::clamp(static_cast<float>(partIndex) / static_cast<float>(totalPartCount - 1), 0.f, 1.f);
  return _wiring.xpGainMinPitch + (_wiring.xpGainMaxPitch - _wiring.xpGainMinPitch) * share;
}

void LevelUpView::PlayXpGainAudio(float pitch) const { RequestSound(_wiring.xpGainAudio, 1, pitch); }

void LevelUpView::InitLevelParent() { _wiring.levelParent.SetActive(true); }

// For example, 0.25 of 250 is 62.5 and shows as 62/250.
void LevelUpView::ShowTotal(float value, int total) {
  // Halves go to the even neighbour.
  _wiring.totalXp.SetText(Fraction(static_cast<int>(std::nearbyint(static_cast<float>(total) * value)), total));
}

void LevelUpView::OnTick(float duration, std::size_t step, std::size_t part) {
  // The index counts through all steps and is read before it is raised, so the first sound has
  // index 0 and the pitch does not start over at a new level.
  const float pitch = GetXpGainPitch(_tick, _tickCount);
  PlayXpGainAudio(pitch);
  ++_tick;
  // The sound is already requested here; all that follows only measures the time between sounds
  // for the log.
  if (!_wiring.logXpFillTiming) return;
  const double elapsed = Time::RealtimeSinceStartup() - _fillStart;
  const double interval = elapsed - _lastTickTime;
  const std::string actual = _tick == 1 ? "FIRST" : fmt::format("{:.4f}s", interval);
  MyDebug::Verbose(
      "[LevelUpView XP SFX #{}] elapsed={:.4f}s | actualInterval={} | expectedInterval={:.4f}s | "
      "difference={:+.4f}s | step={} | part={} | globalPart={} | slider={:.4f} | pitch={:.3f}",
      _tick, elapsed, actual, duration, _tick == 1 ? 0.0 : interval - duration, step, part, _tick - 1,
      _wiring.progressBar.Value(), pitch);
  // The first sound has no earlier one to be measured against, so the warning starts with the
  // second, at more than 0.03 s off the planned duration.
  if (_tick > 1 && std::abs(interval - duration) > 0.03) {
    Log::Warning(
        "[LevelUpView XP SFX TIMING DEVIATION] SFX #{} was raised {:.4f}s after the previous cue, but the "
        "expected interval was {:.4f}s.",
        _tick, interval, duration);
  }
  _lastTickTime = elapsed;
}

Routine LevelUpView::AnimateProgressBars() {
  co_await Delay(0.5);
  _sequence.Kill();
  _sequence = Tweens::Sequence(this);
  _wiring.avatarParent.SetScale(1.5f).SetActive(true);
  _sequence.Append(Tweens::Scale(_wiring.avatarParent).To(Vec2(1), 0.5f).SetEase(Ease::OutSine));
  co_await Delay(0.4);

  _sequence.Kill();
  _sequence = Tweens::Sequence(this);
  Node& progress = _wiring.progressParent;
  const float screenWidth = GetNode().Size().x;
  progress.SetPosition({-screenWidth, progress.Position().y}).SetActive(true);
  _wiring.levelParent.SetScale(0);
  _sequence.Append(
      Tweens::PositionX(progress).To(0, 0.5f).SetEase(Ease::OutBack).OnComplete({this, &LevelUpView::InitLevelParent}));
  _sequence.Append(Tweens::Scale(_wiring.levelParent).To(Vec2(1), 0.5f).SetDelay(0.1f).SetEase(Ease::OutBack));
  _sequence.Append(Tweens::Alpha(_wiring.totalXp).To(1, 0.2f).SetEase(Ease::Linear));
  co_await Delay(1.5);

  // The plan is made in full before the first fill, because the pitch of each sound depends on the
  // total number of parts.
  const std::vector<std::vector<ProgressFillPart>> plan = BuildProgressFillPlan();
  _tickCount = CountProgressParts(plan);
  _tick = 0;
  _fillStart = Time::RealtimeSinceStartup();
  _lastTickTime = 0;
  for (std::size_t i = 0; i < _steps.size(); ++i) {
    // A copy, so that the step stays whole across the waits below.
    const ProgressionStep step = _steps[i];
    _wiring.progressBar.SetValueSilently(0);
    _sequence.Kill();
    _sequence = Tweens::Sequence(this);
    // A step with XP only fills the bar; the level number changes on a level-up step without XP. A
    // level gained therefore needs its fill and its level-up as two steps, in that order.
    if (step.normalizedXp > 0) {
      _wiring.xpParent.SetActive(true);
      float from = 0;
      for (std::size_t part = 0; part < plan[i].size(); ++part) {
        const ProgressFillPart fill = plan[i][part];
        // Each part starts where the one before it ended, in the example above from 0 to 0.15 and
        // then from 0.15 to 0.25.
        _sequence.Append(Tweens::Between(this, from, fill.targetNormalizedXp, fill.duration,
                                         [this, total = step.totalXp](float value) {
                                           _wiring.progressBar.SetValueSilently(value);
                                           ShowTotal(value, total);
                                         })
                             .SetEase(Ease::Linear));
        // The sound follows the end of its part, not its start. The indices are captured by value,
        // since the callback runs after this loop has moved on.
        _sequence.AppendCallback({this, [this, duration = fill.duration, i, part] { OnTick(duration, i, part); }});
        from = fill.targetNormalizedXp;
      }
      co_await _sequence.Finished();
      // Sets the exact end, which the last part may miss by a rounding error.
      _wiring.progressBar.SetValueSilently(step.normalizedXp);
      ShowTotal(step.normalizedXp, step.totalXp);
    } else if (step.isLevelUp) {
      RequestSound(_wiring.levelUpAudio);
      _wiring.totalXp.SetText(Fraction(0, step.totalXp));
      Tweens::Scale(_wiring.levelParent).To(Vec2(1.3f), 0.2f).SetLoops(2, Loop::Yoyo);
      _wiring.levelText.SetNumber(step.level);
      co_await Delay(0.21);
    }
  }

  RequestSound(_wiring.applauseAudio);
  if (!_steps.empty()) _wiring.message.SetParameter("value", _steps.back().level);
  Tweens::Scale(_wiring.message.GetNode()).To(Vec2(1), 0.3f).SetEase(Ease::OutBack);
  _wiring.progressParticle.SetActive(true);
  co_await Delay(1);

  // The filtered list is both what the panel shows and what a claim later raises, so a change to
  // the filter changes the payment too.
  for (const ProgressionStep& step : _steps) {
    if (!step.levelRewardBundle || step.levelRewardBundle->rewards.empty()) continue;
    std::vector<Meta::Shop::RewardDefinition> shown =
        Meta::Mosaic::MosaicShardRewardAdapter::FilterForDisplay(step.levelRewardBundle->rewards);
    // The rewards are copied here before the next line moves them away; the order matters.
    _rewards.insert(_rewards.end(), shown.begin(), shown.end());
    _rewardsByLevel.push_back({.level = step.level, .rewards = std::move(shown)});
  }
  CollectPendingMosaicPatternRewards();
  // Patterns count as well, so a level-up that brings only a pattern still offers the claim
  // button.
  const bool somethingToClaim = !_rewards.empty() || !_mosaicPatternRewardIds.empty();
  if (somethingToClaim) Tweens::Scale(_wiring.rewardText).To(Vec2(1), 0.3f).SetEase(Ease::OutBack);
  for (const LevelRewards& level : _rewardsByLevel) {
    AnimateReward(level.rewards);
    co_await Delay(0.2);
  }
  AnimateMosaicPatternRewards();
  if (_wiring.shareButton) Ui::VexaTweenHelper::PopIn(_wiring.shareButton->GetNode());
  // The closing button comes in last, when the lists that a claim reads are complete.
  Button& close = somethingToClaim ? _wiring.claimButton : _wiring.continueButton;
  // The other one leaves its room in the row to this one.
  (somethingToClaim ? _wiring.continueButton : _wiring.claimButton).GetNode().SetActive(false);
  Ui::VexaTweenHelper::PopIn(close.GetNode());
}

void LevelUpView::AnimateReward(const std::vector<Meta::Shop::RewardDefinition>& rewards) {
  for (const Meta::Shop::RewardDefinition& reward : rewards) {
    // A reward without a resource has no icon to show and gets no row, but it stays in the list
    // that is claimed.
    if (!reward.Resource) continue;
    Meta::Shop::ShopResourceReward& row = _wiring.shopResourceReward(_wiring.rewardContainer);
    row.SetData(reward.Resource->Icon, reward.amount);
    row.GetNode().SetScale(0);
    Tweens::Scale(row.GetNode()).To(Vec2(1), 0.25f).SetEase(Ease::OutBack);
    _rewardRows.push_back(&row.GetNode());
  }
}

// Gathers the patterns tied to the levels gained in these steps. The collection must already hold
// a pattern, as pending or as owned; one it does not know is neither shown nor claimed.
void LevelUpView::CollectPendingMosaicPatternRewards() {
  if (!_wiring.mosaicPatternCatalog || !_wiring.mosaicPatternCollectionVariable) return;
  _wiring.mosaicPatternCollectionVariable->SetAsideIfUnreadable();
  const Meta::Mosaic::MosaicPatternCollectionData& collection = _wiring.mosaicPatternCollectionVariable->Value();
  for (const ProgressionStep& step : _steps) {
    if (!step.isLevelUp) continue;
    for (const Meta::Mosaic::MosaicPatternCatalogEntry* entry :
         _wiring.mosaicPatternCatalog->GetRewardPatternsForLevel(step.level)) {
      const std::string& id = entry->PatternId();
      if (Text::Trim(id).empty() || !(collection.IsPending(id) || collection.IsOwned(id))) continue;
      // Keeps each id once, even if two levels or a repeated step lead to it, so it gets one card
      // and one claim.
      if (std::ranges::find(_mosaicPatternRewardIds, id) == _mosaicPatternRewardIds.end()) {
        _mosaicPatternRewardIds.push_back(id);
      }
    }
  }
}

void LevelUpView::AnimateMosaicPatternRewards() {
  if (!_wiring.mosaicPatternRewardTemplate || !_wiring.mosaicPatternCatalog) return;
  for (const std::string& id : _mosaicPatternRewardIds) {
    const Meta::Mosaic::MosaicPatternCatalogEntry* entry = _wiring.mosaicPatternCatalog->TryGet(id);
    // An entry without its pattern gets no card, though its id remains in the list to be claimed.
    if (!entry || !entry->pattern) continue;
    Node& card = _wiring.mosaicPatternRewardTemplate(_wiring.rewardContainer, *entry);
    card.SetScale(0);
    Tweens::Scale(card).To(Vec2(1), 0.25f).SetEase(Ease::OutBack);
    _mosaicPatternRewardCards.push_back(&card);
  }
}

void LevelUpView::ClearMosaicPatternRewardCards() {
  for (Node* card : std::exchange(_mosaicPatternRewardCards, {})) card->Destroy();
}

// As with the pattern cards, the list is emptied before the nodes go, so a second call finds
// nothing to destroy.
void LevelUpView::ClearRewardRows() {
  for (Node* row : std::exchange(_rewardRows, {})) row->Destroy();
}

void LevelUpView::OnClaimButtonClicked() {
  // The first tap takes everything: a second one during the hide pays nothing.
  if (_claimed) return;
  // Set before anything is raised, so a listener that leads back here finds the claim already
  // made.
  _claimed = true;
  _rewards.clear();
  // The exchange empties the member and hands the levels to this loop, which can then write into
  // the rewards in place.
  for (LevelRewards& level : std::exchange(_rewardsByLevel, {})) {
    // A level that an earlier panel paid already, as after a kill, is not paid again.
    if (!TakeUnpaidLevel(level.level)) continue;
    for (Meta::Shop::RewardDefinition& reward : level.rewards) {
      reward.analyticsReason = "reward";
      reward.analyticSource = "levelup";
      if (_wiring.onRewardClaimed) _wiring.onRewardClaimed->Raise(reward);
    }
  }
  // Levels without rewards leave the list too.
  for (const ProgressionStep& step : _steps) {
    // For a level paid just above, this finds nothing and changes nothing.
    if (step.isLevelUp) TakeUnpaidLevel(step.level);
  }
  // Patterns do not pass through the unpaid list: each collected id is raised, whether or not its
  // level was still unpaid.
  for (const std::string& id : std::exchange(_mosaicPatternRewardIds, {})) {
    if (_wiring.requestClaimMosaicPattern) _wiring.requestClaimMosaicPattern->Raise(id);
  }
  Hide();
}

}  // namespace Brackenhold::Social::Friends
