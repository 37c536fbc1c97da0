/*
 * Builds the statistics block as two layers under one root: a column with the figures and the
 * chart, and over it a shade with the lock. `AddBar` makes a chart column and its `ChartBar`.
 * `BuildStatsDisplay` collects the bars in guess order and hands them, with the labels and the
 * lock parts, to `StatsDisplay`, which fills them.
 */
#include <string>

#include "engine/ui/shape.h"
#include "game/board/stats/stats_display.h"
#include "game/content/unlockable_content.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Game::Board {

using namespace Ui::Kit;

namespace {

constexpr int kBars = 6;
constexpr float kWidth = Theme::kDialogContentWidth;
constexpr float kChartHeight = 440;
constexpr float kGuessLabelHeight = 60;
constexpr float kCountHeight = 56;

// The component sits on the column itself, which is also the space its bar grows in. `takesLonger`
// changes the caption and nothing else; the counting rule is in `WinsByGuessCount`.
ChartBar& AddBar(Node& chart, int guesses, bool takesLonger) {
  Node& column = Grow(chart.AddChild("Bar" + std::to_string(guesses)));
  FixHeight(column, kChartHeight);
  LocalizedLabel& guessLabel =
      AddText(column, takesLonger ? "Stats/GuessesOrMore" : "Stats/Guesses", {.type = Type::Caption});
  guessLabel.SetParameter("value", guesses);
  Node& labelRect = guessLabel.GetNode();
  labelRect.SetAnchors({0, 0}, {1, 0})
      .SetPivot(Anchor::kBottom)
      .SetSizeDelta({0, kGuessLabelHeight})
      .SetPosition({0, 0});

  Node& body = column.AddChild("Body");
  body.SetAnchors({0.5f, 0}, {0.5f, 0}).SetPivot(Anchor::kBottom).SetSize({96, 20}).SetPosition({0, kGuessLabelHeight});
  Shape& face = body.Add<Shape>({.color = Theme::kLine, .corners = Theme::kRadiusKey, .blocksTouch = false});
  LocalizedLabel& count = AddText(body, "Stats/Count", {.type = Type::Body});
  // Anchored to the top edge of the body, so the count rides up as the bar grows.
  count.GetNode()
      .SetAnchors({0, 1}, {1, 1})
      .SetPivot(Anchor::kBottom)
      .SetSizeDelta({60, kCountHeight})
      .SetPosition({0, 4});
  // The count stands 4 above the body and is 56 high, so it needs 60 units; the padding of 64
  // leaves room for it over the tallest bar.
  return column.Add<ChartBar>({.countText = count,
                               .chartBody = face,
                               .highestValueColor = Theme::kGreen,
                               .lowestValueColor = Theme::kLine,
                               .chartContainer = column,
                               .chartBodyRect = body,
                               .labelTextRect = labelRect,
                               .topPadding = kCountHeight + 8});
}

}  // namespace

StatsDisplay& BuildStatsDisplay(Node& parent) {
  Node& root = parent.AddChild("StatsDisplay").SetSize({kWidth, 900});
  Node& content = root.AddChild("Content").Stretch();
  MakeColumn(content, {.spacing = 2 * Theme::kStep, .align = Anchor::kTop});

  Shape& figuresWell = AddWell(content, "Figures");
  FixHeight(figuresWell.GetNode(), 200);
  MakeRow(figuresWell.GetNode(), {.padding = Insets::All(Theme::kStep)});
  LocalizedLabel& solved = AddStat(figuresWell.GetNode(), "Solved", "Stats/Solved", "Stats/Value");
  LocalizedLabel& winRate = AddStat(figuresWell.GetNode(), "WinRate", "Stats/WinRate", "Stats/Percent");
  LocalizedLabel& average = AddStat(figuresWell.GetNode(), "Average", "Stats/AverageGuesses", "Stats/Value");

  AddText(content, "Stats/Distribution", {.type = Type::Heading});
  Node& chart = AddRow(content, "Chart", {.spacing = Theme::kStep});
  FixHeight(chart, kChartHeight);
  std::vector<ChartBar*> bars;
  // The order matters: `StatsDisplay` matches bars to counts by index, and the last bar, for 6,
  // gets the caption that includes longer wins.
  for (int guesses = 1; guesses <= kBars; ++guesses) bars.push_back(&AddBar(chart, guesses, guesses == kBars));

  // Added after the content, so it is drawn over it. It hangs under the root rather than the
  // content, which is inactive while locked and would hide the lock too.
  Node& shadeNode = root.AddChild("Shade").Stretch();
  Shape& shade = shadeNode.Add<Shape>({.color = Theme::kWell, .corners = Theme::kRadiusDialog});
  MakeColumn(shadeNode, {.spacing = Theme::kStep});
  Node& lockSlot = Fix(shadeNode.AddChild("LockSlot"), Vec2(180));
  Picture& lock = lockSlot.AddChild("Lock").Stretch().Add<Picture>(
      {.sprite = Art::kLock, .keepAspect = true, .blocksTouch = false});
  LocalizedLabel& lockText = AddText(shadeNode, "Stats/UnlockAtLevel", {.type = Type::Body});

  // Must be on the root before `StatsDisplay`, which looks it up on its own node in `OnCreated`.
  root.Add<UnlockableContent>({.contentName = ContentName::Statistics});
  return root.Add<StatsDisplay>({.statsDataReference = *statsVariable,
                                 .chartBars = bars,
                                 .totalGuessesParam = &solved,
                                 .winRateParam = &winRate,
                                 .averageGuessesParam = &average,
                                 .contentContainer = content,
                                 .lock = {shade, lock, lockText, Art::kLockOpen}});
}

}  // namespace Brackenhold::Game::Board
