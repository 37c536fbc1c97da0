// The moments between a solved word and its win view, watched frame by frame as a player sees them: the bonuses of
// the unused rows and the pickups that wait beside the rows, and then the view's own celebration.
#include <map>
#include <set>

#include "drive/commands.h"
#include "engine/core/text.h"
#include "engine/scene/scenes.h"
#include "engine/ui/label.h"
#include "engine/ui/line_layout.h"
#include "engine/ui/picture.h"
#include "game/board/grid/new_words_table.h"
#include "game/resources/pickups/extra_resource_object.h"
#include "journeys/journey_test.h"

namespace Brackenhold::Testing {
namespace {

constexpr double kFrame = 1.0 / 60;

std::vector<const Node*> Shown(std::string_view name) {
  std::vector<const Node*> nodes;
  const std::function<void(const Node&)> visit = [&](const Node& node) {
    if (!node.IsActiveSelf()) return;
    if (node.Name() == name && node.WorldBounds().Width() > 0) nodes.push_back(&node);
    for (int i = 0; i < node.ChildCount(); ++i) visit(node.Child(i));
  };
  visit(Scenes::Everything());
  return nodes;
}

class WinCelebrationJourneyTest : public JourneyTest {
 protected:
  /// The solved word's letters that the win's pickups stand over while they wait for the view.
  static std::vector<std::string> LettersUnderThePickups() {
    std::vector<std::string> covered;
    const auto* table = Scenes::Find<Game::Board::NewWordsTable>();
    const Game::Board::NewWord* solved = table ? table->GetLastFilledWord() : nullptr;
    if (!solved) return {"no solved row"};
    for (const Game::ExtraResourceObject* pickup : Scenes::FindAll<Game::ExtraResourceObject>()) {
      for (const Game::Board::NewLetterCell* cell : solved->LetterCells()) {
        if (pickup->GetNode().WorldBounds().Overlaps(cell->UIBlock().WorldBounds()))
          covered.push_back(Text::ToUtf8(std::u16string(1, cell->Letter())));
      }
    }
    return covered;
  }

  WinCelebrationJourneyTest() { BeAnEnglishPlayerPastTheLessons(); }

  void SolveAtOnce(std::string_view modeButton) {
    player->Until("Menu");
    player->TapWhenReady(modeButton);
    player->Until("Main");
    player->Wait(2);
    player->Type(Drive::Commands{*player, 1}.Run("answer")["word"].ToString());
    player->TapWhenReady("SubmitButton");
  }

