#include "meta/daily/quests/views/quest_in_game_view.h"

#include <algorithm>
#include <cmath>

#include "backend/data/config/economy_config.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "game/language/persian_letter_replacer.h"
#include "meta/daily/quests/quest_panel_data.h"
#include "meta/daily/quests/views/quest_card_motion.h"
#include "meta/mosaic/model/mosaic_shard_reward_adapter.h"
#include "meta/shop/widgets/prize_info.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Meta::Daily {

namespace {

constexpr float kRewardSize = 110;

// A target of 0 reads as 1, so that no fraction divides by it.
float FractionOf(const QuestData& quest) {
  return static_cast<float>(quest.progress) / static_cast<float>(std::max(quest.target, 1));
}

const QuestData* FindQuest(const std::string& id) {
  for (const QuestData& quest : currentQuestsVariable->Value().quests) {
    if (quest.questId == id) return &quest;
  }
  return nullptr;
}

}  // namespace

void QuestInGameCard::OnActivated() { _wiring.claimButton.onClick.Add({this, &QuestInGameCard::ClaimButtonClicked}); }

void QuestInGameCard::OnDeactivated() { _wiring.claimButton.onClick.RemoveAllOf(this); }

void QuestInGameCard::OnDestroyed() { Tweens::Kill(this); }

void QuestInGameCard::Init(const QuestData& data, Delegate<QuestInGameCard*> claimCallback) {
  _originalScale = _wiring.claimButton.GetNode().Scale();
  if (IsInitialized) return;
  const std::string value = data.controlValue.empty() ? std::to_string(data.target) : data.controlValue;
  _wiring.titleText.SetTerm(data.description, {{"value", Game::PersianLetterReplacer::ReplaceArabicLetters(value)}});
  _wiring.claimButton.GetNode().SetActive(true);
  _wiring.claimButton.SetInteractable(false);
  _wiring.claimCheckMark.SetActive(false);
  _onClaimCallback = std::move(claimCallback);
  _questData = data;
  _wiring.progressBar.SetValueSilently(0);
  ShowCount(0);
  FillRewards();
  IsInitialized = true;
  switch (data.state) {
    case QuestState::ReadyToClaim:
      _wiring.progressBar.SetValueSilently(1);
      ShowCount(1);
      UpdateToCompleteState();
      break;
    case QuestState::Claimed:
      _isClaimed = true;
      _wiring.progressBar.SetValueSilently(1);
      ShowCount(1);
      UpdateToClaimState();
      break;
    case QuestState::Open: UpdateProgress(FractionOf(data), 0.5f); break;
  }
}

void QuestInGameCard::FillRewards() {
  // Shards are shown once the mosaic is open.
  if (!_questData.rewards) return;
  for (const Shop::RewardDefinition& reward : Mosaic::MosaicShardRewardAdapter::FilterForDisplay(*_questData.rewards)) {
    if (!reward.Resource) continue;
    Shop::PrizeInfo& prize = Shop::BuildPrizeInfo(_wiring.prizeContainer);
    prize.SetPrize(reward.Resource->Icon, reward.amount);
    prize.SetSize(kRewardSize);
  }
}

void QuestInGameCard::Refresh(const QuestData& data) {
  _questData = data;
  UpdateProgress(FractionOf(data), 0.5f);
}

void QuestInGameCard::ShowCount(float value) {
  QuestCardMotion::ShowCount(_wiring.questProgressText, _questData.target, value);
}

// Unlike the tab's card, an earlier move is left to run, and the bar does not swell.
void QuestInGameCard::UpdateProgress(float progress, float delay) {
  QuestCardMotion::FillBar(this, _wiring.progressBar, _wiring.questProgressText, _questData.target, progress, delay,
                           false, {this, [this, progress] {
                                     if (progress >= 1) UpdateToCompleteState();
                                   }});
}

void QuestInGameCard::UpdateToCompleteState() {
  _wiring.claimButton.GetNode().SetActive(true);
  _wiring.claimButton.SetInteractable(true);
  QuestCardMotion::PopIn(this, _wiring.claimButton.GetNode(), _originalScale);
  StartHeartbeatAnimation();
}

void QuestInGameCard::UpdateToClaimState() {
  _wiring.claimButton.GetNode().SetActive(false);
  _wiring.claimCheckMark.SetActive(true);
  QuestCardMotion::Stamp(this, _wiring.claimCheckMark);
}

void QuestInGameCard::ClaimButtonClicked() {
  if (_isClaimed) return;
  _isClaimed = true;
  onTryClaimQuestReward->Raise(_questData.questId);
  if (_onClaimCallback) _onClaimCallback(this);
  UpdateToClaimState();
  StopHeartbeatAnimation();
}

void QuestInGameCard::IdleAnimation() {
  _heartbeat = QuestCardMotion::Beat(
      this, _wiring.claimButton.GetNode(), _originalScale,
      {.duration = heartbeatDuration, .scaleMultiplier = scaleMultiplier, .frequency = heartbeatFrequency});
}

