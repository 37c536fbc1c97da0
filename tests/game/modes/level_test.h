// A run with the managers that a level needs, and the board's side of a level played through its events.
#pragma once

#include <string>
#include <vector>

#include "game/board/guess_events.h"
#include "game/modes/level_events.h"
#include "game/modes/level_manager.h"
#include "game/progress/level_ab_test_handler.h"
#include "game/records/resource_type.h"
#include "game/statistics/game_record.h"
#include "support/engine_test.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Testing {

class LevelTest : public EngineTest {
 protected:
  /// Short lists, so that a test knows every answer.
  ListOfStringVariable englishJourney{{"CLOUD", "PLATE", "BRAVE"}};
  ListOfStringVariable englishMarathon{{"STORM"}};
  ListOfStringVariable persianJourney{{"سلام"}};
  ListOfStringVariable persianBrisk{{"کتاب"}};
  ListOfStringVariable persianMarathon{{"درخت"}};

  void OnRunStarted() override;

  /// The player opens the board in `mode`.
  void Play(Game::GameMode mode = Game::GameMode::Journey);
  /// The board accepts `word`, colours it against the answer and reveals it.
  void Guess(std::u16string_view word);
  /// Accepted, but the app is left before the row is revealed.
  void GuessWithoutReveal(std::u16string_view word);
  /// The player goes back to the menu through pause.
  void LeaveForMenu();
  void UseLanguage(Game::LanguageType language);

  static std::u16string Answer() { return Game::loadLevelVariable->Value().CurrentWord; }
  static const Game::LoadLevelDataModel& Level() { return Game::loadLevelVariable->Value(); }
  int Balance(Game::ResourceType type) const;
  /// The data of the last request to show `panelId`, or null.
  template <class T>
  const T* Shown(std::string_view panelId) const {
    for (auto request = shown.rbegin(); request != shown.rend(); ++request) {
      if (request->panelId == panelId) return request->data.As<T>();
    }
    return nullptr;
  }
  bool WasShown(std::string_view panelId) const;

  /// Set before the run starts.
  Game::ModeTemplate duelModeTemplate = nullptr;
  Game::LevelManager* levels = nullptr;
  std::vector<Ui::PanelShowRequest> shown;
  std::vector<std::string> progression;
  std::vector<Game::GameRecord> records;
  int levelsOver = 0;
};

}  // namespace Brackenhold::Testing
