// The calendar: the month and its arrows, the week's days, the grid of days, the warning of a clock set back and the
// action of the chosen day. The header and the grid read left to right in both languages, as calendars do.
#include <string>

#include "engine/ui/grid_layout.h"
#include "meta/daily/views/daily_challenge_calendar_view.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Daily {
namespace {

using namespace Ui::Kit;

constexpr float kCellSize = 140;
constexpr float kCellSpacing = 12;

CalendarElement& BuildCell(Node& grid) {
  Node& node = grid.AddChild("CalendarDay");
  const ButtonParts parts = Dress(node.Add<Button>(), {.color = Theme::kCard, .radius = Theme::kRadiusTile});
  Node& selected = parts.content.AddChild("Selected").Stretch();
  Shape& selectedBackground = selected.Add<Shape>({.color = Theme::kTurquoise, .corners = Theme::kRadiusTile});
  // The number above, and under it the mark of the Normal word and the star of the Plus word.
  Label& dayText = AddLabel(parts.content, "DayText", {.type = Type::Heading});
  DockTop(dayText.GetNode(), 84, Theme::kStep / 3, 0);
  Label& mark = AddIcon(parts.content, Icon::kCheck, 34, Theme::kGreen);
  Pin(Float(mark.GetNode()), Anchor::kBottom, {-22, 20});
  Label& star = AddIcon(parts.content, Icon::kStar, 34);
  Pin(Float(star.GetNode()), Anchor::kBottom, {22, 20});
  return node.Add<CalendarElement>({.button = parts.button,
                                    .selectedBackground = selectedBackground,
                                    .completedDayUi = mark.GetNode(),
                                    .starImage = star,
                                    .dayText = dayText,
                                    .colors = {.selected = Theme::kCream,
                                               .expired = Theme::kRose,
                                               .available = Theme::kTurquoise,
                                               .completed = Theme::kGreen,
                                               .unavailable = Theme::kMute.WithAlpha(0.5f),
                                               .emptyStar = Theme::kLine,
                                               .filledStar = Theme::kGold}});
}

Node& BuildEmptyCell(Node& grid) { return grid.AddChild("EmptyDay"); }

}  // namespace

Ui::VexaPanel& BuildDailyChallengeCalendarView(Node& parent) {
  const Page page = AddPage(parent, "DailyChallengeCalendarView", "DailyChallenge/Title");
  const IconButtonParts share = AddIconButton(page.header, "ShareButton", Icon::kShare, {.color = Theme::kTurquoise});

  Node& month = AddRow(page.body, "MonthHeader", {.keepOrder = true});
  // The months run left to right in both languages, so the arrows keep their way.
  const IconButtonParts previous =
      AddIconButton(month, "PreviousMonthButton", Glyph{.text = Icon::kChevronLeft.text, .mirrors = false});
  Label& monthYear = AddLabel(month, "MonthYearText", {.type = Type::Title});
  Grow(monthYear.GetNode());
  const IconButtonParts next =
      AddIconButton(month, "NextMonthButton", Glyph{.text = Icon::kChevronRight.text, .mirrors = false});

  Node& week = AddRow(page.body, "WeekDays", {.spacing = kCellSpacing, .keepOrder = true});
  std::array<Label*, 7> weekDays{};
  for (Label*& day : weekDays) {
    day = &AddLabel(week, "WeekDay", {.type = Type::Caption, .color = Theme::kMute});
    Fix(day->GetNode(), {kCellSize, 60});
  }

  Node& grid = page.body.AddChild("CalendarGrid");
  grid.Add<GridLayout>({.cellSize = Vec2(kCellSize), .spacing = Vec2(kCellSpacing), .columns = 7});
  Fix(grid, {7 * kCellSize + 6 * kCellSpacing, 6 * kCellSize + 5 * kCellSpacing});

  Node& warning = AddRow(page.body, "SuspiciousTimeWarning", {.spacing = Theme::kStep / 2});
  AddIcon(warning, Icon::kWarning, 56, Theme::kOrange);
  AddText(warning, "DailyChallenge/SuspiciousTime", {.type = Type::Caption, .color = Theme::kOrange});
  AddSpacer(page.body);

  Node& actions = AddColumn(page.body, "Actions");
  const TextButtonParts free =
      AddButton(actions, "FreePlayButton", {.term = "DailyChallenge/PlayButton", .color = Theme::kTurquoise});
  Node& replay = AddRow(actions, "Replay");
  const PriceButtonParts coins = AddPriceButton(replay, "CoinPlayButton", {.term = "DailyChallenge/PlayButton"});
  const TextButtonParts ad = AddAdButton(replay, "AdPlayButton", {.term = "DailyChallenge/PlayButton"});
  Node& completed = AddRow(actions, "Completed", {.spacing = Theme::kStep / 2});
  AddIcon(completed, Icon::kCheckCircle, 64, Theme::kGreen);
  LocalizedLabel& completedText = AddText(completed, "DailyChallenge/Completed", {.type = Type::Paragraph});
  Node& notYet = AddRow(actions, "NotYet", {.spacing = Theme::kStep / 2});
  AddIcon(notYet, Icon::kClock, 64, Theme::kMute);
  AddText(notYet, "DailyChallenge/NotYet", {.type = Type::Paragraph});
  FixHeight(actions, Theme::kButtonHeight + Theme::kStep);
  AddGap(page.body, Theme::kStep);
  Node& loading = Float(page.body.AddChild("Loading"));

  return page.root.Add<DailyChallengeCalendarView>({.frame = page.frame,
                                                    .calendarGridParent = grid,
                                                    .calendarElementTemplate = BuildCell,
                                                    .emptyDayPlaceholderTemplate = BuildEmptyCell,
                                                    .monthYearText = monthYear,
                                                    .weekDayTexts = weekDays,
                                                    .nextMonthButton = next.button,
                                                    .previousMonthButton = previous.button,
                                                    .suspiciousTimeWarningRoot = warning,
                                                    .freePlayRoot = free.node,
                                                    .freePlayButton = free.button,
                                                    .freePlayText = free.text,
                                                    .coinPlayRoot = coins.node,
                                                    .coinPlayButton = coins.button,
                                                    .coinPlayText = coins.text,
                                                    .coinText = coins.price,
                                                    .adPlayRoot = ad.node,
                                                    .adPlayButton = ad.node.Add<Ui::RewardAdsButton>({.button = ad}),
                                                    .adPlayText = ad.text,
                                                    .completedRoot = completed,
                                                    .completedText = completedText,
                                                    .unavailableRoot = notYet,
                                                    .shareButton = share.node.Add<Ui::ShareButton>(share.button),
                                                    .loadingObject = loading});
}

}  // namespace Brackenhold::Meta::Daily