void QuestInGameCard::StartHeartbeatAnimation() {
  StopHeartbeatAnimation();
  enableHeartbeat = true;
  IdleAnimation();
}

void QuestInGameCard::StopHeartbeatAnimation() {
  if (_heartbeat.IsActive()) _heartbeat.Kill();
  _heartbeat = {};
  _wiring.claimButton.GetNode().SetScale(_originalScale);
}

void QuestInGameCard::MoveToInScreen(float delay, Delegate<QuestInGameCard*> onComplete) {
  QuestCardMotion::FlyIn(this, _wiring.cardContainer, delay, {this, [this, onComplete] {
                                                                if (onComplete) onComplete(this);
                                                              }});
}

void QuestInGameCard::MoveToOutOfScreen(float delay, Delegate<QuestInGameCard*> onComplete) {
  QuestCardMotion::FlyOut(this, _wiring.cardContainer, delay, {this, [this, onComplete] {
                                                                 if (onComplete) onComplete(this);
                                                                 GetNode().Destroy();
                                                               }});
}

QuestInGameView::QuestInGameView(const Wiring& wiring)
    : VexaPanel(Ui::LurbinPanelIds::QUESTINGAMEVIEW, wiring.frame), _wiring(wiring) {}

void QuestInGameView::OnCreated() {
  VexaPanel::OnCreated();
  _onQuestProgress = &GetNode().Add<GameEventListenerOf<std::string, int>>(*onQuestProgress);
  _onQuestCompleted = &GetNode().Add<GameEventListenerOf<std::string>>(*onQuestCompleted);
}

void QuestInGameView::OnPanelShow(const Ui::PanelData& /*data*/) {
  Initialize();
  _onQuestProgress->response.Add({this, &QuestInGameView::UpdateQuestProgress});
  _onQuestCompleted->response.Add({this, &QuestInGameView::MakeQuestComplete});
}

void QuestInGameView::OnPanelHide() {
  _onQuestProgress->response.RemoveAllOf(this);
  _onQuestCompleted->response.RemoveAllOf(this);
}

// The cards stand in place at once; only a swapped quest flies in.
void QuestInGameView::Initialize() {
  const std::vector<QuestData>& quests = currentQuestsVariable->Value().quests;
  for (std::size_t i = 0; i < quests.size(); ++i) {
    AddQuestCard(static_cast<int>(i), quests[i]).Init(quests[i], {});
  }
}

QuestInGameCard& QuestInGameView::AddQuestCard(int /*index*/, const QuestData& data) {
  QuestInGameCard& card = BuildQuestInGameCard(_wiring.questCardsContainer, data.tierIndex == kEpicTier);
  questCards.push_back(&card);
  return card;
}

void QuestInGameView::UpdateQuestProgress(const std::string& id, int /*previousProgress*/) { ShowProgressOf(id); }

void QuestInGameView::MakeQuestComplete(const std::string& id) { ShowProgressOf(id); }

void QuestInGameView::ShowProgressOf(const std::string& id) {
  const auto card = std::ranges::find_if(questCards, [&id](const QuestInGameCard* c) { return c->IsIdMatched(id); });
  if (card == questCards.end()) return;
  const QuestData* quest = FindQuest(id);
  if (!quest) return;
  (*card)->UpdateProgress(FractionOf(*quest), 0);
}

void QuestInGameView::OpenRefreshConfirm() {
  Log::Info("Open Refresh Confirm");
  Ui::PanelSignals::ShowPanel->Dispatch(
      {Ui::LurbinPanelIds::QUESTREFRESHVIEW,
       QuestRefreshViewData{.referesh = {this, &QuestInGameView::RefreshCurrentDayQuest},
                            .cost = Pelm::Config::EconomyPrefs::CurrentInstance().RefreshQuestsPrice},
       Ui::PanelShowMode::Stack});
}

void QuestInGameView::RefreshCurrentDayQuest() {
  Ui::PanelSignals::HidePanel->Dispatch({Ui::LurbinPanelIds::QUESTREFRESHVIEW, Ui::PanelHideMode::Stack});
  onResetQuestInTier->Raise(kEpicTier);
  const std::vector<QuestData>& quests = currentQuestsVariable->Value().quests;
  const auto position = static_cast<std::size_t>(kEpicTier);
  if (quests.size() <= position || questCards.size() <= position) return;
  questCards[position]->MoveToOutOfScreen(0.2f);
  questCards.erase(questCards.begin() + static_cast<std::ptrdiff_t>(position));
  QuestInGameCard& card = AddQuestCard(kEpicTier, quests[position]);
  card.Init(quests[position], {});
  card.MoveToInScreen(0.4f);
}

}  // namespace Brackenhold::Meta::Daily
