/*
 * Builds a mode object for the chosen game mode, feeds it a word and attempts, and carries its
 * results into the player's stored progress. StartLevel picks the Init method; the mode then
 * reports back through events, and finished levels arrive through one listener shared by all
 * modes. ResetLevel replaces the mode with the next level's, while OnGameOver ends the visit. At
 * most one mode is current, and its handlers must be removed before its node is destroyed.
 * Progress is loaded, changed and saved per language, with writes to disk gathered into a delayed
 * flush.
 */
#include "game/modes/level_manager.h"

#include <utility>

#include "ads/level_interstitial_gate.h"
#include "backend/core/pelm_services.h"
#include "duels/core/duel_session.h"
#include "engine/core/date_time.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/storage/prefs.h"
#include "foundation/feedback/sound_events.h"
#include "foundation/logging/my_debug.h"
#include "game/language/language_events.h"
#include "game/modes/daily_challenge_mode.h"
#include "game/modes/journey_level_result_signals.h"
#include "game/modes/journey_mode.h"
#include "game/modes/level_events.h"
#include "game/modes/level_saves.h"
#include "game/modes/marathon_mode.h"
#include "game/progress/player_level_info_repository.h"
#include "game/resources/resource_definitions.h"
#include "game/words/packs/word_packs.h"
#include "game/words/word_validator_cached.h"
#include "meta/daily/service/daily_challenge_service.h"

