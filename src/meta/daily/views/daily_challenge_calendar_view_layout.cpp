// The calendar: the month and its arrows, the week's days, the grid of days, the warning of a clock set back and the
// action of the chosen day. The weekday headers and the grid are written in the week's order from its first day, and
// stand as rows do: in Persian the week starts at the right and the days fill each row from the right, with the earlier
// month or year on that side too.
#include <algorithm>
#include <string>

#include "engine/ui/layout.h"
#include "engine/ui/line_layout.h"
#include "engine/ui/scroll_view.h"
#include "meta/daily/views/daily_challenge_calendar_view.h"
#include "meta/daily/views/daily_challenge_collectible_view_layout.h"
#include "meta/daily/views/daily_challenge_tab_handler.h"
#include "meta/daily/views/monthly_badge_container.h"
#include "meta/tutorial/hooks/tutorial_target.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Daily {
namespace {

using namespace Ui::Kit;

// Cell side and gap in layout units. The grid, the weekday headers and the sheet's full size all
// derive from these two, so a change here moves them together and the headers stay above their
// columns.
constexpr float kCellSize = 112;
constexpr float kCellSpacing = 10;
// The day's number fills the top of its cell and the two marks stand under it, clear of its digits.
constexpr float kDayTextHeight = 64;
// The marks' centres stand half a mark to either side of the middle, so the pair spans 56 of the
// cell's 112. In height, 64 for the number, 28 for a mark and 4 of inset make 96, which leaves 16
// between them.
constexpr float kMarkSize = 28;
constexpr float kMarkInset = 4;
// Seven columns and six rows: 7 * 112 + 6 * 10 = 844 wide and 6 * 112 + 5 * 10 = 722 tall. Six
// rows are the most a month needs: 31 days after six empty cells make 37, two more than five rows
// hold.
constexpr Vec2 kDaysSize{7 * kCellSize + 6 * kCellSpacing, 6 * kCellSize + 5 * kCellSpacing};
constexpr float kWeekHeight = 48;
constexpr float kWeekSpacing = Theme::kStep / 2;
// The size at scale 1. `LateTick` measures against it, so it has to equal what the column of
// headers and days takes up: 48, the spacing and 722.
constexpr Vec2 kSheetSize{kDaysSize.x, kWeekHeight + kWeekSpacing + kDaysSize.y};

/// The calendar's least height is more than a short phone gives it once a banner shows and a past day offers both of
/// its replays: the weekdays and the grid of days, its tallest part, are then drawn smaller, so that the month stands
/// below the tabs rather than over them.
class FitDaysToRoom final : public Component {
 public:
  /// `sheet` holds the place of `cells`, which it draws scaled.
  FitDaysToRoom(LayoutGroup& calendar, Node& sheet, Node& cells) : _calendar(calendar), _sheet(sheet), _cells(cells) {
    TickOnlyInFramesThatRun();
  }

 private:
  // Works out how much of the calendar's least height does not fit and takes that off the sheet
  // alone. It runs every tick because the room and the wished height change while the calendar
  // stands, as when a banner shows or the bottom actions change.
  void LateTick() override {
    // Far enough for any phone, and still a grid that a thumb can tap.
    constexpr float kSmallest = 0.7f;
    // Sizes are read just below, so layout changes still waiting, including the sheet's own from
    // an earlier tick, have to be applied first. Otherwise the wished height and the sheet's size
    // could belong to different states.
    Layout::RebuildPending();
    const Vec2 room = _calendar.GetNode().Size();
    // The least height as it would be with the sheet at full size, whatever the scale is now.
    // Without this swap a shrunk sheet would seem to fit, grow back, overflow and shrink again. If
    // the room is 100 short, `over` stays 100 after the sheet has given up those 100, and the
    // scale holds.
    const float least = _calendar.WishedHeight(room.x).min - _sheet.Size().y + kSheetSize.y;
    const float over = std::max(0.0f, least - room.y);
    // With 100 too many the scale is (full height - 100) / full height. With room to spare `over`
    // is 0 and the scale 1. Once the shortage passes 30% of the sheet's height the scale stays at
    // 0.7, where a cell is drawn about 78 wide.
    const float scale = std::clamp((kSheetSize.y - over) / kSheetSize.y, kSmallest, 1.0f);
    // An unchanged scale leaves the layout alone, so a settled calendar is not laid out anew each
    // frame.
    if (scale == _scale) return;
    _scale = scale;
    // The two go together: the sheet's fixed size is the place the column reserves, and the scale
    // is how large the cells are drawn in it. One without the other would leave a gap or an
    // overlap.
    Fix(_sheet, kSheetSize * scale);
    _cells.SetScale(scale);
  }

