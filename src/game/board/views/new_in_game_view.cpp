/*
 * Turns game events into the state of the round's frame. A level load resets the head, then
 * switches on the parts that the game mode needs and may request a tutorial; a level finish shuts
 * the ability buttons and, on a win, starts the celebration. The level number and Marathon streak
 * kept from the load feed the hint button rule and the tutorial events. The restore offer depends
 * on a callback that ShowHead takes from a Marathon level, and the button stays hidden without it.
 */
#include "game/board/views/new_in_game_view.h"

#include <stdexcept>

#include "backend/data/config/multiplayer_config.h"
#include "duels/core/duel_session.h"
#include "engine/core/text.h"
#include "engine/localization/localization.h"
#include "foundation/events/game_event_listener.h"
#include "foundation/feedback/sound_events.h"
#include "game/board/guess_events.h"
#include "game/menu/menu_events.h"
#include "game/modes/level_events.h"
#include "game/tutorial_gate/i_tutorial_gate.h"
#include "game/words/rules/word_normalize_util.h"
#include "meta/tutorial/hooks/tutorial_events.h"
#include "meta/tutorial/hooks/tutorial_target.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Game::Board {

using Meta::Tutorial::TutorialId;
using Ui::LurbinPanelIds;

// These listeners are added once, at creation. The ones in OnActivated are added at each
// activation and need the matching removal in OnDeactivated, or a second activation would handle
// one event twice.
void NewInGameView::OnCreated() {
  Listen(this, *loadLevelGameEvent, &NewInGameView::Initialize);
  Listen(this, *finishLevelGameEvent, &NewInGameView::HandleLevelFinish);
  Listen(this, *onInputToggle, &NewInGameView::ChangeAbilityButtonState);
  Listen(this, *playerLevelInfoGameEvent, &NewInGameView::SetStreak);
  Listen(this, *restoreStatusChanged, &NewInGameView::ChangeRestoreStreakButtonState);
  _wiring.pauseButton.onClick.Add({this, &NewInGameView::OpenPauseView});
  _wiring.restoreStreakButton.onClick.Add({this, &NewInGameView::OpenRestoreStreakOffer});
}

void NewInGameView::OnActivated() {
  _wiring.skipLevelButton.SetActive(gameModeVariable->Value() == GameMode::Marathon);
  tutorialStateChanged->Add({this, &NewInGameView::RefreshHintButtonsVisibility});
  _wiring.wordsTable.GuessRevealCompleted.Add({this, &NewInGameView::OnGuessRevealCompleted});
}

void NewInGameView::OnDeactivated() {
  tutorialStateChanged->RemoveAllOf(this);
  _wiring.wordsTable.GuessRevealCompleted.RemoveAllOf(this);
}

void NewInGameView::Initialize(const LoadLevelDataModel& level) {
  // Set before RefreshHintButtonsVisibility, which passes the level to the tutorial gate. The
  // streak is zeroed for all modes, and ShowHead fills it again for Marathon.
  _currentLevel = level.CurrentLevel;
  _currentMarathonStreak = 0;
  // A win closed the pause for the rest of its level.
  _wiring.pauseButton.SetInteractable(true);
  ShowHead(level);
  RefreshHintButtonsVisibility();
  for (AbilityButton* button : _wiring.abilityButtons) button->ChangeHintButtonStatus(true);
  _wiring.questInGameButton.CheckIsQuestUnlocked();
}

