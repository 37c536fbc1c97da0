// The moments of delight around a round: compliments, streak effects, the title, the loading view and the statistics.
#include <string>
#include <string_view>
#include <vector>

#include "drive/sample_players.h"
#include "engine/core/text.h"
#include "gallery/board_stage.h"
#include "gallery/exhibit.h"
#include "game/board/compliments/compliment_manager.h"
#include "game/board/stats/stats_display.h"
#include "game/board/streak/increase_streak_view.h"
#include "game/board/streak/marathon_streak_juice.h"
#include "game/board/title/lurbin_typo.h"
#include "game/board/views/lurbin_loading_view.h"
#include "game/board/views/rewarded_share_view.h"
#include "game/records/content_events.h"
#include "game/records/player_level_info.h"
#include "game/statistics/stats_data_variable.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Gallery {
namespace {

using namespace Game::Board;
using namespace Ui::Kit;

/// A few rows of a board behind the effect, as a round would have them.
Node& SketchBoard(Studio& studio) {
  Node& area = AddSafeArea(studio.Stage());
  Node& board = AddColumn(area, "Board", {.spacing = 16, .align = Anchor::kTop});
  board.Stretch({.top = 200, .bottom = 1000});
  // Cells index a word and its colours by the same column, so each row needs five of both; a
  // shorter colour list would be read past its end. In CLOUD, column 1 is a green L and column 4
  // an orange D.
  const std::vector<std::pair<std::u16string, std::vector<Color>>> rows{
      {studio.IsPersian() ? u"دریچه" : u"CLOUD",
       {Theme::kGrey, Theme::kGreen, Theme::kGrey, Theme::kGrey, Theme::kOrange}},
      {studio.IsPersian() ? u"پنجره" : u"PLATE", std::vector(5, Theme::kGreen)},
  };
  for (int index = 0; index < 6; ++index) {
    Node& row = AddRow(board, "Row", {.spacing = 18});
    for (int cell = 0; cell < 5; ++cell) {
      // Only the first rows have a word: with two entries in the list, rows 0 and 1 get letters
      // and rows 2 to 5 stay empty. The size is cast because the row index is signed.
      if (index < static_cast<int>(rows.size())) {
        const auto& [word, colors] = rows[static_cast<std::size_t>(index)];
        // The letter is cut out while the word is still UTF-16, where each of these letters is one
        // unit. Persian letters take two bytes in UTF-8, so converting first and cutting by column
        // would split them.
        AddTile(row, Text::ToUtf8(word.substr(static_cast<std::size_t>(cell), 1)),
                colors[static_cast<std::size_t>(cell)], 150);
      } else {
        AddEmptyTile(row, 150);
      }
    }
  }
  return board;
}

// Poses one compliment over a sketched board, which also serves as the parent for the manager. The
// wait sets how far into the animation the exhibit stops, so it has to be tuned together with the
// type.
void ShowCompliment(Studio& studio, ComplimentAnimationType type, const std::string& term, double seconds) {
  ComplimentManager& manager = BuildComplimentManager(SketchBoard(studio));
  // Replaces the whole list, which leaves the manager a single type to choose from and keeps the
  // exhibit the same on each run.
  manager.animationTypes = {type};
  manager.PlayCompliment(term, {5, 0, 5, true});
  studio.Wait(seconds);
}

void ComplimentSolved(Studio& studio) {
  ShowCompliment(studio, ComplimentAnimationType::Smash, "InGame/Compliment/Solved/CrushedIt", 1.35);
}

void ComplimentLong(Studio& studio) {
  ShowCompliment(studio, ComplimentAnimationType::FromBottom, "InGame/Compliment/Progress/AnswerAppearing", 1.5);
}

// The shortest wait of the compliments posed through ShowCompliment, half that of ComplimentLong,
// so that the text is met early in its animation.
void ComplimentArriving(Studio& studio) {
  ShowCompliment(studio, ComplimentAnimationType::RightToLeft, "InGame/Compliment/Green/GreatGuess", 0.75);
}

/// The flame of the Marathon streak, large, with its count; `seconds` into its presentation.
void ShowFlame(Studio& studio, int streak, double seconds) {
  // The component added below reads its streak through a pointer to this same variable, so the
  // value is put there before the component exists.
  Game::playerLevelInfoVariable->SetValue({.CurrentMarathonStreak = streak});
  Node& plate = Pin(Fix(studio.Stage().AddChild("Streak"), {520, 240}), Anchor::kCenter);
  plate.Add<Shape>({.color = Theme::kWell, .corners = Corners::Round()});
  MakeRow(plate, {.spacing = Theme::kStep});
  // The flame moves, so it stands in a slot of the row rather than in the row itself.
  Node& slot = Fix(plate.AddChild("FlameSlot"), {200, 200});
  Picture& flame = slot.AddChild("Flame").Stretch().Add<Picture>({.sprite = Art::kFlame, .keepAspect = true});
  Label& count = AddLabel(plate, "Count", {.type = Type::Huge});
  Fix(count.GetNode(), {200, 200});
  // The component gets plain pointers to the picture and the label, which sit under the same plate
  // as the component itself. The label is given no text here.
  plate.Add<Game::Board::MarathonStreakJuice>({.streakIcon = &flame,
                                               .streakText = &count,
                                               .unlitSprite = Art::kFlameUnlit,
                                               .playerLevelInfo = &*Game::playerLevelInfoVariable});
  studio.Wait(seconds);
}

void StreakIgnites(Studio& studio) { ShowFlame(studio, 1, 1.12); }
void StreakBlazing(Studio& studio) { ShowFlame(studio, 12, 2.2); }

void Title(Studio& studio) {
  Pin(BuildLurbinTypo(studio.Stage()).GetNode(), Anchor::kCenter, {0, 300});
  studio.Wait(0.95);  // The wave is on its way along the row.
}

void LoadingView(Studio& studio) {
  studio.ShowPanel(LurbinPanelIds::LOADINGVIEW, LurbinLoadingView::LoadingViewData{.hasClose = true});
  studio.Wait(0.6);
}

// The numbers are set before the display is built. Whether statistics are unlocked is left to the
// caller, who must settle it before calling this.
void ShowStats(Studio& studio) {
  Game::statsVariable->SetValue(Drive::SamplePlayers::Statistics());
  Pin(BuildStatsDisplay(studio.Stage()).GetNode(), Anchor::kCenter);
  studio.Wait(1.5);
}

void StatsOpen(Studio& studio) {
  // Sets the complete list of unlocked content, so Statistics is the only entry in it.
  Game::unlockedContentVariable->SetValue({.UnlockedContentName = {Game::ContentName::Statistics}});
  ShowStats(studio);
}

// Unlocks nothing itself: it shows the locked state only as long as nothing run earlier on this
// stage has put Statistics into the unlocked content.
void StatsLocked(Studio& studio) { ShowStats(studio); }

void BoardCompliment(Studio& studio) {
  ShowBoard(studio, Game::GameMode::Journey, SampleRound(studio, 1));
  // Goes through the game's event instead of calling a manager directly, as ShowCompliment does,
  // so the board has to be up before this is raised. The guess it reports has three green letters
  // and one yellow out of five.
  onShowCompliment->Raise({.greenCount = 3, .yellowCount = 1, .wordLength = 5, .hasNewClues = true});
  studio.Wait(1.4);
}

void BoardStreakGain(Studio& studio) {
  // The board is built at a streak of 6 and only then moved to 7, so that there is a gain to
  // present. Starting at 7 would leave no difference between the two values.
  Game::playerLevelInfoVariable->SetValue({.CurrentMarathonStreak = 6});
  ShowBoard(studio, Game::GameMode::Marathon, SampleRound(studio, 1));
  Game::playerLevelInfoVariable->SetValue({.CurrentMarathonStreak = 7});
  // Raised after the variable is set, because the event carries the value read back from it; the
  // other order would announce 6 again.
  Game::playerLevelInfoGameEvent->Raise(Game::playerLevelInfoVariable->Value());
  studio.Wait(0.3);
}

void StreakIncrease(Studio& studio) {
  BuildIncreaseStreakView(studio.Stage()).PlayAnimation(8);
  studio.Wait(1.1);
}

// The same animation as StreakIncrease, to the same count of 8, but left running twice as long:
// 2.2 seconds against 1.1.
void StreakIncreased(Studio& studio) {
  BuildIncreaseStreakView(studio.Stage()).PlayAnimation(8);
  studio.Wait(2.2);
}

void RewardedShare(Studio& studio) {
  studio.ShowPopup(LurbinPanelIds::REWARDEDSHAREVIEW, RewardedShareViewData{.coinReward = 250, .journeyLevel = 50});
}

void ComplimentDuel(Studio& studio) {
  ShowCompliment(studio, ComplimentAnimationType::FromTop, "Duels/Compliment/QuickSolve/Incredible", 1.5);
}

// The name on the left is the exhibit's own and need not match the function: LurbinTypo is posed
// by Title, and StatsDisplay by StatsOpen.
const Exhibits kEffects{
    {"ComplimentDuel", ComplimentDuel},
    {"RewardedShareView", RewardedShare},
    {"IncreaseStreakView", StreakIncrease},
    {"IncreaseStreakViewDone", StreakIncreased},
    {"BoardCompliment", BoardCompliment},
    {"BoardStreakGain", BoardStreakGain},
    {"StatsDisplay", StatsOpen},
    {"StatsDisplayLocked", StatsLocked},
    {"LurbinTypo", Title},
    {"LoadingView", LoadingView},
    {"MarathonStreakIgnites", StreakIgnites},
    {"MarathonStreakBlazing", StreakBlazing},
    {"ComplimentSolved", ComplimentSolved},
    {"ComplimentLong", ComplimentLong},
    {"ComplimentArriving", ComplimentArriving},
};

}  // namespace
}  // namespace Brackenhold::Gallery