  LayoutGroup& _calendar;
  Node& _sheet;
  Node& _cells;
  // Matches the full size the sheet is built with, so nothing is touched until the room first runs
  // short.
  float _scale = 1;
};

// The cell template that the view calls with its grid. It sets no day and no state: the number
// starts blank, and the colours for each state go to `CalendarElement`.
CalendarElement& BuildCell(Node& grid) {
  Node& node = grid.AddChild("CalendarDay");
  const ButtonParts parts = Dress(node.Add<Button>(), {.color = Theme::kCard, .radius = Theme::kRadiusTile});
  // Added before the number and the marks so that it lies behind them.
  Node& selected = parts.content.AddChild("Selected").Stretch();
  Shape& selectedBackground = selected.Add<Shape>({.color = Theme::kTurquoise, .corners = Theme::kRadiusTile});
  // The number above, and under it the mark of the Normal word and the star of the Plus word.
  Label& dayText = AddLabel(parts.content, "DayText", {.type = Type::Heading});
  DockTop(dayText.GetNode(), kDayTextHeight, 0, 0);
  Label& mark = AddIcon(parts.content, Icon::kCheck, kMarkSize, Theme::kGreen);
  Pin(Float(mark.GetNode()), Anchor::kBottom, {-kMarkSize / 2, kMarkInset});
  // Built without a colour of its own, unlike the check mark: `CalendarElement` gets the label
  // together with an empty and a filled star colour.
  Label& star = AddIcon(parts.content, Icon::kStar, kMarkSize);
  Pin(Float(star.GetNode()), Anchor::kBottom, {kMarkSize / 2, kMarkInset});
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

// A bare node that takes up one grid place and so pushes the first day to its weekday. A month
// that starts on a Thursday needs three in a week from Monday and five in a week from Saturday.
Node& BuildEmptyCell(Node& grid) { return grid.AddChild("EmptyDay"); }

DailyChallengeTabButton& AddTab(Node& row, std::string name, std::string term) {
  const TextButtonParts tab =
      AddSecondaryButton(row, std::move(name), {.term = std::move(term), .height = Theme::kTouchSize});
  return tab.node.Add<DailyChallengeTabButton>({.button = &tab.button,
                                                .background = &tab.face,
                                                .activeBackgroundColor = Theme::kTurquoise,
                                                .deactiveBackgroundColor = Theme::kCard});
}

// A ring with the badge's picture in its middle. The picture is 130 in a frame of 150, which
// leaves 10 on every side, more than the outline's 6.
MonthlyBadge& AddSlot(Node& row) {
  Node& node = Fix(row.AddChild("Slot"), Vec2(150));
  Shape& frame =
      node.Add<Shape>({.color = Theme::kLine, .corners = Corners::Round(), .outlineWidth = 6, .hollow = true});
  Badge& badge = AddBadgePicture(node, "Badge", 130);
  Pin(Float(badge.GetNode()), Anchor::kCenter);
  return node.Add<MonthlyBadge>({.background = frame, .badge = badge});
}

// The card template for the album's list. Its fixed height keeps the months equally tall whatever
// their badges show.
MonthlyBadgeCard& BuildMonthCard(Node& content) {
  Shape& card = AddCard(content, "MonthCard");
  Node& node = card.GetNode();
  FixHeight(node, 280);
  MakeColumn(node, {.spacing = Theme::kStep / 2, .padding = Insets::All(Theme::kStep / 2)});
  Label& month = AddLabel(node, "MonthText", {.type = Type::Heading});
  Node& slots = AddRow(node, "Badges", {.spacing = 2 * Theme::kStep, .keepOrder = true});
  MonthlyBadge& bronze = AddSlot(slots);
  MonthlyBadge& silver = AddSlot(slots);
  MonthlyBadge& gold = AddSlot(slots);
  // The three slots are built alike, so their order in this array is what tells bronze, silver and
  // gold apart.
  return node.Add<MonthlyBadgeCard>({.monthText = month, .badges = {&bronze, &silver, &gold}});
}

// The badge tab's content: a year with its arrows over a scrolling list. The list starts empty,
// and `MonthlyBadgeContainer` gets the card template and the list's content node to fill.
Node& AddAlbum(Node& parent) {
  Node& album = Grow(GrowTall(AddColumn(parent, "BadgeTabContent", {.spacing = Theme::kStep})));
  Node& years = AddRow(album, "Years");
  const IconButtonParts previous = AddIconButton(years, "PreviousYearButton", Icon::kChevronLeft);
  Label& year = AddLabel(years, "YearText", {.type = Type::Title});
  // The year takes the width between the arrows, so they keep their places at the row's ends.
  Grow(year.GetNode());
  const IconButtonParts next = AddIconButton(years, "NextYearButton", Icon::kChevronRight);
  ScrollView& list = AddScrollList(album, "Months");
  GrowTall(list.GetNode());
  album.Add<MonthlyBadgeContainer>({.cardTemplate = BuildMonthCard,
                                    .contentTransform = list.Content(),
                                    .nextYearButton = next.button,
                                    .previousYearButton = previous.button,
                                    .yearText = year});
  return album;
}

}  // namespace

// Builds the page from top to bottom and adds the view last, because its wiring holds references
// that must be bound to existing nodes when it is made.
Ui::VexaPanel& BuildDailyChallengeCalendarView(Node& parent, const DailyChallengeCalendarView::Settings& settings) {
  const Page page = AddPage(parent, "DailyChallengeCalendarView", "DailyChallenge/Title");
  const IconButtonParts share = AddHeaderButton(page, "ShareButton", Icon::kShare, {.color = Theme::kTurquoise});

  Node& tabs = AddRow(page.body, "Tabs");
  DailyChallengeTabButton& calendarTab = AddTab(tabs, "CalendarTabButton", "DailyChallenge/CalendarTab");
  DailyChallengeTabButton& badgeTab = AddTab(tabs, "BadgeTabButton", "DailyChallenge/BadgeTab");
  Node& calendar = Grow(GrowTall(AddColumn(page.body, "CalendarTabContent", {.spacing = Theme::kStep / 2})));
  Node& album = AddAlbum(page.body);
  // Sits on the page's root, above both contents, which are siblings in the page's body and both
  // grow to fill the room under the tabs.
  page.root.Add<DailyChallengeTabHandler>({.calendarTabButton = calendarTab,
                                           .badgeTabButton = badgeTab,
                                           .calendarTabContent = calendar,
                                           .badgeTabContent = album});

  Node& month = AddRow(calendar, "MonthHeader");
  const IconButtonParts previous = AddIconButton(month, "PreviousMonthButton", Icon::kChevronLeft);
  Label& monthYear = AddLabel(month, "MonthYearText", {.type = Type::Title});
  Grow(monthYear.GetNode());
  const IconButtonParts next = AddIconButton(month, "NextMonthButton", Icon::kChevronRight);

  // The weekday headers and the grid under them, drawn smaller together where the room is short.
  Node& sheet = Fix(calendar.AddChild("Sheet"), kSheetSize);
  // Keeps its full layout size even when the sheet is smaller, and is centred so that the scaled
  // drawing falls on the sheet's place. At 0.8 it is still laid out 844 wide but drawn about 675.
  Node& cells = Pin(Fix(sheet.AddChild("Cells"), kSheetSize), Anchor::kCenter);
  MakeColumn(cells, {.spacing = kWeekSpacing});
  // Goes on the calendar's own node because it compares that column's wished height with the room
  // it was given. It relies on the column layout being there already.
  calendar.Add<FitDaysToRoom>(*calendar.Get<ColumnLayout>(), sheet, cells);
  Node& week = AddRow(cells, "WeekDays", {.spacing = kCellSpacing});
  std::array<Label*, 7> weekDays{};
  // Taken by reference so that the loop fills the array itself. The labels stay blank here, as
  // their names depend on the language, and they share the cells' width and spacing to line up
  // with the columns.
  for (Label*& day : weekDays) {
    day = &AddLabel(week, "WeekDay", {.type = Type::Caption, .color = Theme::kMute});
    Fix(day->GetNode(), {kCellSize, kWeekHeight});
  }

  // Fixed at six rows even for a month that needs five, so what stands below does not jump when
  // the month changes.
  Node& days = Fix(cells.AddChild("Days"), kDaysSize);
  days.Add<Tutorial::TutorialTarget>({.id = Tutorial::TutorialTargetId::DailyChallengeCalendarDays});
  Node& grid = AddGrid(days, "CalendarGrid", 7, Vec2(kCellSize), kCellSpacing).Stretch();
  // Over the grid, which is hidden while it is built.
  Node& loading = Float(days.AddChild("Loading")).Stretch();
  Game::Board::LurbinLoading& letters = Game::Board::BuildLurbinLoading(loading);
  Pin(Fix(letters.GetNode(), {900, Game::Board::LurbinLoading::kBlockSize}), Anchor::kCenter);
  // Has no size or place yet, since today's cell exists only once a month is built. Floating
  // outside the grid, it does not take up a day's place.
  Node& today = Float(days.AddChild("CurrentDayTarget"));
  today.Add<Tutorial::TutorialTarget>({.id = Tutorial::TutorialTargetId::DailyChallengeCalendarCurrentDay});

  Node& warning = AddRow(calendar, "SuspiciousTimeWarning", {.spacing = Theme::kStep / 2});
  AddIcon(warning, Icon::kWarning, 56, Theme::kOrange);
  AddText(warning, "DailyChallenge/SuspiciousTime", {.type = Type::Caption, .color = Theme::kOrange});
  // Needs the badge tab's node, so the tabs have to be built earlier. The second argument is a
  // floating layer stretched over the whole page, outside the calendar's column.
  DailyChallengeCollectibleView& strip =
      AddDailyChallengeCollectibleView(calendar, Float(page.root.AddChild("ShowOff")).Stretch(), badgeTab.GetNode());
  strip.GetNode().Add<Tutorial::TutorialTarget>({.id = Tutorial::TutorialTargetId::DailyChallengeMonthlyProgress});
  // Takes the height left over, which keeps the actions at the bottom on a tall screen.
  AddSpacer(calendar);

  // Holds the actions for every state of the chosen day at once. The view gets a root for each and
  // picks between them.
  Node& actions = AddColumn(calendar, "Actions");
  const TextButtonParts free =
      AddButton(actions, "FreePlayButton", {.term = "DailyChallenge/PlayButton", .color = Theme::kTurquoise});
  // Groups the two replays. The view is given the coin and ad roots rather than this node, so
  // either can be shown without the other.
  Node& replay = AddColumn(actions, "Replay");
  const PriceButtonParts coins = AddPriceButton(replay, "CoinPlayButton", {.term = "DailyChallenge/PlayButton"});
  const TextButtonParts ad = AddAdButton(replay, "AdPlayButton", {.term = "DailyChallenge/PlayButton"});
  Node& completed = AddRow(actions, "Completed", {.spacing = Theme::kStep / 2});
  AddIcon(completed, Icon::kCheckCircle, 64, Theme::kGreen);
  LocalizedLabel& completedText = AddText(completed, "DailyChallenge/Completed", {.type = Type::Paragraph});
  Node& notYet = AddRow(actions, "NotYet", {.spacing = Theme::kStep / 2});
  AddIcon(notYet, Icon::kClock, 64, Theme::kMute);
  AddText(notYet, "DailyChallenge/NotYet", {.type = Type::Paragraph});
  AddGap(calendar, Theme::kStep);

  // The ad and share components are added while the wiring is being filled, so they exist before
  // the view's constructor runs. The view keeps its own copy of the wiring with the settings in
  // it, so `settings` need not outlive this call.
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
                                                    .loadingObject = loading,
                                                    .loadingAnimation = letters,
                                                    .currentDayTarget = today,
                                                    .collectibleView = &strip,
                                                    .settings = settings});
}

}  // namespace Brackenhold::Meta::Daily