  /// Until the view has opened, frame by frame: how many bonuses stood at most, and what was wrong with them.
  std::pair<int, std::vector<std::string>> WatchTheBonusesUntil(std::string_view view) {
    int most = 0;
    bool pickupsChecked = false;
    std::vector<std::string> faults;
    for (double time = 0; time < 6 && !OnScreen::IsShown(view); time += kFrame) {
      player->Wait(kFrame);
      const std::vector<const Node*> badges = Shown("Bonus");
      most = std::max(most, static_cast<int>(badges.size()));
      const Node* grid = Scenes::Everything().FindDescendant("WordsTable");
      const bool viewComing = std::ranges::count(OnScreen::Panels(), view) > 0;
      if (viewComing && !pickupsChecked) {
        pickupsChecked = true;
        for (const std::string& covered : LettersUnderThePickups()) faults.push_back("a pickup over " + covered);
      }
      for (const Node* badge : badges) {
        const Rect bounds = badge->WorldBounds();
        if (viewComing) faults.push_back(fmt::format("a bonus with the view at {:.2f} s", time));
        if (!grid->WorldBounds().Contains(bounds.min) || !grid->WorldBounds().Contains(bounds.max))
          faults.push_back(fmt::format("a bonus cut by the side at {:.2f} s", time));
        for (const Label* label : badge->GetAllInChildren<Label>()) {
          if (label->IsOverflowing()) faults.push_back(fmt::format("a bonus overflowing its badge at {:.2f} s", time));
        }
        for (const Node* cell : Shown("LetterCell")) {
          if (bounds.Overlaps(cell->WorldBounds()))
            faults.push_back(fmt::format("a bonus over a cell at {:.2f} s", time));
        }
      }
    }
    return {most, faults};
  }
};

TEST_F(WinCelebrationJourneyTest, TheBonusesAndPickupsOfAFiveLetterWinStandBesideTheRowsAndTheBonusesGoBeforeTheView) {
  AtJourneyLevel(11);  // LARGE
  SolveAtOnce("JourneyButton");
  const auto [most, faults] = WatchTheBonusesUntil("JourneyWinView");
  EXPECT_EQ(most, 5);
  EXPECT_THAT(faults, testing::IsEmpty());
}

TEST_F(WinCelebrationJourneyTest, InPersianTheBonusesAndPickupsOfASixLetterWinStandBesideTheRowsInsideTheScreen) {
  BeAPersianPlayer();
  AtJourneyLevel(34, "Persian");
  SolveAtOnce("JourneyButton");
  const auto [most, faults] = WatchTheBonusesUntil("JourneyWinView");
  EXPECT_EQ(most, 5);
  EXPECT_THAT(faults, testing::IsEmpty());
}

// A game that ended between the winning guess and its win view comes back on the won board, whose win plays again.
// The row after the win grew as the one to type in, took the letters bought as hints, and its bonus overflowed the
// badge narrowed to the room the grown row left.
TEST_F(WinCelebrationJourneyTest, ABoardLeftOnItsWinningGuessPlaysItsWinAgainWithEveryBonusInsideItsBadge) {
  AtJourneyLevel(37);  // PLANE
  Prefs::SetString("Journey_Key_English", R"({"guesses":[
      [{"letterStatus":1,"letter":"H","index":0},{"letterStatus":1,"letter":"O","index":1},
       {"letterStatus":1,"letter":"U","index":2},{"letterStatus":1,"letter":"S","index":3},
       {"letterStatus":3,"letter":"E","index":4}],
      [{"letterStatus":3,"letter":"P","index":0},{"letterStatus":3,"letter":"L","index":1},
       {"letterStatus":3,"letter":"A","index":2},{"letterStatus":3,"letter":"N","index":3},
       {"letterStatus":3,"letter":"E","index":4}]],
    "removedLetters":[],"revealedLetters":[{"Letter":"P","Index":0},{"Letter":"L","Index":1},{"Letter":"E","Index":4}],
    "currentLevel":37,"currentWord":"PLANE","maxAttempts":6,"hasExtraGuess":false,"isLevelStartedBefore":true,
    "isDailyChallengePlus":false,"gameMode":0})");
  player->Until("Menu");
  player->TapWhenReady("JourneyButton");
  player->Until("Main");
  const auto [most, faults] = WatchTheBonusesUntil("JourneyWinView");
  EXPECT_EQ(most, 4);
  EXPECT_THAT(faults, testing::IsEmpty());
}

// The "+1" badge waits beside the streak and flies into its flame; standing in the middle of the card it hid the
// guesses used for a second.
class MarathonBadgeJourneyTest : public WinCelebrationJourneyTest, public testing::WithParamInterface<bool> {
 protected:
  /// The texts of the view that the badge stood over, once each, other than the streak it flies into.
  static std::set<std::string> TextsUnderTheBadge() {
    std::set<std::string> hidden;
    const Node* view = Scenes::Everything().FindDescendant("MarathonWinView");
    const Node* badge = view ? view->FindDescendant("StreakBadge") : nullptr;
    if (!badge || !badge->IsActiveInHierarchy()) return hidden;
    const Node* streak = view->FindDescendant("CurrentStreak");
    for (const Label* label : view->GetAllInChildren<Label>()) {
      const Node& node = label->GetNode();
      if (label->Text().empty() || node.IsInside(*badge) || node.IsInside(*streak)) continue;
      if (node.WorldBounds().Overlaps(badge->WorldBounds())) hidden.insert(label->Text());
    }
    return hidden;
  }
};

