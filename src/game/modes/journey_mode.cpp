#include "game/modes/journey_mode.h"

#include <algorithm>
#include <iterator>

#include "backend/data/config/ability_config.h"
#include "backend/data/config/ads_config.h"
#include "backend/data/config/economy_config.h"
#include "engine/scene/node.h"
#include "foundation/acquisition/ua_milestones.h"
#include "foundation/analytics/analytics_events.h"
#include "foundation/attribution/attribution.h"
#include "game/board/guess_events.h"
#include "game/board/views/result_view_data.h"
#include "game/language/language_events.h"
#include "game/modes/journey_level_result_signals.h"
#include "game/modes/level_events.h"
#include "game/modes/level_saves.h"
#include "game/modes/tutorial_hooks.h"
#include "game/resources/resource_events.h"
#include "game/statistics/stats_events.h"
#include "game/words/share_guess_pattern_formatter.h"
#include "game/words/word_letter_validator.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Game {
namespace {

using Ui::LurbinPanelIds;
using Ui::PanelHideMode;
using Ui::PanelSignals::HidePanel;
using Ui::PanelSignals::ShowPanel;

constexpr double kWinViewDelaySeconds = 3;
constexpr double kFailedViewDelaySeconds = 2;
constexpr int kExtraGuessCount = 2;

const Config::Economy& Economy() { return Config::EconomyPrefs::CurrentInstance(); }

}  // namespace

IGameMode& BuildJourneyMode(Node& parent) { return parent.AddChild("Journey").Add<JourneyMode>(); }

const LoadLevelDataModel& JourneyMode::Level() { return loadLevelVariable->Value(); }

void JourneyMode::InitializeLevel(LoadLevelDataModel level) {
  if (LevelSaves::IsSpent(Save(), level.ExtraGuesses)) MakeSaveDataEmpty(level.CurrentLevel);
  LevelSaveDataModel& save = Save();

  const std::u16string word = save.currentWord.empty() ? level.CurrentWord : save.currentWord;
  currentWordVariable->SetValue(word);
  LevelSaves::PlayWord(level, word);
  level.SaveData = _save;

  if (!save.isLevelStartedBefore) {
    SendProgression(BrackenholdProgressionStatus::StartLevel, level.CurrentLevel);
    Attribution::TrackLevelStart(level.CurrentLevel);
  }
  if (save.maxAttempts != LevelSaveDataModel::kNoValue) level.MaxAttempts = save.maxAttempts;

  ShowKeyboard();
  loadLevelVariable->SetValue(level);
  RaiseLevelLoaded();

  save.currentLevel = level.CurrentLevel;
  save.currentWord = word;
  save.isLevelStartedBefore = true;
  save.maxAttempts = level.MaxAttempts;
  WriteSave();
  SubscribeToEvents();

  // The app was left during the reveal of the winning guess: the board shows it again, and the win is paid now.
  if (LevelSaves::EndsInWin(save)) CheckGameFinish();
}

void JourneyMode::OnPlayerSubmittedCorrectWord(const GuessFeedback& guess) {
  Save().guesses.push_back(guess);
  WriteSave();
  onSubmitWord->Raise(Save());
}

void JourneyMode::CheckGameFinish() {
  const LevelSaveDataModel& save = Save();
  if (save.guesses.empty()) return;
  if (CheckGuess(save.guesses.back())) {
    // A lesson may hold the win, and end the level itself.
    if (!tutorialHooks->TryInterceptWin({this, &JourneyMode::WinLevel})) WinLevel();
    return;
  }
  if (CurrentAttempt() < Level().AllowedAttempts()) {
    const Config::AdsConfig& ads = Config::AdsConfigPrefs::CurrentInstance();
    const bool isAdMoment = static_cast<int>(save.guesses.size()) >= ads.guessesToShowInterstitial;
    if (!ads.showInterstitialInWinView && isAdMoment) showIVGameEvent->Raise();
    return;
  }
  if (!tutorialHooks->TryInterceptLose({this, &JourneyMode::LoseLevel},
                                       {this, &JourneyMode::ClearLastGuessesForTutorial})) {
    LoseLevel();
  }
}

void JourneyMode::SaveRevealLetterHint(const Board::HintData& hint) {
  Save().revealedLetters.push_back({.Letter = hint.Letter, .Index = hint.Index});
  WriteSave();
}