void NewInGameView::ShowHead(const LoadLevelDataModel& level) {
  // Everything that belongs to one mode goes off first, so a Journey level loaded after a Marathon
  // one keeps neither the streak title nor the old round's restore callback. A new indicator needs
  // its reset here too.
  ChangeRestoreStreakButtonState(false);
  _onRestore = {};
  _wiring.streakIndicator.SetActive(false);
  _wiring.levelIndicator.SetActive(false);
  _wiring.dailyChallengeIndicator.SetActive(false);
  _wiring.dailyChallengePlusBadge.SetActive(false);
  _wiring.askFriendButton.Initialize();
  const GameMode mode = gameModeVariable->Value();
  _wiring.skipLevelButton.SetActive(mode == GameMode::Marathon);
  // The modes return from their own case, so the throw below is reached just by a value that has
  // no case. None leaves all the indicators hidden.
  switch (mode) {
    case GameMode::None: return;
    case GameMode::Duel: _wiring.askFriendButton.SetVisible(false); return;
    case GameMode::Journey:
      _wiring.levelIndicator.SetActive(true);
      _wiring.levelLocalization.SetParameter("value", std::to_string(level.CurrentLevel));
      TryPlayFirstGameRulesTutorial(level);
      TryPlayAbilityStage2Tutorial(level);
      return;
    case GameMode::Marathon:
      // In Marathon the level number carries the streak: a CurrentLevel of 7 is shown as a streak
      // of 7.
      _currentMarathonStreak = level.CurrentLevel;
      _wiring.streakIndicator.SetActive(true);
      _wiring.streakLocalization.SetParameter("value", std::to_string(level.CurrentLevel));
      Meta::Tutorial::TutorialScenarioTargetHelper::AddTarget(&_wiring.skipLevelButton,
                                                              Meta::Tutorial::TutorialTargetId::MarathonSkipButton);
      // Must come before the button's state is set, because ChangeRestoreStreakButtonState hides
      // the button while the callback is empty.
      _onRestore = level.OnRestoreCallback;
      ChangeRestoreStreakButtonState(level.isRestoreReady);
      return;
    case GameMode::DailyChallenge:
      _wiring.dailyChallengeIndicator.SetActive(true);
      _wiring.dailyChallengeLocalization.SetParameters(
          {{"month", level.DailyChallengeMonth}, {"day", level.DailyChallengeDay}});
      _wiring.dailyChallengePlusBadge.SetActive(level.IsDailyChallengePlus);
      return;
  }
  throw std::out_of_range("gameMode");
}

void NewInGameView::RefreshHintButtonsVisibility() {
  const bool show = ShouldShowHintButtons();
  for (Node* root : _wiring.hintButtonRoots) {
    if (root) root->SetActive(show);
  }
}

bool NewInGameView::ShouldShowHintButtons() const {
  const GameMode mode = gameModeVariable->Value();
  // A duel shows them only to the player who guesses, with boosters on: the server decides what they bring.
  if (mode == GameMode::Duel) {
    return Duels::Core::DuelSession::Match() && Duels::Core::DuelSession::Mode() == Duels::Core::DuelRoundMode::Guess &&
           Pelm::Config::MultiplayerConfigPrefs::IsDuelBoostersEnabled();
  }
  const ITutorialGate* tutorial = TutorialGate();
  // Without a tutorial gate nothing holds the hint buttons back, so they show.
  return !tutorial || tutorial->CanShowHintButtons(mode, _currentLevel);
}

// Both words pass through the same normalisation and upper-casing, so "salt" matches "SALT". Each
// language other than Persian is compared with the Latin word.
bool NewInGameView::IsCorrectTutorialAnswer(std::u16string_view currentWord) {
  const std::string_view language = Localization::Language();
  const std::u16string answer = language == Localization::kPersian ? u"بازی" : u"SALT";
  const std::u16string normalisedAnswer = WordNormalizeUtil::NormalizeStringAllLanguages(answer, language);
  const std::u16string normalisedWord = WordNormalizeUtil::NormalizeStringAllLanguages(currentWord, language);
  return Text::ToUpper(normalisedAnswer) == Text::ToUpper(normalisedWord);
}

bool NewInGameView::ShouldPlayFirstGameRulesTutorial(const LoadLevelDataModel* level) const {
  // The null check stands before the level is read. The tutorial needs the exact level, 1 by
  // default, and the expected word, since a level with another answer would not fit it. A missing
  // gate counts as not yet done.
  return _wiring.enableFirstGameRulesTutorial && level && gameModeVariable->Value() == GameMode::Journey &&
         level->CurrentLevel == _wiring.firstGameRulesTutorialLevel && IsCorrectTutorialAnswer(level->CurrentWord) &&
         (!TutorialGate() || !TutorialGate()->IsTutorialDone(TutorialId::FirstGameRules));
}

// Unlike the first game's rules, this one never plays without a tutorial manager.
bool NewInGameView::ShouldPlayAbilityStage2Tutorial(const LoadLevelDataModel* level) const {
  // At or above the level, not just on it: with the default of 3, a player who reaches level 5
  // without having done the tutorial still gets it.
  return _wiring.enableAbilitiesTutorial && level && gameModeVariable->Value() == GameMode::Journey &&
         level->CurrentLevel >= _wiring.abilitiesTutorialLevel && TutorialGate() &&
         !TutorialGate()->IsTutorialDone(TutorialId::Abilities);
}

