/*
 * Keeps the quest page in step with two shared records, the live quest list and the streak data,
 * which it reads afresh on each update instead of keeping a copy. A change of the list rebuilds
 * the cards, while entering the page or completing a quest updates them in place as long as they
 * still match the list. A claim on a card comes back through the callback given at its Init and
 * moves the seven-day cycle, where a finished day sets off the flames and the streak count.
 * Entering the page also starts a routine that waits for a quiet screen before it plays the
 * lesson. The tab bar's badge follows its own count, apart from the page.
 */
#include "meta/daily/quests/views/quest_container.h"

#include <algorithm>

#include "engine/core/enum_names.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tweens.h"
#include "engine/ui/particle_emitter.h"
#include "foundation/analytics/analytics_events.h"
#include "foundation/events/game_event_listener.h"
#include "game/language/language_events.h"
#include "game/language/persian_letter_replacer.h"
#include "game/menu/menu_events.h"
#include "game/util/time_helper.h"
#include "meta/daily/quests/quest_panel_data.h"
#include "meta/daily/quests/quest_progress_logic.h"
#include "meta/daily/quests/views/quest_refresh_view.h"
#include "meta/mosaic/model/mosaic_shard_reward_adapter.h"
#include "meta/tutorial/hooks/tutorial_target.h"
#include "ui/framework/panel_signals.h"
#include "ui/framework/vexa_panel_manager.h"
#include "ui/kit/art.h"
#include "ui/kit/theme.h"