void JourneyMode::SaveRemoveLettersHint(const Board::RemoveLettersHintData& hint) {
  std::ranges::copy(hint.Letters, std::back_inserter(Save().removedLetters));
  WriteSave();
}

void JourneyMode::WinLevel() {
  const int used = CurrentAttempt();
  const std::string pattern =
      ShareGuessPatternFormatter::Format(Level().SaveData->guesses, languageVariable->Value().isRTL);
  MakeSaveDataEmpty(Level().CurrentLevel);
  UnsubscribeToEvents();
  SendProgression(BrackenholdProgressionStatus::CompleteLevel, Level().CurrentLevel);
  UaMilestones::ReportJourneyLevelCompleted();
  FinishLevel({.isWin = true, .attemptsUsed = used, .guessPattern = pattern});
  SubmitNewRecord(Result::Win);
  CallLater(kWinViewDelaySeconds, {this, &JourneyMode::ShowWinView});
  HideKeyboard();
}

void JourneyMode::ShowWinView() {
  const FinishLevelDataModel& finished = finishLevelDataVariable->Value();
  const int bonus = std::max(0, finished.MaxAttempts - finished.AttemptsUsed);
  Board::JourneyWinViewData data;
  data.currentWord = finished.CurrentWord;
  data.guessPattern = finished.GuessPattern;
  data.level = finished.CurrentLevel;
  data.score = finished.Score;
  data.attempts = finished.AttemptsUsed;
  data.maxAttempts = finished.MaxAttempts;
  data.coinsEarned = Economy().baseWinRewardJourney + bonus;
  data.xpEarned = Economy().baseWinXpJourney + bonus;
  data.baseCoinsEarned = Economy().baseWinRewardJourney;
  data.baseXpEarned = Economy().baseWinXpJourney;
  data.onNext = {this, &JourneyMode::NextLevel};
  data.onBackToMenu = {this, &JourneyMode::OnGameFinished};
  ShowPanel->Dispatch({LurbinPanelIds::JOURNEYWINVIEW, std::move(data)});
  JourneyLevelResultSignals::Raise(finished.CurrentLevel, true);
}

void JourneyMode::LoseLevel() {
  const ConsumeResourceModel heart{.type = ResourceType::Heart, .amount = 1, .reason = "loseGame", .source = "journey"};
  consumeResourceGameEvent->Raise(heart);
  _heartsTakenByLoss = heart.appliedAmount;
  UnsubscribeToEvents();
  HideKeyboard();
  FinishLevel({.isWin = false, .attemptsUsed = CurrentAttempt()});
  SubmitNewRecord(Result::Lose);
  // The save stays, so that the level can go on with extra guesses.
  CallLater(kFailedViewDelaySeconds, {this, &JourneyMode::HandleFailedView});
}

void JourneyMode::HandleFailedView() {
  if (Save().hasExtraGuess) return ShowFailView();
  ShowPanel->Dispatch({LurbinPanelIds::NOGUESSVIEW,
                       Board::NoGuessViewData{.noThanks = {this, &JourneyMode::ShowFailView},
                                              .extraGuess = {this, &JourneyMode::OnPlayerAddSomeExtraGuess},
                                              .cost = Config::AbilityConfigPrefs::CurrentInstance().extraGuessCost,
                                              .wordLength = WordLength(),
                                              .guessHistory = Save().guesses}});
}

void JourneyMode::ShowFailView() {
  const FinishLevelDataModel& finished = finishLevelDataVariable->Value();
  SendProgression(BrackenholdProgressionStatus::FailLevel, finished.CurrentLevel);
  HidePanel->Dispatch({LurbinPanelIds::NOGUESSVIEW});
  Board::JourneyLoseViewData data;
  data.currentWord = finished.CurrentWord;
  data.score = finished.Score;
  data.attempts = finished.AttemptsUsed;
  data.maxAttempts = finished.MaxAttempts;
  data.onRetry = {this, &JourneyMode::RestartLevel};
  data.onExit = {this, &JourneyMode::OnGameFinished};
  ShowPanel->Dispatch({LurbinPanelIds::JOURNEYFAILEDVIEW, std::move(data)});
  JourneyLevelResultSignals::Raise(finished.CurrentLevel, false);
}