namespace Brackenhold::Game {
namespace {

using Meta::Daily::DailyChallengeService;
using Meta::Daily::DailyWordsDatabase;

/// The lists are read when the update asks, so that it sees them as they are then. They live for the whole run. Every
/// daily word follows, so that a pack that drops one is refused.
WordPacks::AnswerWords AnswersOf(std::vector<ListOfStringVariable*> lists, LanguageType language) {
  // The closure owns its vector of pointers but not the lists behind them, which it reads anew on
  // each call.
  return [lists = std::move(lists), language] {
    std::vector<std::string> words;
    for (ListOfStringVariable* list : lists) {
      // A null entry is skipped, so callers may pass lists that are not set.
      if (!list) continue;
      const std::vector<std::string>& more = list->Value();
      words.insert(words.end(), more.begin(), more.end());
    }
    const bool isEnglish = language == LanguageType::English;
    for (const Meta::Daily::DailyChallengeWordEntry& entry : DailyWordsDatabase::Shipped().Entries()) {
      words.push_back(isEnglish ? entry.englishNormal : entry.farsiNormal);
      words.push_back(isEnglish ? entry.englishPlus : entry.farsiPlus);
    }
    return words;
  };
}

/// What a monthly badge's chest may hold.
std::vector<Meta::Shop::RewardDefinition> DailyRewardTemplates() {
  std::vector<Meta::Shop::RewardDefinition> templates;
  for (const ResourceType type :
       {ResourceType::Coin, ResourceType::Hint, ResourceType::RemoveLetter, ResourceType::MosaicRandomShard}) {
    // Stores a pointer to the shared definition, so that definition must outlive the template.
    templates.push_back({.Resource = &DefinitionOf(type)});
  }
  return templates;
}

}  // namespace

void LevelManager::OnCreated() {
  // One listener serves the manager's whole life; BindFinishHandler and UnbindMode change only
  // what its response holds.
  _finishLevelGameEventListener = &GetNode().Add<GameEventListenerOf<FinishLevelDataModel>>(*finishLevelGameEvent);
  Listen(this, *onLanguageChangedEvent, &LevelManager::OnChangeLanguage);
  // Before anything asks for the progress, even if start-up has not reached `Initialize` yet.
  LoadPlayerInfo();
}

void LevelManager::OnActivated() {
  // Removing first keeps a single subscription even if activation is repeated without a
  // deactivation between.
  Pelm::Core::PelmServices::OnServicesReady->Remove({this, &LevelManager::UpdateWordPack});
  Pelm::Core::PelmServices::OnServicesReady->Add({this, &LevelManager::UpdateWordPack});
}

void LevelManager::OnDeactivated() {
  Pelm::Core::PelmServices::OnServicesReady->Remove({this, &LevelManager::UpdateWordPack});
  Ads::LevelInterstitialGate::ExitLevel();
  // A delayed flush may not get to run once the manager is inactive, so a pending one is written
  // now.
  FlushPrefsSave();
}

void LevelManager::OnAppPaused(bool isPaused) {
  if (isPaused) FlushPrefsSave();
}

void LevelManager::OnAppQuitting() { FlushPrefsSave(); }

void LevelManager::Initialize() {
  LoadPlayerInfo();
  // The service gets the shared variables and events themselves, so the selection and language it
  // works with are the ones InitDailyChallengeMode reads.
  DailyChallengeService::Initialize({.progress = *Meta::Daily::dailyChallengeProgressVariable,
                                     .selection = *Meta::Daily::dailyChallengeSelectionVariable,
                                     .gameMode = *gameModeVariable,
                                     .language = *languageVariable,
                                     .words = DailyWordsDatabase::Shipped(),
                                     .collectibles = Meta::Daily::DailyChallengeCollectibleDatabase::Shipped(),
                                     .claimReward = *Meta::Shop::claimRewardGameEvent,
                                     .rewardTemplates = DailyRewardTemplates()});
  UpdateWordPack();
}

void LevelManager::Tick() {
  DailyChallengeService::RefreshTrustedTodayIfNeeded();
  DailyChallengeService::ProcessDeferredUpdates();
  // Every zone's midnight falls on a quarter hour of UTC.
  constexpr std::int64_t kQuarterHour = 15 * TimeSpan::kTicksPerMinute;
  // Sleeps until the next quarter hour: at 10:07 UTC, 7 minutes are gone, so it wakes in 8
  // minutes, or 480 seconds. Exactly on a boundary the remainder is 0 and it sleeps the full 15
  // minutes.
  const std::int64_t intoQuarter = Time::UtcTicks() % kQuarterHour;
  WakeIn(static_cast<double>(kQuarterHour - intoQuarter) / TimeSpan::kTicksPerSecond);
}

void LevelManager::UpdateWordPack() {
  const LanguageType language = CurrentLanguage();
  // Packs are named after the language, so there is nothing to ask for until one is chosen.
  if (language == LanguageType::None) return;
  WordPacks::UpdateWhenPossible(EnumName(language), AnswersOf(AnswerLists(language), language));
}

// The same update as UpdateWordPack, but awaited for at most `timeout`; gives false at once when
// no language is chosen.
Task<bool> LevelManager::WaitForWordPack(TimeSpan timeout) {
  const LanguageType language = CurrentLanguage();
  if (language == LanguageType::None) co_return false;
  co_return co_await WordPacks::UpdateWithin(EnumName(language), AnswersOf(AnswerLists(language), language), timeout);
}

std::vector<std::string> LevelManager::AnswerWords(LanguageType language) const {
  return AnswersOf(AnswerLists(language), language)();
}

std::vector<ListOfStringVariable*> LevelManager::AnswerLists(LanguageType language) const {
  if (language != LanguageType::Persian) {
    return {&_wiring.journeyEnglishLevelWordsVariable, &_wiring.marathonEnglishLevelWordsVariable};
  }
  // Takes the lists of every Persian test group, not just the player's own, so a pack must keep
  // the answers of all of them.
  std::vector<ListOfStringVariable*> lists = _wiring.levelABTestHandler.AllLevelWords();
  lists.push_back(&_wiring.marathonPersianLevelWordsVariable);
  return lists;
}

void LevelManager::StartGameFirstTime() {
  // Only entry to the board starts a new session. ResetLevel calls StartLevel directly, so wins
  // keep adding up from one level to the next.
  if (gameModeVariable->Value() == GameMode::Journey) JourneyLevelResultSignals::StartSession();
  StartLevel();
  // Checks the kind of the mode that was really made, not the one requested, so no restore is
  // offered when Marathon could not start.
  if (_currentKind == GameMode::Marathon) CheckForStreakRestore();
}

void LevelManager::StartLevel() {
  const GameMode mode = gameModeVariable->Value();
  switch (mode) {
    case GameMode::Journey: InitJourneyLevels(); break;
    case GameMode::Marathon: InitMarathonMode(); break;
    case GameMode::DailyChallenge: InitDailyChallengeMode(); break;
    case GameMode::Duel: InitDuelMode(); break;
    case GameMode::None: break;
  }
  RequestMusic(_wiring.inGameMusic);
  // Raised after the Init method, because InitializeLevel has to publish the level before
  // listeners hear that it started.
  onLevelStartGameEvent->Raise();
}

void LevelManager::InitJourneyLevels() {
  const std::vector<std::string>* list = PlayableWords(GameMode::Journey, journeyLevelWordsVariable());
  // PlayableWords has already logged the reason and raised onLevelOver, so the caller just stops.
  if (!list) return;
  IGameMode& mode = CreateMode(_wiring.journeyModeTemplate, GameMode::Journey);
  const int level = playerLevelInfoVariable->Value().CurrentJourneyLevel;
  // A copy taken before InitializeLevel, which may empty the stored save if it belongs to another
  // level.
  const LevelSaveDataModel saved = mode.GetLevelSaveDataModel();
  mode.currentSceneObject().SetName(fmt::format("Journey {}", level));

  // Levels start at 1, and the list starts again after its last word.
  std::u16string word = Text::ToUtf16((*list)[static_cast<std::size_t>(level - 1) % list->size()]);
  // A level in progress keeps its answer, even if the lists have changed; a board of another level is not this one's.
  if (!saved.currentWord.empty() && !LevelSaves::IsForAnotherLevel(saved, level)) word = saved.currentWord;
  // Comes after the choice between list word and saved word, since the dictionary must match the
  // length of the word in play.
  const int length = LoadDictionaryOf(word);
  MyDebug::Verbose("Starting Level {} with word '{}'", level, Text::ToUtf8(word));
  mode.InitializeLevel({.CurrentWord = word, .MaxAttempts = kMaxAttempts, .WordLength = length, .CurrentLevel = level});
}

void LevelManager::InitMarathonMode() {
  const std::vector<std::string>* list = PlayableWords(GameMode::Marathon, marathonLevelWordsVariable());
  if (!list) return;
  IGameMode& mode = CreateMode(_wiring.marathonModeTemplate, GameMode::Marathon);
  const int streak = playerLevelInfoVariable->Value().CurrentMarathonStreak;
  mode.currentSceneObject().SetName(fmt::format("Marathon {}", streak));

  // These two events exist only on MarathonMode. One moves the streak aside on a loss, the other
  // puts it back when the player saves it.
  if (auto* marathon = dynamic_cast<MarathonMode*>(&mode)) {
    marathon->onResetStreakOnLoseLevel.Add({this, &LevelManager::ResetStreakAndKeepStreakTemp});
    marathon->onSaveStreak.Add({this, &LevelManager::RestoreMarathonStreakTemp});
  }

  // Drawn at random for each start; a saved Marathon level replaces this word inside
  // InitializeLevel.
  const std::u16string word = Text::ToUtf16(Random::Pick(*list));
  mode.InitializeLevel({.CurrentWord = word,
                        .MaxAttempts = kMaxAttempts,
                        .WordLength = LoadDictionaryOf(word),
                        .CurrentLevel = streak,
                        .isRestoreReady = StreakHistoryHandler::HasRestore(),
                        .OnRestoreCallback = {this, &LevelManager::CheckForStreakRestore}});
}

void LevelManager::InitDailyChallengeMode() {
  // Held by value, so a change of the selection while the mode is being set up cannot alter the
  // day or the word halfway.
  const std::optional<Meta::Daily::DailyChallengeSelectionData> selection =
      Meta::Daily::dailyChallengeSelectionVariable->Value();
  // Without a word the board would stand empty with no way back, so the player goes back to the menu.
  if (!selection) {
    MyDebug::LogError("DailyChallengeSelectionVariable has no value.");
    return onLevelOver.Raise();
  }
  const Meta::Daily::DailyChallengeWordEntry* entry = DailyWordsDatabase::Shipped().GetEntry(selection->dayIndex);
  if (!entry) {
    MyDebug::LogError("No daily challenge entry for day index {}", selection->dayIndex);
    return onLevelOver.Raise();
  }
  // Tested before CreateMode, which calls the template without checking it.
  if (!TemplateOf(GameMode::DailyChallenge)) return LeaveUnbuiltMode(GameMode::DailyChallenge);
  IGameMode& mode = CreateMode(_wiring.dailyChallengeModeTemplate, GameMode::DailyChallenge);
  // The name is also the mode's save key, so it is set before InitializeLevel.
  mode.currentSceneObject().SetName(DailyChallengeMode::ObjectName(selection->dayIndex, selection->isPlus));
  const bool isEnglish = CurrentLanguage() == LanguageType::English;
  const std::string& word = selection->isPlus ? (isEnglish ? entry->englishPlus : entry->farsiPlus)
                                              : (isEnglish ? entry->englishNormal : entry->farsiNormal);
  const std::u16string letters = Text::ToUtf16(word);
  mode.InitializeLevel({.CurrentWord = letters,
                        .MaxAttempts = kMaxAttempts,
                        .WordLength = LoadDictionaryOf(letters),
                        .CurrentLevel = selection->dayIndex});
}

// The duel's word never reaches the device: the board holds question marks, and the mode learns each guess's colours
// from the duel service.
void LevelManager::InitDuelMode() {
  if (!TemplateOf(GameMode::Duel)) return LeaveUnbuiltMode(GameMode::Duel);
  const std::optional<Duels::Core::DuelMatch>& match = Duels::Core::DuelSession::Match();
  // Without a match the board still opens, with the rules' word length, the usual attempts and
  // round 1.
  const int length = match ? match->WordLength : Duels::Core::DuelRules::WordLength;
  // MakeMode, not CreateMode: a duel gets no finish handler, extra guess or next-level reset, only
  // its own game-over handler.
  IGameMode& mode = MakeMode(_wiring.duelModeTemplate, GameMode::Duel);
  mode.currentSceneObject().SetName("Duel " + (match ? match->Id : std::string()));
  mode.onGameOver.Add({this, &LevelManager::OnDuelGameOver});
  WordValidatorCached::LoadLevelWords(CurrentLanguageName(), length);
  // A length of 5 gives five question marks. The clamp matters because a negative length cast to
  // size_t would ask for an enormous string.
  mode.InitializeLevel({.CurrentWord = std::u16string(static_cast<std::size_t>(std::max(0, length)), u'?'),
                        .MaxAttempts = match ? match->MaxGuesses : kMaxAttempts,
                        .WordLength = length,
                        .CurrentLevel = match ? match->Round : 1});
}

// Checks everything that could stop a mode before one is built. A null result means the level has
// already been ended with onLevelOver; otherwise the pointer refers to the variable's own list and
// is not a copy.
const std::vector<std::string>* LevelManager::PlayableWords(GameMode mode, ListOfStringVariable& list) {
  if (!TemplateOf(mode)) {
    LeaveUnbuiltMode(mode);
    return nullptr;
  }
  if (list.Value().empty()) {
    MyDebug::LogError("The {} of {} has no words", EnumName(mode), CurrentLanguageName());
    onLevelOver.Raise();
    return nullptr;
  }
  return &list.Value();
}

ModeTemplate LevelManager::TemplateOf(GameMode mode) const {
  switch (mode) {
    case GameMode::Journey: return _wiring.journeyModeTemplate;
    case GameMode::Marathon: return _wiring.marathonModeTemplate;
    case GameMode::DailyChallenge: return _wiring.dailyChallengeModeTemplate;
    case GameMode::Duel: return _wiring.duelModeTemplate;
    case GameMode::None: break;
  }
  return nullptr;
}

int LevelManager::LoadDictionaryOf(const std::u16string& word) {
  // Counts UTF-16 units, the same units the board's word is stored in.
  const int length = static_cast<int>(word.size());
  WordValidatorCached::LoadLevelWords(CurrentLanguageName(), length);
  return length;
}

void LevelManager::LeaveUnbuiltMode(GameMode mode) {
  MyDebug::LogError("The level manager has no {} mode template", EnumName(mode));
  onLevelOver.Raise();
}

IGameMode& LevelManager::MakeMode(ModeTemplate modeTemplate, GameMode kind) {
  IGameMode& mode = modeTemplate(GetNode());
  // The handle ties the mode to its scene node, and its users test Get() for null before they
  // touch the mode.
  _currentMode = Handle<IGameMode>(mode, mode.currentSceneObject());
  _currentKind = kind;
  return mode;
}

IGameMode& LevelManager::CreateMode(ModeTemplate modeTemplate, GameMode kind) {
  // Must come first: it sets _currentKind, which BindFinishHandler reads to choose the handler.
  IGameMode& mode = MakeMode(modeTemplate, kind);
  mode.onGameOver.Add({this, &LevelManager::OnGameOver});
  mode.onExtraGuess.Add({this, &LevelManager::ExtraGuess});
  mode.onResetGame.Add({this, &LevelManager::ResetLevel});
  BindFinishHandler();
  return mode;
}

// Adds the progress handler for the current kind; Daily Challenge and Duel get none, as they
// change neither the Journey level nor the Marathon streak. The handlers remove themselves on the
// first result, so each call here covers one end of a level.
void LevelManager::BindFinishHandler() {
  Event<FinishLevelDataModel>& response = _finishLevelGameEventListener->response;
  if (_currentKind == GameMode::Journey) response.Add({this, &LevelManager::OnJourneyLevelFinished});
  if (_currentKind == GameMode::Marathon) response.Add({this, &LevelManager::OnMarathonLevelFinished});
}

// Takes off every handler that any kind of mode could have, so callers need not know how the
// current one was wired. Must run while _currentMode still points at the mode.
void LevelManager::UnbindMode() {
  Event<FinishLevelDataModel>& response = _finishLevelGameEventListener->response;
  response.Remove({this, &LevelManager::OnJourneyLevelFinished});
  response.Remove({this, &LevelManager::OnMarathonLevelFinished});
  if (IGameMode* mode = _currentMode.Get()) {
    mode->onGameOver.Remove({this, &LevelManager::OnGameOver});
    mode->onGameOver.Remove({this, &LevelManager::OnDuelGameOver});
    mode->onExtraGuess.Remove({this, &LevelManager::ExtraGuess});
    mode->onResetGame.Remove({this, &LevelManager::ResetLevel});
  }
  if (auto* marathon = dynamic_cast<MarathonMode*>(_currentMode.Get())) {
    marathon->onResetStreakOnLoseLevel.Remove({this, &LevelManager::ResetStreakAndKeepStreakTemp});
    marathon->onSaveStreak.Remove({this, &LevelManager::RestoreMarathonStreakTemp});
  }
}

// The order matters: handlers come off first so nothing calls back during the teardown, then the
// mode stops hearing the board, then its node goes, and last the handle and kind are cleared.
void LevelManager::TearDownMode() {
  UnbindMode();
  if (IGameMode* mode = _currentMode.Get()) {
    mode->UnsubscribeToEvents();
    mode->currentSceneObject().Destroy();
  }
  _currentMode = nullptr;
  _currentKind = GameMode::None;
}

void LevelManager::OnJourneyLevelFinished(const FinishLevelDataModel& finished) {
  // Removed at once so a level is counted a single time. ExtraGuess binds it again when a lost
  // level goes on.
  _finishLevelGameEventListener->response.Remove({this, &LevelManager::OnJourneyLevelFinished});
  PlayerLevelInfo info = GetPlayerLevelInfo();
  if (finished.IsWin) {
    JourneyLevelResultSignals::RegisterCompletedWin();
    // Derived from the finished level and not by adding to the stored number: winning level 12
    // stores 13, and a loss leaves the number as it was.
    info.CurrentJourneyLevel = finished.CurrentLevel + 1;
  }
  SetPlayerLevelInfo(info);
}

void LevelManager::OnMarathonLevelFinished(const FinishLevelDataModel& finished) {
  _finishLevelGameEventListener->response.Remove({this, &LevelManager::OnMarathonLevelFinished});
  PlayerLevelInfo info = GetPlayerLevelInfo();
  // A win on streak 4 with best 4 makes both 5. A loss does not touch the streak here;
  // ResetStreakAndKeepStreakTemp does that through the mode's own event.
  if (finished.IsWin) {
    ++info.CurrentMarathonStreak;
    info.BestMarathonStreak = std::max(info.BestMarathonStreak, info.CurrentMarathonStreak);
  }
  ++info.CurrentMarathonPlayed;
  SetPlayerLevelInfo(info);
}

void LevelManager::ExtraGuess() {
  // The loss removed the finish handler; the level's later end must be counted too.
  BindFinishHandler();
  // The loss had set the stored streak to 0, so going on with the level puts the kept value back.
  if (_currentKind == GameMode::Marathon) RestoreMarathonStreakTemp();
}

void LevelManager::ResetLevel() {
  // The old mode goes before StartLevel makes the new one, since _currentMode holds just one.
  // onLevelOver is not raised, as the player stays on the board.
  TearDownMode();
  gameOverGameEvent->Raise();
  // Runs before StartLevel, so a streak lost in the old level cannot be put back by an extra guess
  // in the new one.
  RemoveMarathonStreakTemp();
  StartLevel();
}

// Removes the level without raising gameOverGameEvent or onLevelOver, and does nothing when no
// mode is running.
void LevelManager::DestroyLevel() {
  if (!_currentMode) return;
  TearDownMode();
  // The loss is in the streak history already; a kept streak must not come back in a later visit.
  _keptMarathonStreak = -1;
}

void LevelManager::OnGameOver() {
  // Torn down before the events, so listeners find no current mode and may start another.
  TearDownMode();
  _keptMarathonStreak = -1;
  gameOverGameEvent->Raise();
  onLevelOver.Raise();
}

// A duel keeps no marathon streak, and its mode's unsubscribing again is harmless.
void LevelManager::OnDuelGameOver() {
  TearDownMode();
  gameOverGameEvent->Raise();
  onLevelOver.Raise();
}

void LevelManager::ResetStreakAndKeepStreakTemp() {
  PlayerLevelInfo info = GetPlayerLevelInfo();
  // Kept before the stored value is zeroed. Losing at streak 7 keeps 7, stores 0 and records 7 in
  // the history.
  _keptMarathonStreak = info.CurrentMarathonStreak;
  info.CurrentMarathonStreak = 0;
  SetPlayerLevelInfo(info);
  StreakHistoryHandler::RecordLastLostStreak(_keptMarathonStreak);
}

void LevelManager::RestoreMarathonStreakTemp() {
  // Negative means nothing is kept. Zero is a real value, left by a loss at streak 0.
  if (_keptMarathonStreak < 0) return;
  PlayerLevelInfo info = GetPlayerLevelInfo();
  // The exchange also empties the kept value, so a second call cannot restore the same streak
  // again.
  info.CurrentMarathonStreak = std::exchange(_keptMarathonStreak, -1);
  SetPlayerLevelInfo(info);
  // The streak is running again, so its entry as a lost one must go, or it could be offered for
  // restoring as well.
  _wiring.streakHistoryHandler.RemoveStreak();
}

void LevelManager::RestoreStreakHistory(int streakToRestore) {
  PlayerLevelInfo info = GetPlayerLevelInfo();
  info.CurrentMarathonStreak = streakToRestore;
  SetPlayerLevelInfo(info);
  // Drops the temporary copy so a later RestoreMarathonStreakTemp cannot overwrite the streak just
  // restored.
  _keptMarathonStreak = -1;
  _wiring.streakHistoryHandler.RemoveStreak();
  // Without this the running round would still play for level 0, and losing it would offer nothing to save.
  if (_currentMode) {
    LoadLevelDataModel level = loadLevelVariable->Value();
    level.CurrentLevel = streakToRestore;
    loadLevelVariable->SetValue(level);
  }
}

// The chance to save the streak has gone by; only the restore offer can bring it back now.
void LevelManager::RemoveMarathonStreakTemp() {
  StreakHistoryHandler::RecordLastLostStreak(std::exchange(_keptMarathonStreak, -1));
}

void LevelManager::CheckForStreakRestore() {
  StreakHistoryHandler& history = _wiring.streakHistoryHandler;
  // The streak is read when the callback runs, not when the offer is made.
  history.CheckAndOfferRestore({this, [this, &history] { RestoreStreakHistory(history.StreakToRestore()); }});
}

PlayerLevelInfo LevelManager::GetPlayerLevelInfo() {
  // Reloads for the current language on each call, so the handlers here change what is stored and
  // not a stale copy. Each of them follows the same steps: get, change, SetPlayerLevelInfo.
  LoadPlayerInfo();
  return playerLevelInfoVariable->Value();
}

void LevelManager::SetPlayerLevelInfo(const PlayerLevelInfo& info) {
  // The variable is set before saving because SavePlayerInfo raises its event with the variable's
  // value.
  playerLevelInfoVariable->SetValue(info);
  SavePlayerInfo(info);
}

void LevelManager::LoadPlayerInfo() {
  playerLevelInfoVariable->SetValue(PlayerLevelInfoRepository::Load(CurrentLanguage()));
}

void LevelManager::SavePlayerInfo(const PlayerLevelInfo& info) {
  PlayerLevelInfoRepository::Save(info, CurrentLanguage());
  playerLevelInfoGameEvent->Raise(playerLevelInfoVariable->Value());
  // The repository has the new values now; the flush that follows is shared with other saves made
  // within the delay.
  ScheduleFlush();
}

JourneyMode* LevelManager::CurrentJourneyMode() const {
  return _currentKind == GameMode::Journey ? dynamic_cast<JourneyMode*>(_currentMode.Get()) : nullptr;
}

ListOfStringVariable& LevelManager::journeyLevelWordsVariable() const {
  if (CurrentLanguage() == LanguageType::English) return _wiring.journeyEnglishLevelWordsVariable;
  // Persian players get the list of their test group; if that group has none, the English list is
  // used.
  ListOfStringVariable* persian = GetPersianJourneyLevelAbTestWords();
  return persian ? *persian : _wiring.journeyEnglishLevelWordsVariable;
}

ListOfStringVariable* LevelManager::GetPersianJourneyLevelAbTestWords() const {
  return _wiring.levelABTestHandler.GetLevelAbTestData().levelWords;
}

ListOfStringVariable& LevelManager::marathonLevelWordsVariable() const {
  return CurrentLanguage() == LanguageType::English ? _wiring.marathonEnglishLevelWordsVariable
                                                    : _wiring.marathonPersianLevelWordsVariable;
}

void LevelManager::OnChangeLanguage() {
  // Progress is stored per language, so it is loaded before the daily service and the word pack
  // turn to the new one.
  LoadPlayerInfo();
  DailyChallengeService::ReloadProgress();
  DailyChallengeService::RefreshTrustedToday();
  UpdateWordPack();
}

void LevelManager::ScheduleFlush() {
  // The first save starts the timer and later ones join it, so several saves within
  // PrefsSaveDelaySeconds cost one flush.
  if (!_pendingFlush) _pendingFlush = StartRoutine(FlushLater());
}

Routine LevelManager::FlushLater() {
  co_await DelayRealtime(PrefsSaveDelaySeconds);
  // Cleared before flushing, so the next save can schedule a flush of its own.
  _pendingFlush = nullptr;
  Prefs::Flush();
}

void LevelManager::FlushPrefsSave() {
  // No pending routine means no save of this class is waiting, so there is nothing to write.
  if (!_pendingFlush) return;
  // The timer is stopped so the same changes are not flushed a second time later.
  StopRoutine(_pendingFlush);
  _pendingFlush = nullptr;
  Prefs::Flush();
}

}  // namespace Brackenhold::Game
