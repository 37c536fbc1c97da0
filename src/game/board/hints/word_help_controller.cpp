/*
 * Measures the time since the player last acted and, once the configured limit has passed, raises
 * one suggested word for the current guess count. Events keep the state: loading and finishing a
 * level open and close the gate, input toggles hold it, and typing, submitting and the reveal hint
 * restart the timer. Tick reads that state and either returns, asks to be woken when the rest of
 * the wait is over, or marks the guess count as handled and builds a suggestion. Words come from a
 * cached journey list first and from the loaded dictionary when that gives nothing.
 */
#include "game/board/hints/word_help_controller.h"

#include <algorithm>
#include <set>

#include "backend/data/config/word_help_config.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "foundation/analytics/analytics_events.h"
#include "game/board/guess_events.h"
#include "game/board/hard_mode.h"
#include "game/board/hints/hint_events.h"
#include "game/board/hints/word_help_eligibility.h"
#include "game/board/hints/word_help_suggestion_selector.h"
#include "game/language/language_events.h"
#include "game/tutorial_gate/i_tutorial_gate.h"
#include "game/words/rules/word_normalize_util.h"
#include "game/words/word_lists.h"
#include "game/words/word_validator_cached.h"

namespace Brackenhold::Game::Board {
namespace {

double Now() { return Time::UnscaledElapsed(); }

int AttemptsUsed(const LoadLevelDataModel& level) { return level.CurrentAttempt(); }

}  // namespace

// Tick does nothing until HandleLevelLoaded has run once, since _levelActive starts false.
void WordHelpController::OnActivated() {
  loadLevelGameEvent->RegisterListener({this, &WordHelpController::HandleLevelLoaded});
  finishLevelGameEvent->RegisterListener({this, &WordHelpController::HandleLevelFinished});
  onPlayerSubmittedCorrectWord->RegisterListener({this, &WordHelpController::HandleSubmittedWord});
  onRevealLetterHintUsed->RegisterListener({this, &WordHelpController::HandleRevealLetterHintUsed});
  onInputToggle->RegisterListener({this, &WordHelpController::HandleInputToggle});
  // Typing is activity too, or a player who types slowly would be offered a word in the middle of one.
  onPlayerAddedCharacter->RegisterListener({this, &WordHelpController::HandleActivity});
  onPlayerRemovedCharacter->RegisterListener({this, &WordHelpController::HandleActivity});
}

// Must mirror OnActivated entry for entry, so that no listener keeps pointing at a controller that
// is no longer active.
void WordHelpController::OnDeactivated() {
  loadLevelGameEvent->UnregisterListener({this, &WordHelpController::HandleLevelLoaded});
  finishLevelGameEvent->UnregisterListener({this, &WordHelpController::HandleLevelFinished});
  onPlayerSubmittedCorrectWord->UnregisterListener({this, &WordHelpController::HandleSubmittedWord});
  onRevealLetterHintUsed->UnregisterListener({this, &WordHelpController::HandleRevealLetterHintUsed});
  onInputToggle->UnregisterListener({this, &WordHelpController::HandleInputToggle});
  onPlayerAddedCharacter->UnregisterListener({this, &WordHelpController::HandleActivity});
  onPlayerRemovedCharacter->UnregisterListener({this, &WordHelpController::HandleActivity});
}

void WordHelpController::OnAppFocusChanged(bool hasFocus) {
  // Restarts on return, so the time spent away does not count as idling. OnAppPaused does the same
  // on resume.
  if (hasFocus) ResetIdleTimer();
}

void WordHelpController::OnAppPaused(bool isPaused) {
  if (!isPaused) ResetIdleTimer();
}

void WordHelpController::ResetIdleTimer() { _lastActivityTime = Now(); }

void WordHelpController::HandleLevelLoaded(const LoadLevelDataModel& level) {
  // Minus one means that no guess count is handled yet. CanOffer refuses negative counts, so the
  // value cannot hide a real offer.
  _handledAttempt = -1;
  _levelActive = true;
  _inputEnabled = true;
  // With the flag cleared, a level that begins in hard mode looks like a switch into it, and the
  // next Tick that gets that far withdraws any suggestion.
  _hardModeWasActive = false;
  ReleaseCandidatesPastMaxLevel(level);
  ResetIdleTimer();
}

void WordHelpController::HandleLevelFinished() {
  _levelActive = false;
  _inputEnabled = false;
}

void WordHelpController::HandleSubmittedWord() {
  // The new guess changes what is known, so an offer becomes possible again after a fresh wait.
  _handledAttempt = -1;
  ResetIdleTimer();
}

void WordHelpController::HandleRevealLetterHintUsed() {
  // A revealed letter also changes what is known, so the same guess count may get a second offer.
  // The empty suggestion raised next withdraws the earlier word, which was chosen without that
  // letter.
  _handledAttempt = -1;
  onWordHelpSuggested->Raise(std::nullopt);
  ResetIdleTimer();
}

void WordHelpController::HandleInputToggle(bool enabled) {
  _inputEnabled = enabled;
  // Turning input off leaves the timer alone because Tick stops at the flag. Turning it on
  // restarts the timer, so locked time is not counted.
  if (enabled) ResetIdleTimer();
}

bool WordHelpController::IsHardModeActive() { return hardModeStatus->Value(); }

bool WordHelpController::IsJourneyMode() { return gameModeVariable->Value() == GameMode::Journey; }

// Acts on changes only, not on each Tick. Entering hard mode raises one empty suggestion, and
// leaving it restarts the timer so that the time spent in it does not count.
void WordHelpController::UpdateHardModeSuppression(bool hardModeActive) {
  if (hardModeActive && !_hardModeWasActive) onWordHelpSuggested->Raise(std::nullopt);
  if (!hardModeActive && _hardModeWasActive) ResetIdleTimer();
  _hardModeWasActive = hardModeActive;
}

void WordHelpController::Tick() {
  if (!_levelActive || !_inputEnabled) return;
  const LoadLevelDataModel& level = loadLevelVariable->Value();
  const bool hardMode = IsHardModeActive();
  // Has to come before the eligibility check, which returns early in hard mode and would leave the
  // switch unnoticed.
  UpdateHardModeSuppression(hardMode);
  // The idle time counts from the tutorial's end.
  if (const ITutorialGate* tutorial = TutorialGate(); tutorial && tutorial->IsTutorialPlaying()) {
    ResetIdleTimer();
    return;
  }
  const int attemptsUsed = AttemptsUsed(level);
  // Without this an idle player would get a new word in tick after tick, as nothing else here
  // changes once the wait is over.
  if (attemptsUsed == _handledAttempt) return;
  const Pelm::Config::WordHelpConfig& config = Pelm::Config::WordHelpConfigPrefs::CurrentInstance();
  if (!WordHelpEligibility::CanOffer(&config, level.CurrentLevel, attemptsUsed, GetTotalAttempts(level),
                                     IsJourneyMode(), hardMode)) {
    return;
  }
  // With the last activity at 100, a limit of 20 and a clock at 112, 8 seconds are left and Tick
  // asks to be woken then. A negative limit counts as zero. Activity in the meantime moves the
  // start, and the woken Tick computes the rest anew.
  if (const double left = _lastActivityTime + std::max(0.0f, config.idleTimeSeconds) - Now(); left > 0) {
    return WakeIn(left);
  }
  // One try per guess count, found or not.
  _handledAttempt = attemptsUsed;
  TryRaiseSuggestion(level);
}

// Takes the larger of the level's own total and the saved one, with negative parts read as zero.
// Six attempts and two extra guesses give 8; a saved 7 leaves it at 8, a saved 9 raises it to 9.
int WordHelpController::GetTotalAttempts(const LoadLevelDataModel& level) {
  const int saved = level.SaveData ? std::max(0, level.SaveData->maxAttempts) : 0;
  return std::max(std::max(0, level.MaxAttempts) + std::max(0, level.ExtraGuesses), saved);
}

void WordHelpController::TryRaiseSuggestion(const LoadLevelDataModel& level) {
  if (CurrentLanguage() == LanguageType::None || level.CurrentWord.empty()) return;
  const std::string language = CurrentLanguageName();
  const std::u16string answer = WordNormalizeUtil::NormalizeStringAllLanguages(level.CurrentWord, language);
  // Measured on the normalised answer, because the candidates are normalised before their length
  // is compared with it.
  const int length = static_cast<int>(answer.size());

  // Both lists are views into _normalizedCandidates, so they may be used only while their entries
  // stay in the cache. Here they do not outlive the call.
  const auto preferred = GetNormalizedCandidates(JourneyCandidates, language, length,
                                                 [&language] { return GetJourneySuggestionWords(language); });
  const auto fallback = [&] {
    // The dictionary's source is part of the cache key, so after a change of source the old list
    // is not found and a new one is built.
    const std::string source =
        fmt::format("{}{}", DatabaseCandidates, WordValidatorCached::CurrentSource().value_or(""));
    return GetNormalizedCandidates(source, language, length, [&] {
      return WordValidatorCached::GetLoadedWordsForLanguageLength(language, length);
    });
  };
  // Without save data both pointers are null, which the selector reads as no guesses and no hints.
  const LevelSaveDataModel* save = level.SaveData.get();
  const auto suggestion = WordHelpSuggestionSelector::TryCreateSuggestionWithLazyFallback(
      preferred, fallback, answer, save ? &save->guesses : nullptr, save ? &save->revealedLetters : nullptr, &_random);
  if (!suggestion) return;  // What is on screen stays.
  onWordHelpSuggested->Raise(suggestion);
  SendSuggestionDesignEvent(level, language, *suggestion);
}

std::vector<std::u16string> WordHelpController::GetJourneySuggestionWords(std::string_view language) {
  std::vector<std::u16string> words;
  // A language without a journey list leaves this null and yields no words, which sends the search
  // on to the dictionary.
  const std::vector<std::string>* source = nullptr;
  if (language == "English") source = &WordLists::englishJourneySuggestionWords->Value();
  if (language == "Persian") source = &WordLists::persianJourneySuggestionWords->Value();
  if (!source) return words;
  words.reserve(source->size());
  for (const std::string& word : *source) words.push_back(Text::ToUtf16(word));
  return words;
}

std::span<const std::u16string> WordHelpController::GetNormalizedCandidates(std::string_view sourceName,
                                                                            std::string_view language,
                                                                            int expectedLength,
                                                                            const std::function<Candidates()>& source) {
  // For example "journey_English_5". Dictionary keys start with "database_" and the source, and
  // close with the same language and length.
  const std::string key = fmt::format("{}_{}_{}", sourceName, language, expectedLength);
  if (const auto cached = _normalizedCandidates.find(key); cached != _normalizedCandidates.end()) return cached->second;
  const Candidates words = source();
  Candidates list = NormalizeAndDeduplicate(&words, language, expectedLength);
  // An empty result is not cached, so the source is asked again next time and words that load
  // later are still found.
  if (list.empty()) return {};
  if (sourceName.starts_with(DatabaseCandidates)) {
    // An older dictionary of the same language and length, read from another source, goes.
    const std::string ending = fmt::format("_{}_{}", language, expectedLength);
    // Runs before the insert, since the new key has the same prefix and ending and would be erased
    // along with the old one.
    std::erase_if(_normalizedCandidates, [&](const auto& entry) {
      return entry.first.starts_with(DatabaseCandidates) && entry.first.ends_with(ending);
    });
  }
  // Map entries do not move when others are added or removed, so the returned view holds until
  // this very entry is replaced, erased or cleared.
  return _normalizedCandidates.insert_or_assign(key, std::move(list)).first->second;
}

std::vector<std::u16string> WordHelpController::NormalizeAndDeduplicate(const std::vector<std::u16string>* words,
                                                                        std::string_view language, int expectedLength) {
  std::vector<std::u16string> kept;
  if (!words) return kept;
  std::set<std::u16string, std::less<>> seen;
  // The cap counts words looked at, not words kept: empty, duplicate and wrongly sized ones use it
  // up too.
  const std::size_t inspected = std::min(words->size(), static_cast<std::size_t>(MaxWordsToNormalize));
  for (std::size_t i = 0; i < inspected; ++i) {
    if ((*words)[i].empty()) continue;
    std::u16string word = WordNormalizeUtil::NormalizeStringAllLanguages((*words)[i], language);
    // Length is tested first, so only words that fit enter the set. Raw words that normalise alike
    // are kept once, at the place of the first, and the source's order is preserved.
    if (static_cast<int>(word.size()) != expectedLength || !seen.insert(word).second) continue;
    kept.push_back(std::move(word));
  }
  return kept;
}

void WordHelpController::ReleaseCandidatesPastMaxLevel(const LoadLevelDataModel& level) {
  // Past the last level with help CanOffer refuses, so the lists only take up memory. With a
  // maximum of 20, level 20 keeps them and level 21 drops them.
  if (!_normalizedCandidates.empty() && IsJourneyMode() &&
      Pelm::Config::WordHelpConfigPrefs::CurrentInstance().maxLevel < level.CurrentLevel) {
    _normalizedCandidates.clear();
  }
}

void WordHelpController::SendSuggestionDesignEvent(const LoadLevelDataModel& level, std::string_view language,
                                                   const WordHelpSuggestionData& suggestion) {
  // The total sent is the sum of the known and additional counts, as TryCreateSuggestion computes
  // it.
  sendAnalyticsDesignGameEvent->Raise(
      {.costumFIelds = {{"level", level.CurrentLevel},
                        {"attemptsUsed", AttemptsUsed(level)},
                        {"language", language},
                        {"suggestedWord", Text::ToUtf8(suggestion.SuggestedWord)},
                        {"answerLength", static_cast<int>(level.CurrentWord.size())},
                        {"knownPositiveLetterCount", suggestion.KnownPositiveLetterCount},
                        {"additionalPositiveLetterCount", suggestion.AdditionalPositiveLetterCount},
                        {"totalPositiveLetterCount", suggestion.TotalPositiveLetterCount},
                        TimestampField()},
       .steps = {AnalyticsDesignEventPrefix::GameInteraction, std::string(WordSuggestionDesignEvent)}});
}

}  // namespace Brackenhold::Game::Board
