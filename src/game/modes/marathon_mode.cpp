#include "game/modes/marathon_mode.h"

#include "ads/level_interstitial_gate.h"
#include "backend/data/config/economy_config.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/node.h"
#include "foundation/acquisition/ua_milestones.h"
#include "game/language/language_events.h"
#include "game/modes/level_events.h"
#include "game/modes/level_saves.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Game {

IGameMode& BuildMarathonMode(Node& parent) { return parent.AddChild("Marathon").Add<MarathonMode>(); }

int MarathonMode::BaseWinReward() const { return Pelm::Config::EconomyPrefs::CurrentInstance().baseWinRewardMarathon; }

int MarathonMode::BaseWinXp() const { return Pelm::Config::EconomyPrefs::CurrentInstance().baseWinXpMarathon; }

void MarathonMode::InitializeLevel(LoadLevelDataModel level) {
  // A new round forgets the level that last showed an interstitial; a resumed one keeps it. A round found spent, or
  // begun at another streak, starts over with a new word, so it is new.
  if (LevelSaves::IsForAnotherLevel(Save(), level.CurrentLevel)) MakeSaveDataEmpty(level.CurrentLevel);
  const bool isNew = Save().currentWord.empty() || LevelSaves::IsSpent(Save(), level.ExtraGuesses);
  StartSavedLevel(std::move(level));
  Ads::LevelInterstitialGate::EnterLevel(Modes::Marathon, languageVariable->Value().name,
                                         fmt::format("{}_{}", Level().CurrentLevel, Text::ToUtf8(GetCurrentWord())),
                                         isNew);
  Log::Info("[Marathon Mode] Current Word: {}", Text::ToUtf8(GetCurrentWord()));
}

void MarathonMode::WinLevel() {
  // The level manager adds one to the streak.
  RecordWin();
  UaMilestones::ReportMarathonLevelCompleted();
  CallLater(kWinViewDelaySeconds, {this, &MarathonMode::ShowWinView});
}

void MarathonMode::ShowWinView() {
  Board::MarathonWinViewData data;
  FillWinView(data);
  data.streakNumber = Level().CurrentLevel;
  data.onNext = {this, &MarathonMode::NextLevel};
  data.onBackToMenu = {this, &MarathonMode::OnGameFinished};
  Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::MARATHONWINVIEW, std::move(data)});
}

void MarathonMode::NextLevel() {
  Ui::PanelSignals::HidePanel->Dispatch({Ui::LurbinPanelIds::MARATHONWINVIEW});
  onResetGame.Raise();
}

void MarathonMode::OnGameFinished() {
  MakeSaveDataEmpty(Level().CurrentLevel);
  onGameOver.Raise();
}

void MarathonMode::LoseLevel() {
  ResetStreakOnLoseLevel();
  // The level manager counts the round as played.
  RecordLoss("marathon");
  CallLater(kFailedViewDelaySeconds, {this, &MarathonMode::HandleFailedView});
}

void MarathonMode::HandleFailedView() {
  if (Save().hasExtraGuess) return HandleSaveStreak();
  ShowNoGuessView({this, &MarathonMode::HandleSaveStreak});
}

void MarathonMode::HandleSaveStreak() {
  Ui::PanelSignals::HidePanel->Dispatch({Ui::LurbinPanelIds::NOGUESSVIEW});
  // The round's level number is the streak that it started with.
  if (Level().CurrentLevel > 0) return ShowSaveStreak();
  ShowFailView();
}

void MarathonMode::ShowSaveStreak() {
  Ui::PanelSignals::ShowPanel->Dispatch(
      {Ui::LurbinPanelIds::MARATHONSAVESTREAK,
       Board::MarathonSaveStreakViewData{.onSaveStreak = {this, &MarathonMode::SaveStreak},
                                         .noThanks = {this, &MarathonMode::ResetStreak},
                                         .currentStreak = Level().CurrentLevel,
                                         .cost = Pelm::Config::EconomyPrefs::CurrentInstance().SaveStreakPrice}});
}

void MarathonMode::SaveStreak() {
  onSaveStreak.Raise();
  Ui::PanelSignals::HidePanel->Dispatch({Ui::LurbinPanelIds::MARATHONSAVESTREAK});
  RestartLevel();
}

void MarathonMode::ResetStreak() {
  Ui::PanelSignals::HidePanel->Dispatch({Ui::LurbinPanelIds::MARATHONSAVESTREAK});
  ShowFailView();
}

void MarathonMode::ShowFailView() {
  // Only a round that really ends here counts as failed, not one saved by extra guesses or a streak save.
  SendLevelAnalytics(BrackenholdProgressionStatus::FailLevel, Level().CurrentLevel);
  Board::MarathonLoseViewData data;
  FillLoseView(data);
  data.onRetry = {this, &MarathonMode::RestartLevel};
  data.onExit = {this, &MarathonMode::OnGameFinished};
  Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::MARATHONFAILEDVIEW, std::move(data)});
}

// A skipped round has no result and no record: the streak and the played count stay.
void MarathonMode::SkipLevel() {
  UnsubscribeToEvents();
  HideKeyboard();
  SaveStreak();
  Ui::PanelSignals::HidePanel->Dispatch({Ui::LurbinPanelIds::CONFIRMVIEW});
}

void MarathonMode::SubscribeToEvents() {
  SavedLevelMode::SubscribeToEvents();
  Board::onTryUsingSkipLevel->RegisterListener({this, &MarathonMode::SkipLevel});
}

void MarathonMode::UnsubscribeToEvents() {
  SavedLevelMode::UnsubscribeToEvents();
  Board::onTryUsingSkipLevel->UnregisterListener({this, &MarathonMode::SkipLevel});
}

}  // namespace Brackenhold::Game