namespace Brackenhold::Meta::Daily {

namespace {}  // namespace

// The copy has to take the icon's sprite before the icon gets the new one, or both would show the
// same picture. It is a child of the icon's node and lets touches through. The caller owns its
// end: both animations destroy it when their sequence completes.
Node& DayIndicator::SwellOver(const Sprite& sprite) {
  Node& copy = _wiring.icon.GetNode().AddChild("Flash").Stretch();
  copy.Add<Picture>({.sprite = _wiring.icon.GetSprite(), .keepAspect = true, .blocksTouch = false});
  _wiring.icon.SetSprite(sprite);
  return copy;
}

void DayIndicator::ShowClaimAnimation() {
  Node& copy = SwellOver(_wiring.claimedSprite);
  // Swells for 0.3 s and shrinks for 0.1 s, so the lit flame beneath is uncovered after 0.4 s. The
  // capture refers to the node itself, not to the local name, so it still holds after this method
  // has returned.
  Tweens::Sequence(this)
      .Append(Tweens::Scale(copy).To(Vec2(1.2f), 0.3f).SetEase(Ease::OutQuint))
      .Append(Tweens::Scale(copy).To(Vec2(1), 0.1f).SetEase(Ease::InExpo))
      .OnComplete({this, [&copy] { copy.Destroy(); }});
}

void DayIndicator::ShowUnclaimedAnimation() {
  Node& copy = SwellOver(_wiring.unclaimedSprite);
  // The sparks start at the top of the swell, 0.3 s in, just before the copy shrinks back and
  // goes.
  Tweens::Sequence(this)
      .Append(Tweens::Scale(copy).To(Vec2(1.2f), 0.3f).SetEase(Ease::OutQuint))
      .AppendCallback({this, [this] { Burst(); }})
      .Append(Tweens::Scale(copy).To(Vec2(1), 0.1f).SetEase(Ease::InExpo))
      .OnComplete({this, [&copy] { copy.Destroy(); }});
}

void DayIndicator::Burst() {
  // The sparks hang on the icon's node and not on the copy, which is destroyed 0.1 s after they
  // start and would take them with it.
  Node& sparks = _wiring.icon.GetNode().AddChild("Sparks").Stretch();
  sparks
      .Add<ParticleEmitter>({.sprite = Ui::Kit::Art::kStar,
                             .colors = {Ui::Kit::Theme::kGold, Ui::Kit::Theme::kCream},
                             .burst = 14,
                             .lifetime = {0.5f, 0.9f},
                             .size = {14, 26},
                             .speed = {200, 420},
                             .fade = 0.4f})
      .Play();
  // The longest spark lives 0.9 s, so the node is empty well before it is removed at 2 s.
  Tweens::DelayedCall(this, 2.0f, {this, [&sparks] { sparks.Destroy(); }});
}

// The totals are stored before SetSubProgress runs, since it divides by them; `questsPerDay` must
// be above zero. Mind the order of the two counts: the streak comes first here, but the claimed
// quests come first in SetSubProgress and SetCycleProgressInstant.
void QuestOverViewContainer::Init(int currentStreak, int questCompleted, int totalDays, int questsPerDay,
                                  std::vector<Shop::RewardDefinition> milestoneRewardDefinitions, DateTime endTime,
                                  bool hasAnimation) {
  for (std::size_t i = 0; i < _wiring.dayIndicators.size(); ++i) {
    // A day without an indicator is a null entry, which every use of the array has to check for.
    if (_wiring.dayIndicators[i]) _wiring.dayIndicators[i]->SetIndex(static_cast<int>(i) + 1);
  }
  _totalDays = totalDays;
  _totalQuestsPerDay = questsPerDay;
  _milestoneRewards = std::move(milestoneRewardDefinitions);
  _endTimestamp = endTime;
  ShowTimer();
  CountDown();
  SetSubProgress(questCompleted, currentStreak, hasAnimation);
}

void QuestOverViewContainer::OnActivated() {
  _wiring.infoButton.onClick.Add({this, &QuestOverViewContainer::ShowPrizeInfo});
  CountDown();
}

// Past the end it stays as it was: the quest manager's day check replaces the list within seconds.
void QuestOverViewContainer::CountDown() {
  // Until the first quests come there is no end to count to.
  if (_endTimestamp.Ticks() == 0) return;
  // The comparison is in local time, as the end is stored, while the countdown is handed the end
  // in UTC ticks.
  _countdown.Start(*this, [this]() -> std::optional<std::int64_t> {
    if (_endTimestamp > DateTime::Now()) ShowTimer();
    return _endTimestamp.ToUtc().Ticks();
  });
}

void QuestOverViewContainer::ShowTimer() {
  // Held at zero so that a list whose end has passed never shows a negative time.
  const std::int64_t left = std::max<std::int64_t>(0, (_endTimestamp - DateTime::Now()).Ticks());
  _wiring.timerValue.SetText(Game::TimeHelper::FormatTimeWithLanguage(left, Game::CurrentLanguage()));
}

// With `done` at 2, days 0 and 1 show as claimed, day 2 as begun and 3 to 6 as locked. With `done`
// at 7 all show as claimed and none as begun.
void QuestOverViewContainer::ShowDays(int done) {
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

void QuestOverViewContainer::SetCycleProgressInstant(int questCompleted, int currentStreak) {
  // A fill still running would write its own value over this one on its next step.
  if (_animation.IsActive()) _animation.Kill();
  _wiring.progressBar.SetValueSilently(QuestProgressLogic::GetNormalizedCycleProgress(questCompleted, TotalQuests()));
  _wiring.streakNumber.SetParameter("value", currentStreak);
  // The division drops the quests of an unfinished day: 7 claimed at 3 a day count as 2 days.
  ShowDays(QuestProgressLogic::GetCompletedUnitsInCycle(questCompleted / _totalQuestsPerDay, _totalDays));
}

// A claim that finishes the day lights its flame, moves the bar on, starts the next day and counts the streak up.
void QuestOverViewContainer::SetSubProgress(int questCompleted, int currentStreak, bool hasAnimation) {
  if (!hasAnimation) return SetCycleProgressInstant(questCompleted, currentStreak);
  // Zero is ruled out first because 0 % 3 is also 0 and would pass for a finished day. With 3
  // quests a day, the 6th claim finishes a day and the 7th does not.
  const bool dayDone = questCompleted > 0 && questCompleted % _totalQuestsPerDay == 0;
  const int done = QuestProgressLogic::GetCompletedUnitsInCycle(questCompleted / _totalQuestsPerDay, _totalDays);
  // Gives null outside the seven days as well as for a missing indicator, so `done` at 7 simply
  // has no next day to light.
  const auto indicator = [this](int day) -> DayIndicator* {
    return day >= 0 && day < kTotalDays ? _wiring.dayIndicators[static_cast<std::size_t>(day)] : nullptr;
  };
  if (dayDone && done > 0 && indicator(done - 1)) indicator(done - 1)->ShowClaimAnimation();
  if (_animation.IsActive()) _animation.Kill();
  Ui::ExtendedSlider& bar = _wiring.progressBar;
  const float target = QuestProgressLogic::GetNormalizedCycleProgress(questCompleted, TotalQuests());
  // Starts from where the bar stands now, so a claim during an earlier fill carries on from there
  // without a jump. The days follow the moving value: at 0.5 of seven days, 3.5 rounds down to 3
  // claimed.
  Tween fill = Tweens::Between(this, bar.Value(), target, 1.0f, [this](float value) {
                 _wiring.progressBar.SetValueSilently(value);
                 ShowDays(static_cast<int>(std::floor(value * static_cast<float>(_totalDays))));
               }).SetEase(Ease::OutQuad);
  _animation = Tweens::Sequence(this).Append(fill);
  // A claim within the day only moves the bar. The streak number is written after the fill, and
  // only when the day is done.
  if (!dayDone) return;
  _animation
      .AppendCallback({this,
                       [done, indicator] {
                         if (indicator(done)) indicator(done)->ShowUnclaimedAnimation();
                       }})
      .AppendCallback({this, [this, currentStreak] { _wiring.streakNumber.SetParameter("value", currentStreak); }})
      .Append(Tweens::Scale(_wiring.streakNumber.GetNode())
                  .To(Vec2(1.2f), 0.2f)
                  .SetEase(Ease::OutQuad)
                  .SetLoops(2, Loop::Yoyo));
}

void QuestOverViewContainer::ShowPrizeInfo() {
  // Without a gate the panel opens freely; with one, a lesson can hold the button back.
  const Game::ITutorialGate* tutorial = Game::TutorialGate();
  if (tutorial && !tutorial->CanUseGameplayAction(Tutorial::TutorialTargetId::QuestDailyStreak)) return;
  Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::QUESTPRIZEINFOVIEW,
                                         QuestPrizeViewData{.milestoneRewards = _milestoneRewards},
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
  // A held handle keeps a second routine from starting beside the first.
  if (!_questTutorialRoutine) _questTutorialRoutine = StartRoutine(TryPlayQuestTutorial());
}

void QuestContainer::NotifyPageExit() {
  PageView::NotifyPageExit();
  // The lesson's routine is not stopped here; it reads this flag after its waits and ends by
  // itself.
  _isPageActive = false;
}

void QuestContainer::OnDeactivated() {
  _isPageActive = false;
  StopRoutine(_questTutorialRoutine);
  _questTutorialRoutine = {};
}

void QuestContainer::RegisterTutorialTargets() {
  for (QuestCard* card : _questCards) {
    Tutorial::TutorialScenarioTargetHelper::AddTarget(&card->TutorialTarget(), Tutorial::TutorialTargetId::QuestCards);
  }
  Tutorial::TutorialScenarioTargetHelper::AddTarget(&_content->overView.TutorialTarget(),
                                                    Tutorial::TutorialTargetId::QuestDailyStreak);
}

Routine QuestContainer::TryPlayQuestTutorial() {
  using Tutorial::TutorialId;
  // Each wait may outlast the visit to the page, so the page flag is checked again before the
  // routine goes further.
  co_await NextFrame();
  Game::ITutorialGate* tutorial = Game::TutorialGate();
  if (!tutorial) co_return;
  while (tutorial->IsTutorialPlaying()) co_await NextFrame();
  // The page was found, by its tab or by a swipe of the home: its announcement has nothing left to say.
  tutorial->MarkTutorialObsolete(TutorialId::QuestUnlocked);
  if (!_isPageActive || tutorial->IsTutorialDone(TutorialId::QuestView)) co_return;
  const auto* panels = Scenes::Find<Ui::VexaPanelManager>();
  // The screen must be clear for two frames running, and a busy one starts the count again: clear,
  // busy, clear, clear counts 1, 0, 1, 2. This keeps the lesson from starting in a one-frame gap
  // between two panels. Without a panel manager no frame counts as clear, and the wait lasts until
  // the page is left.
  for (int clearFrames = 0; _isPageActive && clearFrames < 2; co_await NextFrame()) {
    const bool clear = !tutorial->IsTutorialPlaying() && panels && !panels->HasActivePanelOrPopup();
    clearFrames = clear ? clearFrames + 1 : 0;
  }
  if (!_isPageActive) co_return;
  // Registered again because a swapped epic card is added without being registered.
  RegisterTutorialTargets();
  if (_questCards.empty()) {
    Log::Warning("Quest tutorial could not start because its targets are not ready.");
    co_return;
  }
  tutorial->TryPlay(TutorialId::QuestView);
}

// The cards fly in one after another.
void QuestContainer::Initialize() {
  InitOverView();
  ClearQuestCards();
  const std::vector<QuestData>& quests = currentQuestsVariable->Value().quests;
  for (std::size_t i = 0; i < quests.size(); ++i) {
    QuestCard& card = AddQuestCard(static_cast<int>(i), quests[i]);
    card.Init(quests[i], {this, &QuestContainer::UpdateOverViewProgress});
    // Three cards start at 0.25, 0.45 and 0.65 s.
    card.MoveToInScreen(0.25f + 0.2f * static_cast<float>(i));
  }
  RegisterTutorialTargets();
  _hasInitialized = true;
}

void QuestContainer::ClearQuestCards() {
  // The nodes go before the list is cleared, since the list is the only way here to reach them.
  for (QuestCard* card : _questCards) card->GetNode().Destroy();
  _questCards.clear();
}

// The index is not used: a card's place is the order of the calls. The caller still has to run
// Init on the card and bring it in.
QuestCard& QuestContainer::AddQuestCard(int /*index*/, const QuestData& data) {
  const bool epic = data.tierIndex == kEpicTier;
  QuestCard& card =
      epic ? BuildQuestCardEpic(_content->questContainerBlock) : BuildQuestCard(_content->questContainerBlock);
  if (epic) card.onRefreshClicked = {this, &QuestContainer::OpenRefreshConfirm};
  _questCards.push_back(&card);
  return card;
}

// Compares place by place, so the same quests in another order count as different and lead to a
// rebuild.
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
  // The same cards stay and show their state at once, so returning to the page does not replay the
  // fly-in.
  for (std::size_t i = 0; i < quests.size(); ++i) _questCards[i]->RefreshInstant(quests[i]);
}

void QuestContainer::OpenRefreshConfirm() { ShowQuestRefreshView({this, &QuestContainer::RefreshCurrentDayQuest}); }

// The old epic card flies out and the new one in after it.
void QuestContainer::RefreshCurrentDayQuest() {
  const QuestData* quest = TakeAnotherEpicQuest();
  const auto position = static_cast<std::size_t>(kEpicTier);
  // With no new quest, or no card at the epic place, the whole page is built again from the live
  // list.
  if (!quest || _questCards.size() <= position) return Initialize();
  _questCards[position]->MoveToOutOfScreen(0.2f);
  // The outgoing card destroys itself once it is out, so its pointer leaves the list now. The new
  // card is appended, which keeps cards and quests aligned only while the epic quest is the last
  // one.
  _questCards.erase(_questCards.begin() + static_cast<std::ptrdiff_t>(position));
  QuestCard& card = AddQuestCard(kEpicTier, *quest);
  card.Init(*quest, {this, &QuestContainer::UpdateOverViewProgress});
  card.MoveToInScreen(0.4f);
}

void QuestContainer::ListenToQuestCompleted(const std::string& questId) {
  const std::vector<QuestData>& quests = currentQuestsVariable->Value().quests;
  // A rebuild already shows the new progress, so nothing is left to do after it.
  if (!CardsRepresent(quests)) return Initialize();
  InitOverView();
  const auto quest = std::ranges::find(quests, questId, &QuestData::questId);
  if (quest == quests.end()) return;
  for (QuestCard* card : _questCards) {
    if (card->IsIdMatched(questId)) return card->Refresh(*quest);
  }
}

void QuestContainer::UpdateOverViewProgress(QuestCardBase* /*card*/) { SetQuestCompleteProgress(); }

// Reads the streak record and not the card, so the record must already count the claim when the
// card's callback runs.
void QuestContainer::SetQuestCompleteProgress() {
  const DailyQuestStreakData& streak = streakVariable->Value();
  _content->overView.SetSubProgress(streak.claimedQuestsCount, streak.currentStreak, true);
}

// The day's quests end at the local midnight after the day they were drawn for.
void QuestContainer::InitOverView() {
  const CurrentQuests& current = currentQuestsVariable->Value();
  // An empty list has no date to read; the overview then stays as it was.
  if (current.quests.empty()) return;
  const std::string& date = current.quests.front().assignedDate;
  const std::optional<DateTime> day = QuestProgressLogic::TryParseDateKey(date);
  if (!day) {
    Log::Warning("QuestContainer: unreadable assignedDate '{}'.", date);
    return;
  }
  const DailyQuestStreakData& streak = streakVariable->Value();
  _content->overView.Init(streak.currentStreak, streak.claimedQuestsCount, QuestOverViewContainer::kTotalDays,
                          QuestOverViewContainer::kQuestsPerDay, current.milestoneRewards, day->AddDays(1), false);
}

void QuestDeckButton::OnCreated() {
  DeckButton::OnCreated();
  Listen(this, questInfoVariable->onValueSet, &QuestDeckButton::OnInfo);
  // The listener hears only later values, so the current one is shown by hand.
  OnInfo(questInfoVariable->Value());
}

void QuestDeckButton::OnInfo(const QuestInfo& info) {
  _badge.SetActive(info.completedCount > 0);
  _badgeCount.SetNumber(info.completedCount);
}

}  // namespace Brackenhold::Meta::Daily
