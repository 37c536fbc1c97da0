#include "meta/daily/quests/views/quest_in_game_view.h"

#include <algorithm>
#include <cmath>

#include "backend/data/config/economy_config.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "game/language/persian_letter_replacer.h"
#include "meta/daily/quests/quest_panel_data.h"
#include "meta/mosaic/model/mosaic_shard_reward_adapter.h"
#include "meta/shop/widgets/prize_info.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Meta::Daily {

namespace {

constexpr float kRewardSize = 110;
constexpr float kOffScreenX = 2000;

std::string ProgressText(int shown, int target) { return std::to_string(shown) + "/" + std::to_string(target); }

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
  if (!_wiring.questProgressText) return;
  const int target = std::max(_questData.target, 1);
  const int shown = static_cast<int>(std::floor(static_cast<float>(target) * value));
  _wiring.questProgressText->SetText(ProgressText(shown, target));
}

// Unlike the tab's card, an earlier move is left to run: the newest one ends last and wins.
void QuestInGameCard::UpdateProgress(float progress, float delay) {
  Ui::ExtendedSlider& bar = _wiring.progressBar;
  Tweens::Sequence(this)
      .AppendInterval(delay)
      .Append(Tweens::Between(this, bar.Value(), progress, 1.0f,
                              [this](float value) {
                                ShowCount(value);
                                _wiring.progressBar.SetValueSilently(value);
                              })
                  .SetEase(Ease::OutQuad))
      .OnComplete({this, [this, progress] {
                     if (progress >= 1) UpdateToCompleteState();
                   }});
}

void QuestInGameCard::UpdateToCompleteState() {
  Node& claim = _wiring.claimButton.GetNode();
  claim.SetActive(true);
  _wiring.claimButton.SetInteractable(true);
  claim.SetScale(0);
  Tweens::Scale(claim).To(_originalScale, 0.2f).SetEase(Ease::OutBack).SetOwner(this);
  StartHeartbeatAnimation();
}

void QuestInGameCard::UpdateToClaimState() {
  _wiring.claimButton.GetNode().SetActive(false);
  Node& check = _wiring.claimCheckMark;
  check.SetActive(true);
  check.SetScale(1);
  Tweens::Sequence(this)
      .Append(Tweens::Scale(check).To(Vec2(1.5f), 0.2f).SetEase(Ease::OutCubic))
      .Append(Tweens::Scale(check).To(Vec2(1), 0.1f).SetEase(Ease::OutCubic));
}

void QuestInGameCard::ClaimButtonClicked() {
  if (_isClaimed) return;
  _isClaimed = true;
  onTryClaimQuestReward->Raise(_questData.questId);
  if (_onClaimCallback) _onClaimCallback(this);
  UpdateToClaimState();
  StopHeartbeatAnimation();
}

// Two quick beats and a rest, bound to the card: up in 0.3 of a beat, down in 0.7, a pause of 0.3 of the whole.
void QuestInGameCard::IdleAnimation() {
  const int beats = std::max(1, heartbeatFrequency);
  const float beat = heartbeatDuration / (2.0f * static_cast<float>(beats));
  Node& claim = _wiring.claimButton.GetNode();
  Tween sequence = Tweens::Sequence(this);
  for (int i = 0; i < beats; ++i) {
    sequence.Append(Tweens::Scale(claim).To(_originalScale * scaleMultiplier, 0.3f * beat).SetEase(Ease::OutQuad));
    sequence.Append(Tweens::Scale(claim).To(_originalScale, 0.7f * beat).SetEase(Ease::InQuad));
  }
  sequence.AppendInterval(0.3f * heartbeatDuration);
  _heartbeat = sequence.SetLoops(Tween::kForever);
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
  Node& container = _wiring.cardContainer;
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

void QuestInGameCard::MoveToOutOfScreen(float delay, Delegate<QuestInGameCard*> onComplete) {
  Tweens::PositionX(_wiring.cardContainer)
      .To(-kOffScreenX, 1.0f)
      .SetDelay(delay)
      .SetEase(Ease::OutBack)
      .SetOwner(this)
      .OnComplete({this, [this, onComplete] {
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
