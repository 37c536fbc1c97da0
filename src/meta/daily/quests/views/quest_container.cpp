#include "meta/daily/quests/views/quest_container.h"

#include <algorithm>

#include "backend/data/config/economy_config.h"
#include "engine/core/enum_names.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scenes.h"
#include "foundation/analytics/analytics_events.h"
#include "foundation/events/game_event_listener.h"
#include "game/language/persian_letter_replacer.h"
#include "game/menu/menu_events.h"
#include "meta/daily/quests/quest_panel_data.h"
#include "meta/daily/quests/quest_progress_logic.h"
#include "meta/mosaic/model/mosaic_shard_reward_adapter.h"
#include "meta/tutorial/hooks/tutorial_target.h"
#include "ui/framework/panel_signals.h"
#include "ui/framework/vexa_panel_manager.h"

namespace Brackenhold::Meta::Daily {

namespace {

constexpr float kRewardSize = 110;

std::string ProgressText(int shown, int target) { return std::to_string(shown) + "/" + std::to_string(target); }

}  // namespace

void QuestCard::OnActivated() {
  _wiring.claimButton.onClick.Add({this, &QuestCard::ClaimButtonClicked});
  if (_wiring.refreshButton) _wiring.refreshButton->onClick.Add({this, &QuestCard::RefreshButtonClicked});
  if (_wiring.actionButton) _wiring.actionButton->onClick.Add({this, &QuestCard::QuickActionButtonClicked});
}

void QuestCard::OnDeactivated() {
  _wiring.claimButton.onClick.RemoveAllOf(this);
  if (_wiring.refreshButton) _wiring.refreshButton->onClick.RemoveAllOf(this);
  if (_wiring.actionButton) _wiring.actionButton->onClick.RemoveAllOf(this);
}

void QuestCard::Init(const QuestData& data) {
  if (_isInitialized) return;
  const std::string value = data.controlValue.empty() ? std::to_string(data.target) : data.controlValue;
  _wiring.titleText.SetTerm(data.description, {{"value", Game::PersianLetterReplacer::ReplaceArabicLetters(value)}});
  _questData = data;
  FillRewards();
  _isInitialized = true;
  RefreshInstant(data);
}

void QuestCard::FillRewards() {
  // Shards are shown once the mosaic is open.
  if (!_questData.rewards) return;
  for (const Shop::RewardDefinition& reward : Mosaic::MosaicShardRewardAdapter::FilterForDisplay(*_questData.rewards)) {
    if (!reward.Resource) continue;
    Shop::PrizeInfo& prize = Shop::BuildPrizeInfo(_wiring.prizeContainer);
    prize.SetPrize(reward.Resource->Icon, reward.amount);
    // Narrow, so that three fit beside the claim button; the amount stands under the picture, so the height stays the
    // widget's own.
    prize.SetSize(kRewardSize);
  }
}

bool QuestCard::RepresentsSelection(const QuestData& data) const {
  return _isInitialized && _questData.questId == data.questId && _questData.assignedDate == data.assignedDate &&
         _questData.controlValue == data.controlValue && _questData.target == data.target;
}

void QuestCard::RefreshInstant(const QuestData& data) {
  _questData = data;
  _isClaimed = data.state == QuestState::Claimed;
  // A target of 0 reads as 1, so that the bar never divides by it.
  const int target = std::max(data.target, 1);
  const int shown = data.state == QuestState::Open ? std::clamp(data.progress, 0, target) : target;
  _wiring.progressBar.SetValueSilently(static_cast<float>(shown) / static_cast<float>(target));
  _wiring.questProgressText.SetText(ProgressText(shown, target));
  _wiring.claimButton.GetNode().SetActive(data.state == QuestState::ReadyToClaim);
  _wiring.claimCheckMark.SetActive(_isClaimed);
  if (_wiring.refreshButton) _wiring.refreshButton->GetNode().SetActive(data.state == QuestState::Open);
  if (_wiring.actionButton) _wiring.actionButton->GetNode().SetActive(data.state == QuestState::Open);
}

// The menu starts the quest's mode: a Journey or Marathon level, or the daily challenge's calendar.
void QuestCard::QuickActionButtonClicked() {
  const Game::ITutorialGate* tutorial = Game::TutorialGate();
  if (tutorial && !tutorial->CanUseGameplayAction(Tutorial::TutorialTargetId::QuestCards)) return;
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
  const Game::ITutorialGate* tutorial = Game::TutorialGate();
  if (tutorial && !tutorial->CanUseGameplayAction(Tutorial::TutorialTargetId::QuestCards)) return;
  if (onRefreshClicked) onRefreshClicked();
}

void QuestCard::ClaimButtonClicked() {
  if (_isClaimed) return;
  _isClaimed = true;
  onTryClaimQuestReward->Raise(_questData.questId);
  // The manager answers at once; show what it wrote, or the claimed state if the list is no longer there.
  for (const QuestData& quest : currentQuestsVariable->Value().quests) {
    if (quest.questId == _questData.questId) return RefreshInstant(quest);
  }
  _questData.state = QuestState::Claimed;
  RefreshInstant(_questData);
}

void QuestOverViewContainer::SetCycleProgressInstant(int questCompleted, int currentStreak) {
  constexpr int kTotalQuests = kTotalDays * kQuestsPerDay;
  _wiring.progressBar.SetValueSilently(QuestProgressLogic::GetNormalizedCycleProgress(questCompleted, kTotalQuests));
  _wiring.streakNumber.SetParameter("value", currentStreak);
  const int done = QuestProgressLogic::GetCompletedUnitsInCycle(questCompleted / kQuestsPerDay, kTotalDays);
  for (int day = 0; day < kTotalDays; ++day) {
    DayIndicator* indicator = _wiring.dayIndicators[static_cast<std::size_t>(day)];
    if (!indicator) continue;
    if (day < done)
      indicator->SetClaimed();
    else if (day == done)
      indicator->SetUnclaimed();
    else
      indicator->SetLocked();
  }
}

void QuestOverViewContainer::ShowPrizeInfo() {
  const Game::ITutorialGate* tutorial = Game::TutorialGate();
  if (tutorial && !tutorial->CanUseGameplayAction(Tutorial::TutorialTargetId::QuestDailyStreak)) return;
  Ui::PanelSignals::ShowPanel->Dispatch(
      {Ui::LurbinPanelIds::QUESTPRIZEINFOVIEW,
       QuestPrizeViewData{.milestoneRewards = currentQuestsVariable->Value().milestoneRewards},
       Ui::PanelShowMode::Stack});
}

void QuestContainer::OnCreated() {
  PageView::OnCreated();
  Listen(this, *onQuestListChanged, &QuestContainer::ListenToQuestListChange);
  Listen(this, *onQuestCompleted, &QuestContainer::ListenToQuestCompleted);
}

void QuestContainer::OnStarted() {
  if (!_hasInitialized) Initialize();
}

void QuestContainer::NotifyPageEnter() {
  PageView::NotifyPageEnter();
  _isPageActive = true;
  RefreshCurrentQuests();
  if (!_questTutorialRoutine) _questTutorialRoutine = StartRoutine(TryPlayQuestTutorial());
}

void QuestContainer::NotifyPageExit() {
  PageView::NotifyPageExit();
  _isPageActive = false;
}

void QuestContainer::OnDeactivated() {
  _isPageActive = false;
  StopRoutine(_questTutorialRoutine);
  _questTutorialRoutine = {};
}

void QuestContainer::RegisterTutorialTargets() {
  for (QuestCard* card : _questCards) {
    Tutorial::TutorialScenarioTargetHelper::AddTarget(&card->GetNode(), Tutorial::TutorialTargetId::QuestCards);
  }
  Tutorial::TutorialScenarioTargetHelper::AddTarget(&_wiring.overView.GetNode(),
                                                    Tutorial::TutorialTargetId::QuestDailyStreak);
}

Routine QuestContainer::TryPlayQuestTutorial() {
  using Tutorial::TutorialId;
  co_await NextFrame();
  Game::ITutorialGate* tutorial = Game::TutorialGate();
  if (!tutorial) co_return;
  while (tutorial->IsTutorialPlaying()) co_await NextFrame();
  if (!_isPageActive || tutorial->IsTutorialDone(TutorialId::QuestView)) co_return;
  const auto* panels = Scenes::Find<Ui::VexaPanelManager>();
  for (int clearFrames = 0; _isPageActive && clearFrames < 2; co_await NextFrame()) {
    const bool clear = !tutorial->IsTutorialPlaying() && panels && !panels->HasActivePanelOrPopup();
    clearFrames = clear ? clearFrames + 1 : 0;
  }
  if (!_isPageActive) co_return;
  RegisterTutorialTargets();
  if (_questCards.empty()) {
    Log::Warning("Quest tutorial could not start because its targets are not ready.");
    co_return;
  }
  tutorial->TryPlay(TutorialId::QuestView);
}

void QuestContainer::Initialize() {
  InitOverView();
  for (QuestCard* card : _questCards) card->GetNode().Destroy();
  _questCards.clear();
  for (const QuestData& quest : currentQuestsVariable->Value().quests) {
    const bool epic = quest.tierIndex == kEpicTier;
    QuestCard& card =
        epic ? BuildQuestCardEpic(_wiring.questContainerBlock) : BuildQuestCard(_wiring.questContainerBlock);
    if (epic) card.onRefreshClicked = {this, &QuestContainer::OpenRefreshConfirm};
    card.Init(quest);
    _questCards.push_back(&card);
  }
  _hasInitialized = true;
}

bool QuestContainer::CardsRepresent(const std::vector<QuestData>& quests) const {
  if (!_hasInitialized || _questCards.size() != quests.size()) return false;
  for (std::size_t i = 0; i < quests.size(); ++i) {
    if (!_questCards[i]->RepresentsSelection(quests[i])) return false;
  }
  return true;
}

void QuestContainer::RefreshCurrentQuests() {
  const std::vector<QuestData>& quests = currentQuestsVariable->Value().quests;
  if (!CardsRepresent(quests)) return Initialize();
  InitOverView();
  for (std::size_t i = 0; i < quests.size(); ++i) _questCards[i]->RefreshInstant(quests[i]);
}

void QuestContainer::OpenRefreshConfirm() {
  Log::Info("Open Refresh Confirm");
  Ui::PanelSignals::ShowPanel->Dispatch(
      {Ui::LurbinPanelIds::QUESTREFRESHVIEW,
       QuestRefreshViewData{.referesh = {this, &QuestContainer::RefreshCurrentDayQuest},
                            .cost = Pelm::Config::EconomyPrefs::CurrentInstance().RefreshQuestsPrice},
       Ui::PanelShowMode::Stack});
}

void QuestContainer::RefreshCurrentDayQuest() {
  Ui::PanelSignals::HidePanel->Dispatch({Ui::LurbinPanelIds::QUESTREFRESHVIEW, Ui::PanelHideMode::Stack});
  onResetQuestInTier->Raise(kEpicTier);
  Initialize();
}

void QuestContainer::InitOverView() {
  if (currentQuestsVariable->Value().quests.empty()) return;
  const DailyQuestStreakData& streak = streakVariable->Value();
  _wiring.overView.SetCycleProgressInstant(streak.claimedQuestsCount, streak.currentStreak);
}

void QuestDeckButton::OnCreated() {
  DeckButton::OnCreated();
  Listen(this, questInfoVariable->onValueSet, &QuestDeckButton::OnInfo);
  OnInfo(questInfoVariable->Value());
}

void QuestDeckButton::OnInfo(const QuestInfo& info) {
  _badge.SetActive(info.completedCount > 0);
  _badgeCount.SetNumber(info.completedCount);
}

}  // namespace Brackenhold::Meta::Daily
