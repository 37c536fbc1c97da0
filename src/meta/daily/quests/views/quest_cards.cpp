/*
 * Draws a quest as a card and turns taps on it into requests. Init fills the card once and brings
 * it to its quest's state; later data comes through Refresh, which moves the bar, and a bar that
 * arrives full brings in the claim button. A tap on the claim raises an event, then reads the
 * outcome from the shared quest list before the check mark appears. QuestCard extends these steps
 * with its swap and quick-action buttons, while QuestInGameCard differs in how it shows an open
 * quest. The tweens belong to the card, so that its destruction can end them together.
 */
#include "meta/daily/quests/views/quest_cards.h"

#include <algorithm>
#include <cmath>

#include "engine/core/enum_names.h"
#include "engine/core/format.h"
#include "engine/tween/tweens.h"
#include "foundation/analytics/analytics_events.h"
#include "game/language/persian_letter_replacer.h"
#include "game/menu/menu_events.h"
#include "game/tutorial_gate/i_tutorial_gate.h"
#include "meta/daily/quests/quest_records.h"
#include "meta/mosaic/model/mosaic_shard_reward_adapter.h"
#include "meta/shop/widgets/prize_info.h"
#include "meta/tutorial/hooks/tutorial_target.h"

namespace Brackenhold::Meta::Daily {

namespace {

constexpr float kRewardSize = 110;
constexpr float kOffScreenX = 2000;
constexpr float kBarPulse = 1.15f;

// A target of 0 reads as 1, so that no fraction divides by it.
int Whole(const QuestData& quest) { return std::max(quest.target, 1); }

float FractionOf(const QuestData& quest) {
  return static_cast<float>(quest.progress) / static_cast<float>(Whole(quest));
}

void ShowCount(Label& count, const QuestData& quest, float fraction) {
  const int shown = static_cast<int>(std::floor(static_cast<float>(Whole(quest)) * fraction));
  count.SetText(std::to_string(shown) + "/" + std::to_string(Whole(quest)));
}

bool TutorialAllowsTheCards() {
  // Without a gate nothing holds the cards back, so a tap counts.
  const Game::ITutorialGate* tutorial = Game::TutorialGate();
  return !tutorial || tutorial->CanUseGameplayAction(Tutorial::TutorialTargetId::QuestCards);
}

}  // namespace

void QuestCardBase::OnActivated() { _face.claimButton.onClick.Add({this, &QuestCardBase::ClaimButtonClicked}); }

void QuestCardBase::OnDeactivated() {
  _face.claimButton.onClick.RemoveAllOf(this);
  // The beat loops forever, so it is ended here rather than left running on an inactive card.
  StopHeartbeatAnimation();
}

// The tweens' callbacks use this card and must not run once it is gone.
void QuestCardBase::OnDestroyed() { Tweens::Kill(this); }

void QuestCardBase::Init(const QuestData& data, Delegate<QuestCardBase*> claimCallback) {
  _originalScale = _face.claimButton.GetNode().Scale();
  // Filling the card again would add a second row of prizes and start its moves anew, so a
  // repeated call stops here.
  if (_isInitialized) return;
  // A quest without a control value puts its target into the text: a target of 5 gives "5".
  const std::string value = data.controlValue.empty() ? std::to_string(data.target) : data.controlValue;
  _face.titleText.SetTerm(data.description, {{"value", Game::PersianLetterReplacer::ReplaceArabicLetters(value)}});
  _face.claimCheckMark.SetActive(false);
  _questData = data;
  // Left to the kind of card: QuestCard hides the claim button, QuestInGameCard shows it disabled.
  // The switch below changes that for a quest that is further on.
  ShowOpenQuest();
  _onClaimCallback = std::move(claimCallback);
  _isClaimed = data.state == QuestState::Claimed;
  ShowProgressAt(0);
  FillRewards();
  _isInitialized = true;
  switch (data.state) {
    case QuestState::ReadyToClaim:
      ShowProgressAt(1);
      UpdateToCompleteState();
      break;
    case QuestState::Claimed:
      ShowProgressAt(1);
      UpdateToClaimState();
      break;
    case QuestState::Open: UpdateProgress(FractionOf(data), 0.5f); break;
  }
}

void QuestCardBase::FillRewards() {
  // Shards are shown once the mosaic is open.
  if (!_questData.rewards) return;
  for (const Shop::RewardDefinition& reward : Mosaic::MosaicShardRewardAdapter::FilterForDisplay(*_questData.rewards)) {
    if (!reward.Resource) continue;
    Shop::PrizeInfo& prize = Shop::BuildPrizeInfo(_face.prizeContainer);
    prize.SetPrize(reward.Resource->Icon, reward.amount);
    // Narrow, so that three fit beside the claim button; the amount stands under the picture, so the height stays the
    // widget's own.
    prize.SetSize(kRewardSize);
  }
}

void QuestCardBase::ShowProgressAt(float fraction) {
  _face.progressBar.SetValueSilently(fraction);
  ShowCount(_face.questProgressText, _questData, fraction);
}

void QuestCardBase::Refresh(const QuestData& data) {
  // The state is not looked at here: the claim button comes from the bar reaching 1, after the
  // move.
  _questData = data;
  UpdateProgress(FractionOf(data), 0.5f);
}

void QuestCardBase::UpdateProgress(float progress, float delay) {
  // A move still running would go on writing to the same bar; the card's motion settings decide
  // whether it is cut off.
  if (_barMotion.replacesRunning && _bar.IsActive()) _bar.Kill();
  MoveBar(progress, delay, _barMotion.pulses, {this, [this, progress] {
                                                 // Tested on arrival, so the claim does not pop in
                                                 // beside a half-filled bar. Progress beyond the
                                                 // target passes too: 6 of 5 is 1.2.
                                                 if (progress >= 1) UpdateToCompleteState();
                                               }});
}

void QuestCardBase::MoveBar(float progress, float delay, bool pulse, Callback atEnd) {
  Ui::ExtendedSlider& bar = _face.progressBar;
  Tween fill = Tweens::Between(this, bar.Value(), progress, 1.0f, [this](float value) {
                 ShowProgressAt(value);
               }).SetEase(Ease::OutQuad);
  _bar = Tweens::Sequence(this).AppendInterval(delay).Append(fill);
  if (pulse) {
    // The settling is appended after the fill, so a pulsing move reaches its end callback 0.2
    // seconds later than a plain one.
    _bar.Join(Tweens::Scale(bar.GetNode()).To(Vec2(kBarPulse), 0.2f))
        .Append(Tweens::Scale(bar.GetNode()).To(Vec2(1), 0.2f));
  }
  _bar.OnComplete({this, [this, progress, atEnd] {
                     ShowTrueCount(progress);
                     if (atEnd) atEnd();
                   }});
}

// The count read from the moving bar can land one short of the progress (53 of 100 reads 52 through a float), so the
// end of a move shows the whole number that the bar stands for.
void QuestCardBase::ShowTrueCount(float fraction) {
  const int whole = Whole(_questData);
  // Rounds to the nearest unit and stays within the target: 0.53 of 100 gives 53, and 1.2 of 5
  // gives 5.
  const int count = std::clamp(static_cast<int>(std::lround(static_cast<float>(whole) * fraction)), 0, whole);
  _face.questProgressText.SetText(std::to_string(count) + "/" + std::to_string(whole));
}

// The claim pops in from nothing and starts to beat.
void QuestCardBase::UpdateToCompleteState() {
  Node& claim = _face.claimButton.GetNode();
  claim.SetActive(true);
  _face.claimButton.SetInteractable(true);
  claim.SetScale(0);
  // The beat waits for the pop to end, since both drive the button's scale.
  _pop = Tweens::Scale(claim)
             .To(_originalScale, 0.2f)
             .SetEase(Ease::OutBack)
             .SetOwner(this)
             .OnComplete({this, &QuestCardBase::StartHeartbeatAnimation});
}

// The check mark swells to one and a half and lands.
void QuestCardBase::UpdateToClaimState() {
  _isClaimed = true;
  _face.claimButton.GetNode().SetActive(false);
  Node& check = _face.claimCheckMark;
  check.SetActive(true);
  check.SetScale(1);
  _stamp = Tweens::Sequence(this)
               .Append(Tweens::Scale(check).To(Vec2(1.5f), 0.2f).SetEase(Ease::OutCubic))
               .Append(Tweens::Scale(check).To(Vec2(1), 0.1f).SetEase(Ease::OutCubic));
}

void QuestCardBase::KillStateMoves() {
  for (Tween* move : {&_bar, &_pop, &_stamp}) {
    if (move->IsActive()) move->Kill();
  }
  // A pulse or stamp cut off midway leaves its node swollen, so both scales are put back. The
  // claim button's scale is StopHeartbeatAnimation's to restore.
  _face.progressBar.GetNode().SetScale(1);
  _face.claimCheckMark.SetScale(1);
}

void QuestCardBase::ClaimButtonClicked() {
  if (_isClaimed) return;
  // Set before the event, so that a further tap arriving while it is handled is dropped; a refusal
  // takes it back below.
  _isClaimed = true;
  onTryClaimQuestReward->Raise(_questData.questId);
  // The manager answers at once. A card left up past midnight claims a quest that the new day's have replaced: it is
  // refused, and the card offers nothing more rather than a check mark for what was never paid.
  if (!IsClaimedInTheList()) {
    _isClaimed = false;
    StopHeartbeatAnimation();
    _face.claimButton.GetNode().SetActive(false);
    return;
  }
  // The card is still used after this call, so the callback must leave it alive.
  if (_onClaimCallback) _onClaimCallback(this);
  UpdateToClaimState();
  StopHeartbeatAnimation();
}

bool QuestCardBase::IsClaimedInTheList() const {
  const std::vector<QuestData>& quests = currentQuestsVariable->Value().quests;
  const auto quest = std::ranges::find(quests, _questData.questId, &QuestData::questId);
  // A quest that is no longer in the list counts as not claimed, just like one in another state.
  return quest != quests.end() && quest->state == QuestState::Claimed;
}

// Beats without end: up in 0.3 of a beat, down in 0.7, then still for 0.3 of the cycle.
void QuestCardBase::IdleAnimation() {
  if (_heartbeat.IsActive()) _heartbeat.Kill();
  const int beats = std::max(1, heartbeatFrequency);
  // With a duration of 2 and two beats, a beat takes 0.5 seconds: 0.15 up and 0.35 down. The rest
  // adds 0.6, so a loop lasts 1.6 seconds.
  const float beat = heartbeatDuration / (2.0f * static_cast<float>(beats));
  Node& claim = _face.claimButton.GetNode();
  Tween sequence = Tweens::Sequence(this);
  for (int i = 0; i < beats; ++i) {
    sequence.Append(Tweens::Scale(claim).To(_originalScale * scaleMultiplier, 0.3f * beat).SetEase(Ease::OutQuad));
    sequence.Append(Tweens::Scale(claim).To(_originalScale, 0.7f * beat).SetEase(Ease::InQuad));
  }
  _heartbeat = sequence.AppendInterval(0.3f * heartbeatDuration).SetLoops(Tween::kForever);
}

void QuestCardBase::StartHeartbeatAnimation() {
  StopHeartbeatAnimation();
  enableHeartbeat = true;
  IdleAnimation();
}

void QuestCardBase::StopHeartbeatAnimation() {
  // Before Init the original scale has not been read, so there is nothing to restore; deactivation
  // can come that early.
  if (!_isInitialized) return;
  if (_heartbeat.IsActive()) _heartbeat.Kill();
  _heartbeat = {};
  _face.claimButton.GetNode().SetScale(_originalScale);
}

void QuestCardBase::MoveToInScreen(float delay, Delegate<QuestCardBase*> onComplete) {
  Node& container = _face.cardContainer;
  // Placed off screen at once, so that the card waits out its delay unseen.
  container.SetPosition({kOffScreenX, container.Position().y});
  Tweens::PositionX(container)
      .To(0, 1.0f)
      .SetDelay(delay)
      .SetEase(Ease::OutBack)
      .SetOwner(this)
      .OnComplete({this, [this, onComplete] {
                     if (onComplete) onComplete(this);
                   }});
}

void QuestCardBase::MoveToOutOfScreen(float delay, Delegate<QuestCardBase*> onComplete) {
  Tweens::PositionX(_face.cardContainer)
      .To(-kOffScreenX, 1.0f)
      .SetDelay(delay)
      .SetEase(Ease::OutBack)
      .SetOwner(this)
      .OnComplete({this, [this, onComplete] {
                     // The callback comes before the destruction, so it still receives a live
                     // card.
                     if (onComplete) onComplete(this);
                     GetNode().Destroy();
                   }});
}

void QuestCard::OnActivated() {
  QuestCardBase::OnActivated();
  if (_actions.refreshButton) _actions.refreshButton->onClick.Add({this, &QuestCard::RefreshButtonClicked});
  if (_actions.actionButton) _actions.actionButton->onClick.Add({this, &QuestCard::QuickActionButtonClicked});
}

void QuestCard::OnDeactivated() {
  QuestCardBase::OnDeactivated();
  if (_actions.refreshButton) _actions.refreshButton->onClick.RemoveAllOf(this);
  if (_actions.actionButton) _actions.actionButton->onClick.RemoveAllOf(this);
}

void QuestCard::ShowOpenQuest() {
  _face.claimButton.GetNode().SetActive(false);
  ShowActions(true);
}

void QuestCard::ShowActions(bool open) {
  if (_actions.refreshButton) _actions.refreshButton->GetNode().SetActive(open);
  if (_actions.actionButton) _actions.actionButton->GetNode().SetActive(open);
}

bool QuestCard::RepresentsSelection(const QuestData& data) const {
  // The same id on another day, or with another control value or target, is a different pick.
  // Progress and state are left out, because they change while the pick stays the same.
  return IsInitialized() && _questData.questId == data.questId && _questData.assignedDate == data.assignedDate &&
         _questData.controlValue == data.controlValue && _questData.target == data.target;
}

void QuestCard::Refresh(const QuestData& data) {
  // The animated path would fill the bar and then pop the claim button in again, so a claimed
  // quest is set without moves.
  if (data.state == QuestState::Claimed) return RefreshInstant(data);
  QuestCardBase::Refresh(data);
}

void QuestCard::RefreshInstant(const QuestData& data) {
  _questData = data;
  _isClaimed = data.state == QuestState::Claimed;
  // Running moves end first; otherwise their next step would overwrite what is set below.
  KillStateMoves();
  StopHeartbeatAnimation();
  // Past the open state the bar is full whatever the progress says: a ready quest at 3 of 5 shows
  // 5/5. An open one at 7 of 5 is held to 5.
  const int shown = data.state == QuestState::Open ? std::clamp(data.progress, 0, Whole(data)) : Whole(data);
  _face.progressBar.SetValueSilently(static_cast<float>(shown) / static_cast<float>(Whole(data)));
  ShowTrueCount(_face.progressBar.Value());
  _face.claimButton.GetNode().SetActive(data.state == QuestState::ReadyToClaim);
  _face.claimCheckMark.SetActive(_isClaimed);
  ShowActions(data.state == QuestState::Open);
  // No pop here: the scale was restored above, so the beat can start from full size.
  if (data.state == QuestState::ReadyToClaim) StartHeartbeatAnimation();
}

// A completion in one go, which the tab does not use: the bar fills with its pulse, then the claim pops in.
void QuestCard::MakeCompleteState(Callback onComplete) {
  ShowActions(false);
  KillStateMoves();
  MoveBar(1, 0, true, {this, [this, onComplete] {
                         // Names the base step, since the action buttons are hidden already.
                         QuestCardBase::UpdateToCompleteState();
                         if (onComplete) onComplete();
                       }});
}

void QuestCard::UpdateToCompleteState() {
  ShowActions(false);
  QuestCardBase::UpdateToCompleteState();
}

void QuestCard::UpdateToClaimState() {
  ShowActions(false);
  QuestCardBase::UpdateToClaimState();
}

// The menu starts the quest's mode: a Journey or Marathon level, or the daily challenge's calendar.
void QuestCard::QuickActionButtonClicked() {
  if (!TutorialAllowsTheCards()) return;
  // Reported before the mode is called, while the card is sure to be still there.
  SendQuestQuickActionDesignEvent();
  Game::onGameModeCalled->Raise(EnumName(_questData.quickActionGameMode));
}

void QuestCard::SendQuestQuickActionDesignEvent() const {
  CustomFields fields{{"questId", _questData.questId},
                      {"tierIndex", _questData.tierIndex},
                      {"gameMode", EnumName(_questData.quickActionGameMode)}};
  const CustomFields::Field stamp = TimestampField();
  fields.Set(stamp.name, stamp.value);
  sendAnalyticsDesignGameEvent->Raise(
      {.costumFIelds = std::move(fields),
       .steps = {AnalyticsDesignEventPrefix::UserInteraction, "QuestQuickAction", _questData.questId}});
}

void QuestCard::RefreshButtonClicked() {
  if (!TutorialAllowsTheCards()) return;
  if (onRefreshClicked) onRefreshClicked();
}

void QuestInGameCard::ShowOpenQuest() {
  // In view but dead to taps while the quest is open; UpdateToCompleteState makes it interactable.
  _face.claimButton.GetNode().SetActive(true);
  _face.claimButton.SetInteractable(false);
}

}  // namespace Brackenhold::Meta::Daily