void JourneyMode::OnPlayerAddSomeExtraGuess() {
  if (_heartsTakenByLoss > 0) {
    addResourceGameEvent->Raise(
        {.type = ResourceType::Heart, .amount = _heartsTakenByLoss, .reason = "buyExtraGuess", .source = "restart"});
    _heartsTakenByLoss = 0;
  }
  // Bought already: a second tap must neither add rows again nor hear every guess twice.
  if (Save().hasExtraGuess || CurrentAttempt() >= MaxAttempts() + 1) return;

  HidePanel->Dispatch({LurbinPanelIds::NOGUESSVIEW});
  SubscribeToEvents();
  ShowKeyboard();
  loadLevelVariable->Edit().ExtraGuesses = kExtraGuessCount;
  LevelSaveDataModel& save = Save();
  save.hasExtraGuess = true;
  save.maxAttempts = MaxAttempts() + kExtraGuessCount;
  WriteSave();

  extraGuessGameEvent->Raise(Level());
  onExtraGuess.Raise();
  onRemoveLastRecord->Raise();
  RaiseLevelLoaded();
}

void JourneyMode::RestartLevel() {
  MakeSaveDataEmpty(Level().CurrentLevel);
  canConsumeResourceGameEvent->Raise(ResourceType::Heart, 1, {this, &JourneyMode::ResetGameCallback});
}

void JourneyMode::ResetGameCallback(bool hasHeart) {
  if (!hasHeart) return;  // The check has shown where to get one.
  HidePanel->Dispatch({LurbinPanelIds::JOURNEYFAILEDVIEW});
  onResetGame.Raise();
}

void JourneyMode::NextLevel() {
  if (_isMovingToNextLevel) return;
  _isMovingToNextLevel = true;
  HidePanel->Dispatch(
      {LurbinPanelIds::JOURNEYWINVIEW, PanelHideMode::Default, {this, &JourneyMode::ResetAfterWinViewHidden}});
}

void JourneyMode::ResetAfterWinViewHidden() {
  _isMovingToNextLevel = false;
  onResetGame.Raise();
}

void JourneyMode::OnGameFinished() {
  MakeSaveDataEmpty(Level().CurrentLevel);
  onGameOver.Raise();
}

void JourneyMode::ClearLastGuessesForTutorial(int count) {
  std::vector<GuessFeedback>& guesses = Save().guesses;
  if (guesses.empty()) return;
  guesses.resize(guesses.size() - std::min<std::size_t>(std::max(count, 0), guesses.size()));
  WriteSave();
  loadLevelVariable->Edit().SaveData = _save;
  RaiseLevelLoaded();
}

void JourneyMode::ClearCurrentLevelProgressForTutorial() {
  LevelSaveDataModel& save = Save();
  const LoadLevelDataModel& level = Level();
  const bool hadProgress = !save.guesses.empty() || !save.revealedLetters.empty() || !save.removedLetters.empty() ||
                           save.hasExtraGuess || level.ExtraGuesses != 0;
  const bool notify =
      hadProgress || (save.maxAttempts != LevelSaveDataModel::kNoValue && save.maxAttempts != level.MaxAttempts);
  save = {.currentLevel = level.CurrentLevel,
          .currentWord = currentWordVariable->Value(),
          .isLevelStartedBefore = true,
          .gameMode = Modes::Journey};
  LoadLevelDataModel& edited = loadLevelVariable->Edit();
  edited.SaveData = _save;
  edited.ExtraGuesses = 0;
  WriteSave();
  if (notify) RaiseLevelLoaded();
}

std::u16string JourneyMode::GetCurrentWord() const { return currentWordVariable->Value(); }

bool JourneyMode::CheckGuess(const GuessFeedback& guess) const { return LevelSaves::IsSolved(guess); }

int JourneyMode::CalculateScore(bool /*isWin*/, int attemptsUsed, int maxAttempts) const {
  return std::max(0, maxAttempts - attemptsUsed + 1);
}

int JourneyMode::CalculatePrize(bool /*isWin*/, int attemptsUsed, int maxAttempts) const {
  return Economy().baseWinRewardJourney + std::max(0, maxAttempts - attemptsUsed);
}

