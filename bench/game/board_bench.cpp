// A guess revealed on the fullest board there is: eight rows of nine letters, seven of them already played.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "engine/scene/scenes.h"
#include "game/board/grid/new_words_table.h"
#include "game/board/guess_events.h"
#include "game/board/views/new_in_game_view.h"
#include "game/language/language_events.h"
#include "game/words/word_letter_validator.h"
#include "scenes/screens/screen_table.h"
#include "support/virtual_run.h"
#include "ui/framework/panel_signals.h"
#include "ui/framework/vexa_panel_manager.h"

namespace Brackenhold::Game::Board {
namespace {

constexpr std::u16string_view kAnswer = u"PINEAPPLE";
constexpr std::u16string_view kGuess = u"PEPPERONI";
constexpr int kRows = 8;

class FullBoard {
 public:
  FullBoard() {
    _run.Start("Board", [](Node& root) {
      BuildInGameView(root);
      Ui::BuildPanelManager(root, GameScreens());
    });
    languageVariable->SetValue(LanguageModel::Of(LanguageType::English));
    gameModeVariable->SetValue(GameMode::Journey);
    Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::KEYBOARDENGLISH});
    RunFrames(60);
  }
  /// Seven guesses on the board and the eighth on its way.
  void StartReveal() {
    auto save = std::make_shared<LevelSaveDataModel>();
    save->maxAttempts = kRows;
    save->hasExtraGuess = true;
    for (int row = 0; row + 1 < kRows; ++row)
      save->guesses.push_back(WordLetterValidator::ValidateWord(kAnswer, kGuess));
    const LoadLevelDataModel level{.CurrentWord = std::u16string(kAnswer),
                                   .MaxAttempts = 6,
                                   .WordLength = static_cast<int>(kAnswer.size()),
                                   .CurrentLevel = 40,
                                   .SaveData = save};
    loadLevelVariable->SetValue(level);
    loadLevelGameEvent->Raise(level);
    RunFrames(60);
    for (const char16_t letter : kGuess) onKeyboardSingleOutput->Raise(letter);
    RunFrames(10);
    onSubmitCorrectWord->Raise();
  }

  static bool IsRevealing() { return std::ranges::any_of(Scenes::FindAll<NewLetterCell>(), &NewLetterCell::IsBusy); }

  void RunFrames(int count = 1) { _run.RunFrames(count); }
  double RunTimedFrame() { return _run.RunTimedFrame(); }

 private:
  Bench::VirtualRun _run{"board"};
};

/// Update, layout and draw list of each frame of the reveal. The aim is 2 ms at most, the slowest frame included.
void RevealOnAFullBoard(benchmark::State& state) {
  FullBoard board;
  board.StartReveal();
  double slowest = 0;
  for ([[maybe_unused]] auto _ : state) {
    if (!FullBoard::IsRevealing()) {
      state.PauseTiming();
      board.StartReveal();
      state.ResumeTiming();
    }
    slowest = std::max(slowest, board.RunTimedFrame());
  }
  state.counters["slowestMs"] = slowest;
  if (slowest > 2) state.SkipWithError("A frame of the reveal took more than 2 ms");
}
BENCHMARK(RevealOnAFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Brackenhold::Game::Board