void NewInGameView::TryPlayAbilityStage2Tutorial(const LoadLevelDataModel& level) {
  if (ShouldPlayAbilityStage2Tutorial(&level)) tryPlayTutorial->Raise("Abilities");
}

void NewInGameView::TryPlayFirstGameRulesTutorial(const LoadLevelDataModel& level) {
  if (ShouldPlayFirstGameRulesTutorial(&level)) tryPlayTutorial->Raise("FirstGameRules");
}

void NewInGameView::ChangeAbilityButtonState(bool on) {
  for (AbilityButton* button : _wiring.abilityButtons) button->ChangeHintButtonStatus(on);
}

void NewInGameView::SetStreak(const PlayerLevelInfo& progress) {
  // The kept streak follows the player's progress in Marathon alone and stays 0 elsewhere, while
  // the label is updated in any mode because its indicator is hidden outside Marathon.
  if (gameModeVariable->Value() == GameMode::Marathon) _currentMarathonStreak = progress.CurrentMarathonStreak;
  _wiring.streakLocalization.SetParameter("value", std::to_string(progress.CurrentMarathonStreak));
}

// The event's own count is ignored; the tutorial gets the number of unfilled rows read from the
// table at this moment.
void NewInGameView::OnGuessRevealCompleted(int /*guessesRemaining*/) {
  Meta::Tutorial::TutorialEvents::RaiseGuessRevealCompleted(
      {.guessesRemaining = _wiring.wordsTable.UnfilledRowCount(),
       .isMarathonMode = gameModeVariable->Value() == GameMode::Marathon,
       .currentMarathonStreak = _currentMarathonStreak});
}

// Shown while the round can open the offer: a lost streak waits, and neither a win nor a bought-back streak
// has taken its place.
void NewInGameView::ChangeRestoreStreakButtonState(bool canRestore) {
  // Being restorable is not enough: a status event that says true in a Journey round finds no
  // callback, so the restore button stays hidden and the quest button keeps its place.
  const bool shown = canRestore && static_cast<bool>(_onRestore);
  _wiring.restoreStreakButton.GetNode().SetActive(shown);
  // The head has no room for both beside the streak's title; the restore is the one that cannot wait.
  _wiring.questInGameButton.GetNode().SetActive(!shown);
}

void NewInGameView::OpenRestoreStreakOffer() {
  if (_onRestore) _onRestore();
}

void NewInGameView::OpenPauseView() { Ui::PanelSignals::ShowPanel->Dispatch({LurbinPanelIds::PAUSEVIEW}); }

void NewInGameView::HandleLevelFinish(const FinishLevelDataModel& result) {
  // Off after a win and a loss alike; the next Initialize switches them on again.
  for (AbilityButton* button : _wiring.abilityButtons) button->ChangeHintButtonStatus(false);
  // A loss stops here, leaving the pause and the restore button as they are.
  if (!result.IsWin) return;
  ChangeRestoreStreakButtonState(false);  // The streak is above 0 again: there is nothing to buy back.

  // Between a win and its view, leaving through the pause would forfeit the prize.
  if (gameModeVariable->Value() != GameMode::Duel) {
    // Closes a pause view that may already be open, then bars the button from opening another.
    // Initialize makes the button interactable again; a duel keeps it throughout.
    Ui::PanelSignals::HidePanel->Dispatch({LurbinPanelIds::PAUSEVIEW});
    _wiring.pauseButton.SetInteractable(false);
  }
  PlayWinCelebration();
  // Particles and sound start at once, and the table's feedback follows 0.2 s later.
  CallLater(kWinFeedbackDelay, {this, &NewInGameView::ShowWinFeedback});
}

void NewInGameView::PlayWinCelebration() {
  PlayParticles();
  RequestSound(_wiring.onCorrectWordRevealedSound, 1, 1);
}

void NewInGameView::PlayParticles() {
  for (ParticleEmitter* particles : _wiring.praticles) {
    if (particles) particles->Play();
  }
}

void NewInGameView::ShowWinFeedback() {
  _wiring.wordsTable.ShowWinFeedback();
  _wiring.winFeedback.Play();
}

}  // namespace Brackenhold::Game::Board
