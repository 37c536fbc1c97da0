/*
 * Builds one board row as a card with three labels and fills it from a score entry. The builder
 * hands the labels to the component, SetData writes their texts, and SetPlayer recolours the card
 * and labels for the player's own entry.
 */
#include "samples/leaderboard/leaderboard_row.h"

#include "engine/scene/node.h"
#include "engine/ui/graphic.h"
#include "engine/ui/picture.h"
#include "engine/ui/shape.h"
#include "samples/sample_kit.h"

namespace Brackenhold::Pelm::Leaderboard::Demo {

using namespace Ui::Kit;

namespace {

/// The yellow of the player's own row.
constexpr Color kPlayerTint{1, 235.0f / 255, 4.0f / 255, 1};

}  // namespace

void LeaderboardRow::SetData(const UserScore& userScore) {
  _wiring.nameText.SetText(userScore.name);
  _wiring.rankText.SetNumber(userScore.rank);
  // An entry without a scientific score shows the text of a default ScientificScore.
  _wiring.scoreText.SetText(userScore.score_scientific.value_or(ScientificScore{}).ToString());
}

void LeaderboardRow::SetPlayer(bool isPlayer) {
  // The row's face is its image.
  Shape* image = GetNode().GetInChildren<Shape>(Search::IncludeInactive);
  // False leaves the colours as they are and doesn't undo an earlier tint; the handler builds new
  // rows for each board, so none has to be turned back.
  if (!image || !isPlayer) return;
  image->SetColor(kPlayerTint);
  // Cream text would not read on the yellow.
  for (Label* text : {&_wiring.nameText, &_wiring.rankText, &_wiring.scoreText}) text->SetColor(Theme::kInk);
}

LeaderboardRow& BuildLeaderboardRow(Node& parent) {
  Node& row = Samples::AddRowCard(parent, "LeaderboardRow");
  Label& rank = AddLabel(row, "RankText", {.type = Type::Heading, .latinDigits = true});
  Fix(rank.GetNode(), {120, Theme::kTouchSize});
  Label& name = AddLabel(row, "NameText", {.align = Side::Start});
  Grow(name.GetNode());
  Label& score = AddLabel(row, "ScoreText", {.type = Type::Caption, .align = Side::End, .latinDigits = true});
  return row.Add<LeaderboardRow>({.nameText = name, .rankText = rank, .scoreText = score});
}

}  // namespace Brackenhold::Pelm::Leaderboard::Demo