int JourneyMode::CalculateXpPrize(bool /*isWin*/, int attemptsUsed, int maxAttempts) const {
  return Economy().baseWinXpJourney + std::max(0, maxAttempts - attemptsUsed);
}

void JourneyMode::SubscribeToEvents() {
  Board::onPlayerSubmittedCorrectWord->RegisterListener({this, &JourneyMode::OnPlayerSubmittedCorrectWord});
  Board::onRemoveLettersHintUsed->RegisterListener({this, &JourneyMode::SaveRemoveLettersHint});
  Board::onRevealLetterHintUsed->RegisterListener({this, &JourneyMode::SaveRevealLetterHint});
  Board::onShowWordCompleted->RegisterListener({this, &JourneyMode::CheckGameFinish});
}

void JourneyMode::UnsubscribeToEvents() {
  Board::onPlayerSubmittedCorrectWord->UnregisterListener({this, &JourneyMode::OnPlayerSubmittedCorrectWord});
  Board::onRemoveLettersHintUsed->UnregisterListener({this, &JourneyMode::SaveRemoveLettersHint});
  Board::onRevealLetterHintUsed->UnregisterListener({this, &JourneyMode::SaveRevealLetterHint});
  Board::onShowWordCompleted->UnregisterListener({this, &JourneyMode::CheckGameFinish});
}

LevelSaveDataModel JourneyMode::GetLevelSaveDataModel() const { return LevelSaves::Read(kSaveKey); }

void JourneyMode::SaveLevelSaveDataModel(const LevelSaveDataModel& save) { LevelSaves::Write(kSaveKey, save); }

void JourneyMode::SubmitNewRecord(Result result) {
  GameRecord record{.mode = Modes::Journey, .word = GetCurrentWord(), .result = result};
  for (const GuessFeedback& guess : Level().SaveData->guesses) {
    std::u16string& letters = record.guesses.emplace_back();
    for (const WordLetterValidationData& letter : guess) letters.push_back(letter.letter);
  }
  onSubmitNewRecord->Raise(record);
}

LevelSaveDataModel& JourneyMode::Save() {
  if (!_save) _save = std::make_shared<LevelSaveDataModel>(GetLevelSaveDataModel());
  return *_save;
}

void JourneyMode::WriteSave() { LevelSaves::WriteWithHistory(kSaveKey, Save()); }

void JourneyMode::MakeSaveDataEmpty(int level) {
  WordLetterValidator::ClearRevealedLetters();
  SaveLevelSaveDataModel({.currentLevel = level});
  _save.reset();
}

void JourneyMode::RaiseLevelLoaded() { loadLevelGameEvent->Raise(loadLevelVariable->Value()); }

void JourneyMode::FinishLevel(const Finish& finish) {
  const LoadLevelDataModel& level = Level();
  const int max = MaxAttempts();
  finishLevelDataVariable->SetValue({.CurrentWord = GetCurrentWord(),
                                     .IsWin = finish.isWin,
                                     .AttemptsUsed = finish.attemptsUsed,
                                     .MaxAttempts = max,
                                     .Score = CalculateScore(finish.isWin, finish.attemptsUsed, max),
                                     .CurrentLevel = level.CurrentLevel,
                                     .Mode = GameMode::Journey,
                                     .GuessPattern = finish.guessPattern});
  finishLevelGameEvent->Raise(finishLevelDataVariable->Value());
}

void JourneyMode::SendProgression(BrackenholdProgressionStatus status, int level) {
  const std::string levelType = std::string("Journey_") + std::string(LanguageCode(CurrentLanguage()));
  sendAnalyticsProgressionGameEvent->Raise(
      {.progressionStatus = status, .levelType = levelType, .levelNumber = std::to_string(level)});
}

void JourneyMode::ShowKeyboard() {
  ShowPanel->Dispatch(
      {languageVariable->Value().isRTL ? LurbinPanelIds::KEYBOARDPERSIAN : LurbinPanelIds::KEYBOARDENGLISH});
}

void JourneyMode::HideKeyboard() {
  HidePanel->Dispatch(
      {languageVariable->Value().isRTL ? LurbinPanelIds::KEYBOARDPERSIAN : LurbinPanelIds::KEYBOARDENGLISH});
}

}  // namespace Brackenhold::Game
