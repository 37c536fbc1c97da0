/*
 * Runs the daily quests: picks one per tier each day, feeds them game events, pays claims and
 * keeps the streak. The live list sits in `currentQuestsVariable` and is edited in place, then
 * published and saved. A quest goes from Open through ReadyToClaim to Claimed; subscriptions exist
 * for Open ones while the feature is unlocked. Claimed rewards are held in `_owed` for running
 * routines and in `unpaidQuestClaims` for the next start, so an ended game can still pay them. A
 * day with all quests claimed advances the streak, which may reach a milestone.
 */
#include "meta/daily/quests/manager/quest_manager.h"

#include <algorithm>
#include <set>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "foundation/analytics/analytics_events.h"
#include "foundation/attribution/attribution.h"
#include "foundation/clock/wall_clock_seconds.h"
#include "game/board/hard_mode.h"
#include "game/language/language_events.h"
#include "game/modes/level_events.h"
#include "game/records/content_events.h"
#include "game/records/player_level_info.h"
#include "meta/daily/quests/manager/quest_handlers.h"
#include "meta/daily/quests/quest_progress_logic.h"
#include "meta/mosaic/model/mosaic_shard_reward_adapter.h"
#include "meta/shop/rewards/reward_events.h"

namespace Brackenhold::Meta::Daily {
namespace {

using Game::LanguageType;
using Meta::Shop::RewardDefinition;

// Adds the timestamp to the caller's fields, so callers pass only their own.
void SendDesignEvent(const char* prefix, const std::string& name, const std::string& value, CustomFields fields) {
  const CustomFields::Field stamp = TimestampField();
  fields.Set(stamp.name, stamp.value);
  sendAnalyticsDesignGameEvent->Raise({.costumFIelds = std::move(fields), .steps = {prefix, name, value}});
}

// Writable access to the shared list. Whoever changes it must announce the change afterwards,
// through `PublishList` or `onQuestListChanged`.
CurrentQuests& Live() { return currentQuestsVariable->Edit(); }

}  // namespace

std::string QuestManager::TodayKey() { return QuestProgressLogic::DateKey(DateTime::Now()); }

int QuestManager::DaysBetween(const std::string& fromDateKey, const std::string& toDateKey) {
  return QuestProgressLogic::DaysBetween(fromDateKey, toDateKey);
}

// The shuffles draw from the manager's own generator, seeded once from the shared one.
void QuestManager::OnCreated() { _rng = RandomSource(Random::Source().Bits()); }

// The order matters. Stored quests come first, because the day check judges them. A broken streak
// is cleared before a new day is set up, and control values are matched to the language once the
// final list stands. The last evaluation catches a day whose claims were saved but which the game
// ended before counting.
void QuestManager::Initialize() {
  LoadQuests();
  PayWhatAnEndedGameOwed();
  ValidateStreakForMissedDays();
  ResetIfNewDay();
  SynchronizeLocalizedControlValues();
  SetupListenersForOpenQuests();
  CheckIsQuestUnlocked();
  EvaluateDayCompletionAndUpdateStreak();
  HandleQuestInfo();
}

// Each registration here needs its counterpart in `OnDeactivated`.
void QuestManager::OnActivated() {
  onResetQuestInTier->RegisterListener({this, &QuestManager::ResetQuestInTier});
  onTryClaimQuestReward->RegisterListener({this, &QuestManager::TryClaimQuest});
  Game::playerLevelInfoGameEvent->RegisterListener({this, &QuestManager::CheckIsQuestUnlocked});
  Game::onLevelStartGameEvent->RegisterListener({this, &QuestManager::CheckIsQuestUnlocked});
  Game::onLanguageChangedEvent->RegisterListener({this, &QuestManager::HandleLanguageChanged});
  StartRoutine(LookForANewDay());
}

void QuestManager::OnDeactivated() {
  onResetQuestInTier->UnregisterListener({this, &QuestManager::ResetQuestInTier});
  onTryClaimQuestReward->UnregisterListener({this, &QuestManager::TryClaimQuest});
  Game::playerLevelInfoGameEvent->UnregisterListener({this, &QuestManager::CheckIsQuestUnlocked});
  Game::onLevelStartGameEvent->UnregisterListener({this, &QuestManager::CheckIsQuestUnlocked});
  Game::onLanguageChangedEvent->UnregisterListener({this, &QuestManager::HandleLanguageChanged});
  // The claims' routines stop here; what they still owe is the player's already.
  GrantOwedNow();
}

// Deactivation leaves the quest subscriptions in place, so they have to be ended here.
void QuestManager::OnDestroyed() { UnsubscribeAll(); }

void QuestManager::OnAppPaused(bool isPaused) {
  // A game in the background may be ended by the system before the routines go on.
  if (isPaused) GrantOwedNow();
}

Routine QuestManager::LookForANewDay() {
  while (true) {
    // On a whole second, so that the look shares its frame with the countdowns'.
    co_await DelayRealtime(SecondsUntilTheNextWallClockSecond() + QuestCheckInterval - 1);
    // The loop goes on while locked, because the quests may be unlocked later in the same run.
    if (!_isQuestUnlocked) continue;
    ValidateStreakForMissedDays();
    // A new pick has dropped all subscriptions, so the new quests must be given theirs.
    if (ResetIfNewDay()) SetupListenersForOpenQuests();
  }
}

// Reads the quests again from storage and checks the date, as a day may have passed in the
// background. Subscriptions are kept by quest id, so they still fit the refilled list and are
// rebuilt at once only when a new pick replaced it.
void QuestManager::OnAppFocusChanged(bool hasFocus) {
  if (!hasFocus || !_wiring.resetOnApplicationFocus) return;
  LoadQuests();
  const bool replaced = ResetIfNewDay();
  SynchronizeLocalizedControlValues();
  if (replaced) SetupListenersForOpenQuests();
  CheckIsQuestUnlocked();
}

// The restored record may hold other quests, so the old subscriptions go first.
// `CheckIsQuestUnlocked` brings new ones once the gate answers, and the list event is raised last,
// when everything has settled.
void QuestManager::ReloadAfterCloudRestore() {
  UnsubscribeAll();
  LoadQuests();
  ValidateStreakForMissedDays();
  ResetIfNewDay();
  SynchronizeLocalizedControlValues();
  CheckIsQuestUnlocked();
  EvaluateDayCompletionAndUpdateStreak();
  HandleQuestInfo();
  onQuestListChanged->Raise(&*currentQuestsVariable);
}

// The content-unlock gate.

void QuestManager::CheckIsQuestUnlocked() {
  // The answer comes through the callback; until then the flag keeps its former value.
  Game::checkForUnlockContent->Raise(Game::ContentName::Quests, {this, &QuestManager::UpdateContentUnlock});
}

// Runs for every answer, also an unchanged one. That is harmless to the count of subscriptions,
// since the setup starts by removing the old ones; while locked, quests gather no progress.
void QuestManager::UpdateContentUnlock(bool unlocked) {
  _isQuestUnlocked = unlocked;
  if (unlocked) {
    SetupListenersForOpenQuests();
  } else {
    UnsubscribeAll();
  }
}

// The day's pick.

bool QuestManager::HasValidTodaySelection(const std::string& today) const {
  const auto& quests = currentQuestsVariable->Value().quests;
  // The empty list is refused first, because `all_of` is true for it.
  if (quests.empty() || _wiring.database.tiers.empty()) return false;
  if (!std::ranges::all_of(quests, [&](const QuestData& quest) { return quest.IsAssignedForDate(today); })) {
    return false;
  }
  std::set<int> picked;
  for (const auto& quest : quests) picked.insert(quest.tierIndex);
  std::set<int> filled;
  for (int index = 0; index < _wiring.database.TierCount(); ++index) {
    if (!_wiring.database.GetTier(index).empty()) filled.insert(index);
  }
  // Each tier that holds quests must be represented. With tiers 0, 1 and 2 filled and quests left
  // from 0 and 2, the sets differ and the day is picked anew; this happens when `LoadQuests`
  // dropped a quest whose definition is gone.
  return picked == filled;
}

// Returns true when the list was replaced. The subscriptions are gone then, and the caller has to
// set them up again.
bool QuestManager::ResetIfNewDay() {
  const std::string today = TodayKey();
  if (HasValidTodaySelection(today)) return false;
  UnsubscribeAll();
  ResetCycleProgressForNewDayIfNeeded(today);
  Live().quests = PickDailyQuests(today);
  // Announced before saving and uploading, as the list is already complete at this point.
  onQuestListChanged->Raise(&*currentQuestsVariable);
  SaveQuests();
  uploadAfterQuestChange->Raise();
  return true;
}

// Gives each definition a random key and sorts by it. Missing definitions and those without an id
// are left out, and a missing tier gives an empty result. The pointers lead into the wired
// database, which must not change while they are in use.
std::vector<const QuestDefinition*> QuestManager::Shuffled(int tierIndex) {
  const auto& tier = _wiring.database.tiers[static_cast<std::size_t>(tierIndex)];
  std::vector<std::pair<std::uint64_t, const QuestDefinition*>> keyed;
  if (tier) {
    for (const auto& definition : tier->quests) {
      if (definition && !definition->id.empty()) keyed.emplace_back(_rng.Bits() >> 1, &*definition);
    }
  }
  std::ranges::stable_sort(keyed, {}, &decltype(keyed)::value_type::first);
  std::vector<const QuestDefinition*> result;
  for (const auto& [key, definition] : keyed) result.push_back(definition);
  return result;
}

// Takes one quest per tier in tier order and prefers an id not yet picked today. When a tier
// offers only picked ids, its first candidate is taken all the same, so the tier is still
// represented.
std::vector<QuestData> QuestManager::PickDailyQuests(const std::string& today) {
  std::vector<QuestData> result;
  std::set<std::string, std::less<>> pickedIds;
  for (int index = 0; index < _wiring.database.TierCount(); ++index) {
    const auto candidates = Shuffled(index);
    if (candidates.empty()) continue;
    const auto unused =
        std::ranges::find_if(candidates, [&](const auto* definition) { return !pickedIds.contains(definition->id); });
    const QuestDefinition& chosen = unused != candidates.end() ? **unused : *candidates.front();
    pickedIds.insert(chosen.id);
    result.push_back(NewQuest(chosen, index, today));
  }
  return result;
}

// Progress and state are left at the defaults of `QuestData`; the date marks the quest as part of
// today's pick.
QuestData QuestManager::NewQuest(const QuestDefinition& definition, int tierIndex, const std::string& today) {
  QuestData quest{.questId = definition.id,
                  .tierIndex = tierIndex,
                  .description = definition.description,
                  .target = definition.target,
                  .rewards = definition.rewards,
                  .assignedDate = today,
                  .quickActionGameMode = definition.quickActionGameMode};
  InitializeControlValues(definition, quest);
  return quest;
}

// Control values.

LanguageType QuestManager::ControlValueLanguage() const {
  // Only two value lists exist, so every language other than English uses the Persian one.
  return Game::CurrentLanguage() == LanguageType::English ? LanguageType::English : LanguageType::Persian;
}

// A required length below 1 means no limit. With 5, "crane" fits and "cat" does not; length is
// counted in UTF-16 units. When nothing fits the result is empty, and the handlers that need a
// control value then count nothing.
std::string QuestManager::PickControlValue(const std::optional<std::vector<std::string>>& values, int requiredLength) {
  if (!values || values->empty()) return "";
  if (requiredLength < 1) return Random::Pick(*values);
  std::vector<std::string> fitting;
  for (const auto& value : *values) {
    if (!value.empty() && Text::Utf16Length(value) == requiredLength) fitting.push_back(value);
  }
  return fitting.empty() ? "" : Random::Pick(fitting);
}

namespace {

// Applies the same length rule as `PickControlValue`, and also requires the value to be in the
// list still, so a value removed from the catalogue is replaced.
bool IsEligibleControlValue(const std::optional<std::vector<std::string>>& values, const std::string& value,
                            int requiredLength) {
  return values && !value.empty() && std::ranges::find(*values, value) != values->end() &&
         (requiredLength < 1 || Text::Utf16Length(value) == requiredLength);
}

}  // namespace

// For a bilingual quest both languages get their value now, so switching back and forth shows the
// same two values instead of drawing again. Other quests have one value and keep the language
// None.
void QuestManager::InitializeControlValues(const QuestDefinition& definition, QuestData& quest) {
  quest.controlValueLanguage = LanguageType::None;
  quest.englishControlValue.clear();
  quest.persianControlValue.clear();
  if (definition.IsBilingual()) {
    quest.englishControlValue = PickControlValue(definition.englishControlValues, definition.controlValueLength);
    quest.persianControlValue = PickControlValue(definition.controlValues, definition.controlValueLength);
    ApplyLocalizedControlValue(quest);
  } else {
    quest.controlValue = PickControlValue(definition.controlValues, definition.controlValueLength);
  }
}

void QuestManager::ApplyLocalizedControlValue(QuestData& quest) const {
  const LanguageType language = ControlValueLanguage();
  quest.controlValue = language == LanguageType::English ? quest.englishControlValue : quest.persianControlValue;
  quest.controlValueLanguage = language;
}

/// Keeps each language's value while it is still one of its list's, and tells whether anything changed.
bool QuestManager::SynchronizeQuest(QuestData& quest, LanguageType language) {
  const QuestDefinition* definition = _wiring.database.FindById(quest.questId);
  if (!definition || !definition->IsBilingual()) return false;
  const auto& english = definition->englishControlValues;
  const auto& persian = definition->controlValues;
  if (!english || english->empty() || !persian || persian->empty()) return false;
  const int length = definition->controlValueLength;
  // The copy is what the result is measured against, so an unchanged quest causes no save.
  const QuestData before = quest;
  // Tries three sources in order: the language's own value, the value in use if it belongs to that
  // language, and a new draw. A quest with only an English `controlValue` of "crane" thus keeps it
  // as its English value while the list contains it.
  const auto keep = [&](std::string& value, const std::optional<std::vector<std::string>>& list, LanguageType own) {
    if (IsEligibleControlValue(list, value, length)) return;
    const bool inUse = quest.controlValueLanguage == own && IsEligibleControlValue(list, quest.controlValue, length);
    value = inUse ? quest.controlValue : PickControlValue(list, length);
  };
  keep(quest.englishControlValue, english, LanguageType::English);
  keep(quest.persianControlValue, persian, LanguageType::Persian);
  quest.controlValue = language == LanguageType::English ? quest.englishControlValue : quest.persianControlValue;
  quest.controlValueLanguage = language;
  return quest.controlValue != before.controlValue || quest.controlValueLanguage != before.controlValueLanguage ||
         quest.englishControlValue != before.englishControlValue ||
         quest.persianControlValue != before.persianControlValue;
}

void QuestManager::SynchronizeLocalizedControlValues() {
  if (currentQuestsVariable->Value().quests.empty()) return;
  const LanguageType language = ControlValueLanguage();
  bool changed = false;
  // `|=` does not short-circuit, so each quest is synchronised even after one has changed.
  for (auto& quest : Live().quests) changed |= SynchronizeQuest(quest, language);
  if (!changed) return;
  SaveQuests();
  onQuestListChanged->Raise(&*currentQuestsVariable);
}

void QuestManager::HandleLanguageChanged(bool changed) {
  if (changed) SynchronizeLocalizedControlValues();
}

// Load and save.

void QuestManager::LoadQuests() {
  // The save holds only ids and the player's part; description, target, rewards and tier come from
  // the present catalogue. A change there therefore reaches quests that are already running.
  CurrentQuests& live = Live();
  live.quests.clear();
  // Set before the save is read, so the milestone rewards are present even when nothing was
  // stored.
  live.milestoneRewards = _wiring.milestoneRewards;
  // A text that cannot be read is kept aside for whoever repairs it, and the day starts as if nothing was stored.
  questsSave->SetAsideIfUnreadable();
  const QuestsSaveData* stored = questsSave->Load();
  if (!stored) return;
  for (const auto& saved : stored->quests) {
    const auto [definition, tierIndex] = _wiring.database.ResolveQuestById(saved.questId);
    // A quest that the catalogue no longer has is dropped. Its tier is then unrepresented, which
    // makes the day check pick again.
    if (!definition) continue;
    live.quests.push_back({.questId = saved.questId,
                           .tierIndex = tierIndex,
                           .description = definition->description,
                           .target = definition->target,
                           .controlValue = saved.controlValue,
                           .controlValueLanguage = saved.controlValueLanguage,
                           .englishControlValue = saved.englishControlValue,
                           .persianControlValue = saved.persianControlValue,
                           .rewards = definition->rewards,
                           .progress = saved.progress,
                           .state = saved.state,
                           .assignedDate = saved.assignedDate,
                           .quickActionGameMode = definition->quickActionGameMode});
  }
}

// Refreshes the claimable count first, so the count and the saved list agree. Texts, targets and
// rewards are not stored, since `LoadQuests` takes them from the definitions.
void QuestManager::SaveQuests() {
  HandleQuestInfo();
  QuestsSaveData save;
  for (const auto& quest : currentQuestsVariable->Value().quests) {
    save.quests.push_back({.questId = quest.questId,
                           .controlValue = quest.controlValue,
                           .controlValueLanguage = quest.controlValueLanguage,
                           .englishControlValue = quest.englishControlValue,
                           .persianControlValue = quest.persianControlValue,
                           .progress = quest.progress,
                           .state = quest.state,
                           .assignedDate = quest.assignedDate});
  }
  questsSave->SetValue(save);
}

void QuestManager::HandleQuestInfo() {
  QuestInfo info = questInfoVariable->Value();
  // Despite its name, the count covers quests waiting to be claimed, not those already claimed.
  info.completedCount = currentQuestsVariable->Value().ReadyToClaimCount();
  questInfoVariable->SetValue(info);
}

/// The list changed in place: its readers hear it through the variable.
void QuestManager::PublishList() { currentQuestsVariable->Publish(); }

// Subscriptions.

void QuestManager::SetupListenersForOpenQuests() {
  if (!_isQuestUnlocked) return;
  // Starting from nothing makes repeated calls harmless: each open quest ends up with one
  // subscription.
  UnsubscribeAll();
  for (const auto& quest : currentQuestsVariable->Value().quests) {
    if (quest.state != QuestState::Open) continue;
    const QuestDefinition* definition = _wiring.database.FindById(quest.questId);
    if (!definition) {
      Log::Warning("QuestManager: missing QuestDefinition for id '{}'.", quest.questId);
    } else if (definition->gameEventListener.empty()) {
      Log::Warning("QuestManager: quest '{}' has no gameEvent assigned.", quest.questId);
    } else {
      Subscribe(*definition);
    }
  }
}

// Gives nothing while locked, for an unknown listener name, or when subscribing throws; the
// failure of one quest does not stop the others.
std::optional<Subscription> QuestManager::SubscribeToGameEventListener(const std::string& listenerName,
                                                                       const std::string& questId) {
  if (!_isQuestUnlocked) return std::nullopt;
  const auto listener = _wiring.listeners.find(listenerName);
  if (listener == _wiring.listeners.end()) return std::nullopt;
  try {
    // The sink holds the shared life record, so an event that arrives after the manager has ended
    // is ignored instead of reaching a dead object.
    const QuestEventSink sink = [life = GetLife(), this](const std::string& id, const std::any& payload) {
      if (life->alive) HandleQuestEvent(id, payload);
    };
    return listener->second(sink, questId);
  } catch (const std::exception& error) {
    Log::Error("QuestManager: Subscribe failed for quest '{}'. {}", questId, error.what());
    return std::nullopt;
  }
}

void QuestManager::Subscribe(const QuestDefinition& definition) {
  auto subscription = SubscribeToGameEventListener(definition.gameEventListener, definition.id);
  if (!subscription) return;
  // The old subscription is ended only once the new one exists, so a failed attempt keeps the
  // former. It has to go before `emplace`, which would not replace an existing key.
  Unsubscribe(definition.id);
  _subscriptionsByQuestId.emplace(definition.id, std::move(*subscription));
}

void QuestManager::Unsubscribe(const std::string& questId) {
  const auto found = _subscriptionsByQuestId.find(questId);
  if (found == _subscriptionsByQuestId.end()) return;
  found->second.Unsubscribe();
  _subscriptionsByQuestId.erase(found);
}

// Each subscription is ended explicitly before the map is cleared.
void QuestManager::UnsubscribeAll() {
  for (auto& [id, subscription] : _subscriptionsByQuestId) subscription.Unsubscribe();
  _subscriptionsByQuestId.clear();
}

// Progress.

void QuestManager::HandleQuestEvent(const std::string& questId, const std::any& payload) {
  auto& quests = Live().quests;
  const auto quest = std::ranges::find(quests, questId, &QuestData::questId);
  // An event for a quest that was replaced or already completed ends here.
  if (quest == quests.end() || quest->state != QuestState::Open) return;
  const QuestDefinition* definition = _wiring.database.FindById(questId);
  if (!definition) {
    Log::Warning("QuestManager: Definition not found for questId '{}'.", questId);
    return;
  }
  const int old = quest->progress;
  InvokeQuestHandler(*definition, *quest, payload);

  // At least one step is required: a target of 0 with progress 0 compares 0 with 1 and does not
  // complete.
  const bool completed = quest->progress >= std::max(quest->target, 1);
  if (completed) {
    // Leaving Open and unsubscribing together ensure that the completion, its streak count and its
    // analytics happen once per quest.
    quest->state = QuestState::ReadyToClaim;
    Unsubscribe(questId);
    DailyQuestStreakData streak = Streak();
    ++streak.completedQuestsCount;
    StoreStreak(streak);
    Attribution::TrackToken(Attribution::EventToken("questCompleted"));
    SendDesignEvent(AnalyticsDesignEventPrefix::GameInteraction, "QuestCompleted", questId,
                    {{"questId", questId},
                     {"tierIndex", quest->tierIndex},
                     {"target", quest->target},
                     {"progress", quest->progress},
                     {"assignedDate", quest->assignedDate}});
  }
  // Copied before publishing and saving, whose listeners could change the list that `quest` points
  // into.
  const int progress = quest->progress;
  PublishList();
  SaveQuests();
  // Raised after the save, so listeners find the new state stored. An event that moved nothing
  // raises neither of the two.
  if (completed) {
    onQuestCompleted->Raise(questId);
    uploadAfterQuestChange->Raise();
  } else if (progress > old) {
    onQuestProgress->Raise(questId, old);
  }
}

// A blank or unknown handler name is logged and leaves the progress alone. Hard mode and language
// are read at this moment, not when the quest was assigned.
void QuestManager::InvokeQuestHandler(const QuestDefinition& definition, QuestData& quest, const std::any& payload) {
  const std::string& name = definition.handlerMethodName;
  if (Text::IsBlank(name)) {
    Log::Warning("Quest '{}' has no handlerMethodName.", definition.id);
  } else if (const QuestHandler handler = FindQuestHandler(name)) {
    handler(quest, payload, {.hardMode = Game::Board::hardModeStatus->Value(), .language = Game::CurrentLanguage()});
  } else {
    Log::Error("QuestManager: handler '{}' not found on QuestManager.", name);
  }
}

// Claims.

bool QuestManager::TryClaimQuest(const std::string& questId) {
  auto& quests = Live().quests;
  const auto quest = std::ranges::find(quests, questId, &QuestData::questId);
  if (quest == quests.end() || quest->state != QuestState::ReadyToClaim) return false;
  const QuestDefinition* definition = _wiring.database.FindById(questId);
  if (!definition) return false;

  DailyQuestStreakData streak = Streak();
  ++streak.claimedQuestsCount;
  StoreStreak(streak);

  _owed.push_back({.id = _nextClaimId++, .questId = questId, .rewards = RewardsOf(*definition)});
  // The claim is stored with nothing paid before its routine starts, so a game that ends during
  // the waits pays the rest at the next start.
  std::vector<UnpaidQuestClaim> unpaid = UnpaidClaims();
  unpaid.push_back({.questId = questId});
  unpaidQuestClaims->SetValue(unpaid);
  StartRoutine(PayOut(_owed.back().id));

  SendDesignEvent(AnalyticsDesignEventPrefix::UserInteraction, "QuestReward", questId,
                  {{"questId", questId}, {"tierIndex", quest->tierIndex}, {"currentStreak", streak.currentStreak}});
  QuestInfo info = questInfoVariable->Value();
  --info.completedCount;
  questInfoVariable->SetValue(info);
  quest->state = QuestState::Claimed;
  PublishList();
  SaveQuests();
  // The state is Claimed by now, which the evaluation needs: this may be the day's last open
  // claim.
  EvaluateDayCompletionAndUpdateStreak();
  return true;
}

/// Coins and the like at the end of the claim's frame, XP a moment later, each in the order of the list.
Routine QuestManager::PayOut(int claimId) {
  // Looked up by id after each wait, never kept across one, because other claims may move the
  // entries and `GrantOwedNow` may empty the list.
  const auto owedOf = [this, claimId]() -> OwedClaim* {
    const auto found = std::ranges::find(_owed, claimId, &OwedClaim::id);
    return found == _owed.end() ? nullptr : &*found;
  };
  while (OwedClaim* owed = owedOf()) {
    if (owed->rewards.empty()) break;
    // Only the front reward is looked at, so an XP reward also holds back those behind it.
    if (owed->rewards.front()->Resource->Type == Game::ResourceType::XP) {
      co_await Delay(1.5);
    } else {
      co_await EndOfFrame();
    }
    owed = owedOf();
    if (!owed || owed->rewards.empty()) break;
    RewardDefinition* reward = owed->rewards.front();
    // Taken off the queue before it is granted, so that `GrantOwedNow` cannot give the same reward
    // again.
    owed->rewards.pop_front();
    Grant(*reward);
    CountPaid(owed->questId);
  }
  // When the claim is gone, `GrantOwedNow` has settled it and cleared the stored record already.
  if (OwedClaim* owed = owedOf()) {
    std::vector<UnpaidQuestClaim> unpaid = UnpaidClaims();
    std::erase_if(unpaid, [&](const UnpaidQuestClaim& claim) { return claim.questId == owed->questId; });
    unpaidQuestClaims->SetValue(unpaid);
  }
  std::erase_if(_owed, [claimId](const OwedClaim& claim) { return claim.id == claimId; });
  co_await EndOfFrame();
  uploadAfterQuestChange->Raise();
}

void QuestManager::GrantOwedNow() {
  // Emptying the member first means that a routine still waiting finds no claim and grants nothing
  // more.
  auto owed = std::exchange(_owed, {});
  for (auto& claim : owed) {
    for (RewardDefinition* reward : claim.rewards) Grant(*reward);
  }
  if (!owed.empty()) unpaidQuestClaims->SetValue({});
}

// The pointers lead into the definition's shared reward list, and the analytics texts are written
// onto those shared rewards. Rewards without a resource are skipped.
std::deque<RewardDefinition*> QuestManager::RewardsOf(const QuestDefinition& definition) {
  std::deque<RewardDefinition*> rewards;
  for (RewardDefinition& reward : *definition.rewards) {
    // A shard reward waits for the mosaic: while it is locked the reward is neither shown nor granted.
    if (!reward.Resource || !Mosaic::MosaicShardRewardAdapter::ShouldDisplay(&reward)) continue;
    reward.analyticsReason = "reward";
    reward.analyticSource = "quest";
    rewards.push_back(&reward);
  }
  return rewards;
}

void QuestManager::PayWhatAnEndedGameOwed() {
  const std::vector<UnpaidQuestClaim> unpaid = UnpaidClaims();
  if (unpaid.empty()) return;
  for (const UnpaidQuestClaim& claim : unpaid) {
    const QuestDefinition* definition = _wiring.database.FindById(claim.questId);
    if (!definition) continue;
    std::deque<RewardDefinition*> rewards = RewardsOf(*definition);
    // Continues after what was paid: with 2 of 3 counted, only the third is granted. The clamp
    // keeps the start inside the list when the catalogue has fewer rewards than were paid; 5 paid
    // of 3 starts at the end and grants nothing.
    for (auto reward = rewards.begin() + std::clamp<std::ptrdiff_t>(claim.paid, 0, std::ssize(rewards));
         reward != rewards.end(); ++reward) {
      Grant(**reward);
    }
  }
  // Cleared as a whole, including claims whose definition no longer exists.
  unpaidQuestClaims->SetValue({});
}

// Stored after each single reward, so the next start knows how many to skip.
void QuestManager::CountPaid(const std::string& questId) {
  std::vector<UnpaidQuestClaim> unpaid = UnpaidClaims();
  for (UnpaidQuestClaim& claim : unpaid) claim.paid += claim.questId == questId ? 1 : 0;
  unpaidQuestClaims->SetValue(unpaid);
}

void QuestManager::Grant(RewardDefinition& reward) { Meta::Shop::claimRewardGameEvent->Raise(reward); }

bool QuestManager::ResetQuestInTier(int tierIndex) {
  auto& quests = Live().quests;
  if (quests.empty()) {
    Log::Warning("ResetQuestInTier: quests list is empty.");
    return false;
  }
  const auto quest = std::ranges::find(quests, tierIndex, &QuestData::tierIndex);
  if (quest == quests.end()) {
    Log::Warning("ResetQuestInTier: No quest data found for tier {}.", tierIndex);
    return false;
  }
  const auto candidates = Shuffled(tierIndex);
  // Checked against the tier's candidates including the present quest, so two are the least that
  // allow a change.
  if (candidates.size() <= 1) {
    Log::Warning("ResetQuestInTier: Tier {} has {} quest(s). Can't pick a different one.", tierIndex,
                 candidates.size());
    return false;
  }
  // A copy, because the quest is overwritten below while the old id is still needed for the event.
  const std::string previousId = quest->questId;
  std::set<std::string, std::less<>> usedIds;
  for (const auto& other : quests) {
    if (other.questId != previousId) usedIds.insert(other.questId);
  }
  const auto isOther = [&](const QuestDefinition* definition) { return definition->id != previousId; };
  const auto unused = [&](const QuestDefinition* definition) {
    return isOther(definition) && !usedIds.contains(definition->id);
  };
  // Prefers a quest that no other tier shows. With a in place, b used elsewhere and c free, c is
  // chosen; without c, b is taken rather than none.
  auto chosen = std::ranges::find_if(candidates, unused);
  if (chosen == candidates.end()) chosen = std::ranges::find_if(candidates, isOther);
  if (chosen == candidates.end()) return false;

  const QuestDefinition& definition = **chosen;
  // The old subscription is found by the old id, so it goes before the quest is replaced.
  Unsubscribe(previousId);
  *quest = NewQuest(definition, tierIndex, TodayKey());
  if (definition.gameEventListener.empty()) {
    Log::Warning("ResetQuestInTier: New quest '{}' has no gameEventListener.", definition.id);
  } else {
    Subscribe(definition);
  }
  PublishList();
  SaveQuests();
  uploadAfterQuestChange->Raise();
  SendDesignEvent(AnalyticsDesignEventPrefix::UserInteraction, "QuestRefresh", definition.id,
                  {{"previousQuestId", previousId}, {"questId", definition.id}, {"tierIndex", tierIndex}});
  return true;
}

// The streak.

DailyQuestStreakData QuestManager::Streak() {
  streakVariable->SetAsideIfUnreadable();
  const DailyQuestStreakData* stored = streakVariable->Load();
  return stored ? *stored : DailyQuestStreakData{};
}

void QuestManager::StoreStreak(const DailyQuestStreakData& streak) { streakVariable->SetValue(streak); }

void QuestManager::ValidateStreakForMissedDays() {
  DailyQuestStreakData streak = Streak();
  // Completed on the 3rd, the streak survives the 4th, a gap of 1, and is reset on the 5th, a gap
  // of 2.
  if (DaysBetween(streak.lastCompletedDate, TodayKey()) < 2) return;
  // All other fields return to their defaults. Dating it yesterday makes the gap 1, so the same
  // day does not reset it again.
  streak = {.lastCompletedDate = QuestProgressLogic::DateKey(DateTime::Now().AddDays(-1))};
  StoreStreak(streak);
}

// A day without any assigned quest is not complete, so an empty list cannot advance the streak.
bool QuestManager::IsDayFullyCompletedAndClaimed(const std::string& dayKey) const {
  bool any = false;
  for (const auto& quest : currentQuestsVariable->Value().quests) {
    if (!quest.IsAssignedForDate(dayKey)) continue;
    any = true;
    if (quest.state != QuestState::Claimed) return false;
  }
  return any;
}

// Returns true only when this call counted the day. The milestone is 0 unless one was reached by
// it.
bool QuestManager::EvaluateDayCompletionAndUpdateStreak(const std::string& dayKey, bool validateMissedDays,
                                                        int& reachedMilestone) {
  reachedMilestone = 0;
  if (validateMissedDays) ValidateStreakForMissedDays();
  if (!IsDayFullyCompletedAndClaimed(dayKey)) return false;
  DailyQuestStreakData streak = Streak();
  if (!QuestProgressLogic::TryCompleteDay(streak, dayKey, reachedMilestone)) return false;
  StoreStreak(streak);
  if (reachedMilestone > 0) {
    // Stored before the reward is announced, so the debt is on record whatever happens during the
    // announcement.
    unpaidStreakMilestone->SetValue(reachedMilestone);
    SendQuestStreakMilestoneDesignEvent(reachedMilestone);
    GrantStreakMilestoneReward(reachedMilestone);
  }
  return true;
}

bool QuestManager::EvaluateDayCompletionAndUpdateStreak() {
  int reachedMilestone = 0;
  return EvaluateDayCompletionAndUpdateStreak(TodayKey(), true, reachedMilestone);
}

void QuestManager::ResetCycleProgressForNewDayIfNeeded(const std::string& newDayKey) {
  DailyQuestStreakData streak = Streak();
  // Written back only when the reset changed something.
  if (QuestProgressLogic::TryResetCycleProgressForNewDay(streak, newDayKey)) StoreStreak(streak);
}

void QuestManager::GrantStreakMilestoneReward(int /*reachedMilestone*/) {
  // Every milestone gives the same list; the streak's claim panel grants all of it.
  auto& live = Live().milestoneRewards;
  // Falls back to the wired list when the live one is empty.
  auto& rewards = live.empty() ? _wiring.milestoneRewards : live;
  for (auto& reward : rewards) {
    reward.analyticsReason = "reward";
    reward.analyticSource = "quest";
  }
  // The event carries just the last reward, or a default one when the list is empty.
  onMilestoneRewardClaimed->Raise(rewards.empty() ? RewardDefinition{} : rewards.back());
}

void QuestManager::SendQuestStreakMilestoneDesignEvent(int reachedMilestone) {
  const std::string milestone = std::to_string(reachedMilestone);
  SendDesignEvent(AnalyticsDesignEventPrefix::GameInteraction, "QuestStreakMilestone", milestone,
                  {{"milestone", reachedMilestone}});
}

}  // namespace Brackenhold::Meta::Daily