TEST_P(MarathonBadgeJourneyTest, TheStreaksBadgeHidesNothingOnItsWayIntoTheFlame) {
  if (GetParam()) BeAPersianPlayer();
  Prefs::SetString(GetParam() ? "PlayerLevelInfo_Persian" : "PlayerLevelInfo_English",
                   R"({"CurrentJourneyLevel":12,"CurrentMarathonStreak":4,"BestMarathonStreak":9})");
  SolveAtOnce("MarathonButton");
  player->Until("MarathonWinView", 6);
  std::set<std::string> hidden;
  bool flew = false;
  for (double time = 0; time < 5; time += kFrame) {
    player->Wait(kFrame);
    flew = flew || !Shown("StreakBadge").empty();
    hidden.merge(TextsUnderTheBadge());
  }
  EXPECT_TRUE(flew);
  EXPECT_THAT(hidden, testing::IsEmpty());
  EXPECT_TRUE(Shows("5"));
}

INSTANTIATE_TEST_SUITE_P(, MarathonBadgeJourneyTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Persian" : "English"; });

/// A drawing of the icon font, whose glyphs stand in the private use area.
bool IsIconGlyph(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0; };
  return byte(0) == 0xEE || (byte(0) == 0xEF && byte(1) < 0xA4);
}

/// The rows on screen that hold an icon and a number, each as its name and whether the icon comes first in reading
/// order: a flame, a coin or a trophy comes before its number, and in Persian that is at the right.
std::map<std::string, bool> IconsAndNumbers(bool rightToLeft) {
  std::map<std::string, bool> rows;
  for (const RowLayout* layout : Scenes::FindAll<RowLayout>()) {
    const Node& row = layout->GetNode();
    const Node* icon = nullptr;
    const Node* number = nullptr;
    for (int i = 0; i < row.ChildCount(); ++i) {
      const Node& child = row.Child(i);
      if (!child.IsActiveInHierarchy()) continue;
      const Label* label = child.Get<Label>();
      if (!icon && (!child.GetAllInChildren<Picture>().empty() || (label && IsIconGlyph(label->Text())))) icon = &child;
      if (!number && label && std::ranges::any_of(label->Text(), [](char c) { return c >= '0' && c <= '9'; }))
        number = &child;
    }
    if (!icon || !number) continue;
    const float iconX = icon->WorldBounds().Center().x;
    const float numberX = number->WorldBounds().Center().x;
    rows[row.Name()] = rightToLeft ? iconX > numberX : iconX < numberX;
  }
  return rows;
}

TEST_P(MarathonBadgeJourneyTest, EveryIconStandsBeforeItsNumberOnTheBoardAndTheWinView) {
  const bool persian = GetParam();
  if (persian) BeAPersianPlayer();
  Prefs::SetString(persian ? "PlayerLevelInfo_Persian" : "PlayerLevelInfo_English",
                   R"({"CurrentJourneyLevel":12,"CurrentMarathonStreak":4,"BestMarathonStreak":9})");
  player->Until("Menu");
  player->TapWhenReady("MarathonButton");
  player->Until("Main");
  player->Wait(2);
  using testing::Pair;
  EXPECT_THAT(IconsAndNumbers(persian), testing::IsSupersetOf({Pair("StreakIndicator", true), Pair("Pill", true)}));
  player->Type(Drive::Commands{*player, 1}.Run("answer")["word"].ToString());
  player->TapWhenReady("SubmitButton");
  player->Until("MarathonWinView", 6);
  player->Wait(6);
  EXPECT_THAT(IconsAndNumbers(persian), testing::IsSupersetOf({Pair("CurrentStreak", true), Pair("BestStreak", true),
                                                               Pair("XpPrize", true), Pair("CoinPrize", true)}));
  EXPECT_THAT(IconsAndNumbers(persian), testing::Each(Pair(testing::_, true)));
}

}  // namespace
}  // namespace Brackenhold::Testing
