// The moments of delight around a round: compliments, streak effects, the title, the loading view and the statistics.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/text.h"
#include "gallery/exhibit.h"
#include "game/board/compliments/compliment_manager.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Gallery {
namespace {

using namespace Game::Board;
using namespace Kit;

/// A few rows of a board behind the effect, as a round would have them.
Node& SketchBoard(Studio& studio) {
  Node& area = AddSafeArea(studio.Stage());
  Node& board = AddColumn(area, "Board", {.spacing = 16, .align = Anchor::kTop});
  board.Stretch({.top = 200, .bottom = 1000});
  const std::vector<std::pair<std::u16string, std::vector<Color>>> rows{
      {studio.IsPersian() ? u"دریچه" : u"CLOUD",
       {Theme::kGrey, Theme::kGreen, Theme::kGrey, Theme::kGrey, Theme::kOrange}},
      {studio.IsPersian() ? u"پنجره" : u"PLATE", std::vector(5, Theme::kGreen)},
  };
  for (int index = 0; index < 6; ++index) {
    Node& row = AddRow(board, "Row", {.spacing = 18});
    for (int cell = 0; cell < 5; ++cell) {
      if (index < static_cast<int>(rows.size())) {
        const auto& [word, colors] = rows[static_cast<std::size_t>(index)];
        AddTile(row, Text::ToUtf8(word.substr(static_cast<std::size_t>(cell), 1)),
                colors[static_cast<std::size_t>(cell)], 150);
      } else {
        AddEmptyTile(row, 150);
      }
    }
  }
  return board;
}

void ShowCompliment(Studio& studio, ComplimentAnimationType type, const std::string& term, double seconds) {
  ComplimentManager& manager = BuildComplimentManager(SketchBoard(studio));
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

void ComplimentArriving(Studio& studio) {
  ShowCompliment(studio, ComplimentAnimationType::RightToLeft, "InGame/Compliment/Green/GreatGuess", 0.75);
}

const Exhibits kEffects{
    {"ComplimentSolved", ComplimentSolved},
    {"ComplimentLong", ComplimentLong},
    {"ComplimentArriving", ComplimentArriving},
};

}  // namespace
}  // namespace Brackenhold::Gallery
