/*
 * Builds the managers a level needs and stands in for the board by raising its events.
 * OnRunStarted first attaches listeners that record panels, analytics and game records, and then
 * adds the managers, so whatever these report while starting is recorded too. Play sets the mode
 * and starts a level; Guess and GuessWithoutReveal then act on whatever answer that level has
 * loaded.
 */
#include "game/modes/level_test.h"

#include "engine/scene/scenes.h"
#include "foundation/analytics/analytics_events.h"
#include "game/language/language_events.h"
#include "game/language/language_manager.h"
#include "game/modes/daily_challenge_mode.h"
#include "game/modes/journey_mode.h"
#include "game/modes/marathon_mode.h"
#include "game/resources/resource_manager.h"
#include "game/resources/resource_variable.h"
#include "game/statistics/stats_events.h"
#include "game/words/word_letter_validator.h"

namespace Brackenhold::Testing {

using namespace Game;

void LevelTest::OnRunStarted() {
  // A restart runs this again on the same fixture, so what the earlier run recorded is dropped and
  // a test sees the new run's entries alone.
  shown.clear();
  progression.clear();
  records.clear();
  Ui::PanelSignals::ShowPanel->AddListener(
      {this, [this](const Ui::PanelShowRequest& request) { shown.push_back(request); }});
  // Nothing else hides panels here, so a hide completes at once.
  Ui::PanelSignals::HidePanel->AddListener({this, [](const Ui::PanelHideRequest& request) { request.onComplete(); }});
  sendAnalyticsProgressionGameEvent->RegisterListener(
      {this, [this](const AnalyticsProgressionEventModel& event) {
         // Gives lines such as "StartLevel Journey_en 1", which tests compare as plain text.
         progression.push_back(EnumName(event.progressionStatus) + " " + event.levelType + " " + event.levelNumber);
       }});
  onSubmitNewRecord->RegisterListener({this, [this](const GameRecord& record) { records.push_back(record); }});

  // English is a default for the first run only. A language already stored is left alone, so a
  // restart keeps the player's choice.
  if (!Prefs::HasKey(languageVariable->SaveID())) languageVariable->SetValue(LanguageModel::Of(LanguageType::English));
  // Kept, as under the persistent root, so that the board scene can come and go.
  Node& kept = Scenes::AddKeptNode("Managers");
  kept.AddChild("Language").Add<LanguageManager>();
  kept.AddChild("Resources").Add<ResourceManager>();
  Node& node = kept.AddChild("Levels");
  auto& groups = node.Add<LevelABTestHandler>(
      {.defaultLevelABTestData = {&persianJourney, "default"}, .levelABTestDataList = {{&persianBrisk, "brisk"}}});
  levels = &node.Add<LevelManager>({.journeyModeTemplate = &BuildJourneyMode,
                                    .marathonModeTemplate = &BuildMarathonMode,
                                    .dailyChallengeModeTemplate = &BuildDailyChallengeMode,
                                    .duelModeTemplate = duelModeTemplate,
                                    .journeyEnglishLevelWordsVariable = englishJourney,
                                    .marathonEnglishLevelWordsVariable = englishMarathon,
                                    .marathonPersianLevelWordsVariable = persianMarathon,
                                    .levelABTestHandler = groups,
                                    .streakHistoryHandler = node.Add<StreakHistoryHandler>()});
  levels->onLevelOver.Add({this, [this] { ++levelsOver; }});
  RunFrames();
}

void LevelTest::Play(GameMode mode) {
  gameModeVariable->SetValue(mode);
  // The start call takes no mode, so the mode variable has to be set before it.
  levels->StartGameFirstTime();
  RunFrames();
}

void LevelTest::GuessWithoutReveal(std::u16string_view word) {
  // The event for an accepted word is raised directly and no dictionary is asked here, which is
  // why tests can guess MMMMM.
  Board::onPlayerSubmittedCorrectWord->Raise(WordLetterValidator::ValidateWord(Answer(), word));
}

void LevelTest::Guess(std::u16string_view word) {
  GuessWithoutReveal(word);
  // The reveal must come second, because it is what settles a win or a loss on the row just
  // accepted.
  Board::onShowWordCompleted->Raise();
}

void LevelTest::LeaveForMenu() {
  levels->DestroyLevel();
  RunFrames();
}

void LevelTest::UseLanguage(LanguageType language) {
  changeLanguageGameEvent->Raise(LanguageModel::Of(language));
  RunFrames();
}

int LevelTest::Balance(ResourceType type) const { return VariableOf(type).Value().currentValue; }

bool LevelTest::WasShown(std::string_view panelId) const {
  // Any request since the run started counts, even for a panel hidden since. Clear `shown` first
  // to ask about later requests alone.
  return std::ranges::any_of(shown, [panelId](const auto& request) { return request.panelId == panelId; });
}

}  // namespace Brackenhold::Testing
