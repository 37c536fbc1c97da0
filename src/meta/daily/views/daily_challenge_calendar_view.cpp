/*
 * Shows one month of challenges in the language's own calendar and starts the chosen day free, for
 * coins or for an ad. Showing the panel runs Initialize, which waits for the service's data if
 * needed, picks month and day, and calls RebuildCalendar; its routine fills the grid from pooled
 * cells over several frames, then refreshes arrows, buttons and share text. Displayed month,
 * selected date and day index are shared by these steps and must agree. The three ways to play
 * meet in LaunchSelectedChallenge, which prepares the service before loading the scene.
 */
#include "meta/daily/views/daily_challenge_calendar_view.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "engine/ui/layout.h"
#include "foundation/scene_names.h"
#include "game/language/language_events.h"
#include "game/resources/resource_events.h"
#include "game/resources/views/resource_display_visibility.h"
#include "game/tutorial_gate/i_tutorial_gate.h"
#include "game/util/calendar_utils.h"
#include "game/words/rules/word_normalize_util.h"
#include "meta/daily/daily_challenge_calendar_open_source.h"

namespace Brackenhold::Meta::Daily {
namespace {

using Game::MonthsNameHelper::DisplayMonthKey;
using Service = DailyChallengeService;

/// "1st", "2nd", "3rd", "4th", and "th" for 11, 12 and 13.
std::string EnglishOrdinal(int day) {
  // The last two digits are tested first: 12 gives "12th" although it ends in 2, while 22 gives
  // "22nd". A last digit of 0 or above 3 takes "th" as well.
  const int lastTwo = day % 100;
  const int last = day % 10;
  const char* suffix = (lastTwo >= 11 && lastTwo <= 13) || last < 1 || last > 3 ? "th"
                       : last == 1                                              ? "st"
                       : last == 2                                              ? "nd"
                                                                                : "rd";
  return fmt::format("{}{}", day, suffix);
}

}  // namespace

DailyChallengeCalendarView::DailyChallengeCalendarView(const Wiring& wiring)
    : VexaPanel(Ui::LurbinPanelIds::DAILYCHALLENGECALENDARVIEW, wiring.frame), _wiring(wiring) {}

bool DailyChallengeCalendarView::IsRtl() const { return Game::languageVariable->Value().isRTL; }

DailyChallengeCalendarView::PlayButtonLabel DailyChallengeCalendarView::GetPlayButtonLabel(DateTime date, bool isRtl) {
  // The Persian label has the plain day number; the ordinal ending belongs to English alone.
  if (isRtl) {
    const SolarHijriDate persian = SolarHijriDate::From(date);
    return {Game::MonthsNameHelper::GetPersianMonthLabel(persian.month), std::to_string(persian.day)};
  }
  return {Game::CalendarUtils::GetEnglishShortMonth(date.Month()), EnglishOrdinal(date.Day())};
}

int DailyChallengeCalendarView::LeadingEmptyCells(DateTime firstDay, bool isRtl) {
  // A month that begins on a Sunday, 0, gets (0 + 1) % 7 = 1 empty cell in Persian and (0 + 6) % 7
  // = 6 in English.
  const int weekday = static_cast<int>(firstDay.DayOfWeek());  // Sunday 0 to Saturday 6
  // The Persian week starts on Saturday and the English on Monday.
  return isRtl ? (weekday + 1) % 7 : (weekday + 6) % 7;
}

// Turns a month of the displayed calendar into the Gregorian date of its first day. The grid, the
// default selection and the share count all reach the other days by adding to it.
DateTime DailyChallengeCalendarView::FirstDayOf(DisplayMonthKey month) const {
  if (IsRtl()) return SolarHijriDate{month.year, month.month, 1}.ToDateTime().WithKind(TimeKind::Utc);
  return DateTime(month.year, month.month, 1, 0, 0, 0, TimeKind::Utc);
}

int DailyChallengeCalendarView::DaysIn(DisplayMonthKey month) const {
  return IsRtl() ? SolarHijriDate::DaysInMonth(month.year, month.month)
                 : DateTime::DaysInMonth(month.year, month.month);
}

// The inverse of FirstDayOf, in the same calendar: 21 March 2026 belongs to month 3 of 2026 in
// English and to month 1 of 1405 in Persian. Keys can be compared only while the language stays
// the same.
DisplayMonthKey DailyChallengeCalendarView::MonthOf(DateTime date) const {
  if (IsRtl()) {
    const SolarHijriDate persian = SolarHijriDate::From(date);
    return {persian.year, persian.month};
  }
  return {date.Year(), date.Month()};
}

DisplayMonthKey DailyChallengeCalendarView::Step(DisplayMonthKey month, int by) const {
  // Counts months from zero so that the year carries over by itself: month 12 of 2026 plus one is
  // 2026 * 12 + 11 + 1 = 24324, which gives year 2027 and month 1. Both calendars have twelve
  // months, so one sum serves both.
  const int months = month.year * 12 + (month.month - 1) + by;
  return {months / 12, months % 12 + 1};
}

// Limits a date to the span from the first challenge day to today and drops its time of day. It
// does not ask whether the word table reaches that far, as IsPlayableDate does.
DateTime DailyChallengeCalendarView::Clamp(DateTime date) const {
  const DateTime start = Service::StartDateUtc().Date();
  const DateTime today = Service::TrustedToday().Date();
  if (date.Date() < start) return start;
  if (date.Date() > today) return today;
  return date.Date();
}

// True for a day from the start date to today that the word table has. It says nothing of price or
// completion: a past day that costs coins and a day already won both count.
bool DailyChallengeCalendarView::IsPlayableDate(DateTime date) const {
  const int index = Service::DayIndexOf(date);
  const DailyWordsDatabase* words = Service::Words();
  return date.Date() >= Service::StartDateUtc().Date() && date.Date() <= Service::TrustedToday().Date() && index >= 0 &&
         words && index < words->Count();
}

// The chosen day stays when it is in the month and can be played; else the month's last playable day; else its
// first day, kept within the challenge's days.
DateTime DailyChallengeCalendarView::GetDefaultSelectedDateForMonth(DisplayMonthKey month) const {
  if (MonthOf(_selectedDateUtc) == month && IsPlayableDate(_selectedDateUtc)) return _selectedDateUtc.Date();
  const DateTime first = FirstDayOf(month);
  // Runs from the month's last day backwards, so the first hit is the latest playable day; in
  // today's month that is today, if the table has it.
  for (int day = DaysIn(month) - 1; day >= 0; --day) {
    if (IsPlayableDate(first.AddDays(day))) return first.AddDays(day).Date();
  }
  return Clamp(first);
}

// Each listener added here has its removal in OnDeactivated, so hiding and showing the view again
// does not make a tap count twice.
void DailyChallengeCalendarView::OnActivated() {
  VexaPanel::OnActivated();
  _wiring.nextMonthButton.onClick.Add({this, &DailyChallengeCalendarView::GoToNextMonth});
  _wiring.previousMonthButton.onClick.Add({this, &DailyChallengeCalendarView::GoToPreviousMonth});
  _wiring.freePlayButton.onClick.Add({this, &DailyChallengeCalendarView::StartSelectedChallenge});
  _wiring.coinPlayButton.onClick.Add({this, &DailyChallengeCalendarView::PayCoinPlayExpiredChallengeOnClick});
  _wiring.adPlayButton.Initialize({this, &DailyChallengeCalendarView::ExpiredChallengeAdSucceeded});
  dailyChallengeProgressVariable->onValueSet.RegisterListener({this, &DailyChallengeCalendarView::FollowTheDay});
}

void DailyChallengeCalendarView::OnDeactivated() {
  VexaPanel::OnDeactivated();
  StopRoutine(_rebuild);
  StopRoutine(_waitForData);
  // A rebuild stopped halfway never reaches its own ShowLoading(false), so the cover is lifted
  // here.
  ShowLoading(false);
  ClearGrid();
  Game::ResourceDisplayVisibility::UnregisterForegroundBlocker(GetNode());
  _wiring.nextMonthButton.onClick.Remove({this, &DailyChallengeCalendarView::GoToNextMonth});
  _wiring.previousMonthButton.onClick.Remove({this, &DailyChallengeCalendarView::GoToPreviousMonth});
  _wiring.freePlayButton.onClick.Remove({this, &DailyChallengeCalendarView::StartSelectedChallenge});
  _wiring.coinPlayButton.onClick.Remove({this, &DailyChallengeCalendarView::PayCoinPlayExpiredChallengeOnClick});
  _wiring.adPlayButton.DeInitialize();
  dailyChallengeProgressVariable->onValueSet.UnregisterListener({this, &DailyChallengeCalendarView::FollowTheDay});
}

void DailyChallengeCalendarView::OnPanelShow(const Ui::PanelData& data) {
  // Set before the routines start: the wait for data and the tutorial both give up when they find
  // it false.
  _calendarIsVisible = true;
  // A launch leaves this set to block further ones, so a new showing has to clear it.
  _isLaunching = false;
  Game::ResourceDisplayVisibility::RegisterForegroundBlocker(GetNode());
  const DailyChallengeCalendarOpenSource* source = data.As<DailyChallengeCalendarOpenSource>();
  // Data of another kind, or none, gives no source, and the calendar then opens on the latest
  // available day.
  Initialize(source ? std::optional(*source) : std::nullopt);
  StopRoutine(_tutorial);
  _tutorial = StartRoutine(TryPlayCalendarTutorial());
}

void DailyChallengeCalendarView::OnPanelHide() {
  _calendarIsVisible = false;
  StopRoutine(_rebuild);
  StopRoutine(_waitForData);
  StopRoutine(_tutorial);
  ShowLoading(false);
  _wiring.shareButton.Deinitialize();
  Game::ResourceDisplayVisibility::UnregisterForegroundBlocker(GetNode());
}

void DailyChallengeCalendarView::OnDestroyed() {
  StopRoutine(_rebuild);
  StopRoutine(_waitForData);
  VexaPanel::OnDestroyed();
}

bool DailyChallengeCalendarView::IsDataReady() const {
  return Service::IsInitialized() && Service::Words() && Service::Words()->Count() > 0;
}

// Runs at once when the data is there. Otherwise it keeps the source, starts WaitForData and
// returns; that routine calls it a second time with the same source.
void DailyChallengeCalendarView::Initialize(std::optional<DailyChallengeCalendarOpenSource> openData) {
  StopRoutine(_waitForData);
  _pendingOpenData.reset();
  ShowLoading(true);
  if (!IsDataReady()) {
    _pendingOpenData = openData;
    _waitForData = StartRoutine(WaitForData());
    return;
  }
  // Comes before the dates are read, since the choice of day, the clamp and the arrows all depend
  // on the trusted today.
  Service::RefreshTrustedTodayIfNeeded();
  _wiring.suspiciousTimeWarningRoot.SetActive(Service::IsDeviceTimeSuspicious());
  FillWeekDayTexts();

  // The first that exists is taken: the challenge just played, when coming from the game; the
  // latest day with a challenge; today.
  std::optional<DateTime> shown;
  if (openData == DailyChallengeCalendarOpenSource::FromGameplay) shown = Service::TryGetLastSelectedChallengeDate();
  if (!shown) shown = Service::TryGetLastAvailableChallengeDate();
  const DateTime date = shown.value_or(Service::TrustedToday());
  _currentDisplayedMonth = MonthOf(date);
  _selectedDateUtc = Clamp(date);
  // Remembers which today the grid was drawn for; FollowTheDay compares against it to notice that
  // the day has turned.
  _builtForToday = Service::TrustedToday();
  RebuildCalendar();
}

// The service publishes the record when its day turns, as at midnight or back from days away. Left as it was, the
// calendar offered yesterday's free word, whose Play did nothing, and showed today as not yet come. A selection on the
// old today moves to the new one; another stays where it is, now priced as a past day.
void DailyChallengeCalendarView::FollowTheDay() {
  const DateTime today = Service::TrustedToday();
  // The record is also set for reasons other than a new day, and those end here. A hidden
  // calendar, a launch under way and a wait for data are left alone too; the next Initialize reads
  // the new day itself.
  if (!_calendarIsVisible || _isLaunching || _waitForData || today.Date() == _builtForToday.Date()) return;
  // Drawn on the 5th and seen on the 6th, a selected 5th becomes the 6th and the month follows,
  // even into the next one; a selected 3rd stays.
  if (_selectedDateUtc.Date() == _builtForToday.Date()) {
    _selectedDateUtc = today.Date();
    _currentDisplayedMonth = MonthOf(today);
  }
  _builtForToday = today;
  _wiring.suspiciousTimeWarningRoot.SetActive(Service::IsDeviceTimeSuspicious());
  RebuildCalendar();
}

Routine DailyChallengeCalendarView::WaitForData() {
  while (!IsDataReady()) {
    co_await NextFrame();
    if (!_calendarIsVisible) co_return;
  }
  // Cleared before the call because Initialize stops the routine held here, which would be this
  // very one while it still runs.
  _waitForData = nullptr;
  Initialize(std::exchange(_pendingOpenData, std::nullopt));
}

void DailyChallengeCalendarView::FillWeekDayTexts() {
  for (std::size_t k = 0; k < _wiring.weekDayTexts.size(); ++k) {
    Label* text = _wiring.weekDayTexts[k];
    if (!text) continue;
    if (IsRtl()) {
      // A Persian letter takes more than one byte in UTF-8, so the name is cut to its first letter
      // in UTF-16 and turned back afterwards.
      const std::u16string name = Text::ToUtf16(PersianWeekNames[k]);
      text->SetText(Text::ToUtf8(Game::WordNormalizeUtil::NormalizeStringProblematicLanguages(
          std::u16string_view(name).substr(0, 1), "Persian")));
    } else {
      text->SetText(EnglishWeekNames[k].substr(0, 3));
    }
  }
}

// Stops a rebuild still under way, so that two never fill the grid together. The arrows stay off
// until the routine ends, which keeps the month from changing while its cells are being made.
void DailyChallengeCalendarView::RebuildCalendar() {
  StopRoutine(_rebuild);
  ShowLoading(true);
  _wiring.nextMonthButton.SetInteractable(false);
  _wiring.previousMonthButton.SetInteractable(false);
  _rebuild = StartRoutine(RebuildRoutine());
}

Routine DailyChallengeCalendarView::RebuildRoutine() {
  // Nothing is touched before the next frame, so a rebuild that is replaced within the same frame
  // has moved no cell.
  co_await NextFrame();
  Node& grid = _wiring.calendarGridParent;
  // The grid stays hidden while its cells arrive over several frames; otherwise a half-filled
  // month would be seen.
  grid.SetActive(false);
  if (_wiring.settings.clearGridOnInitialize) {
    // Returns the last month's cells to the free lists, from which the new month takes them.
    ClearGrid();
  } else {
    _spawnedDayElements.clear();
  }
  _wiring.monthYearText.SetText(Game::MonthsNameHelper::GetMonthYearLabel(_currentDisplayedMonth, IsRtl()));

  co_await BuildMonthGrid();

  grid.SetActive(true);
  // This and the steps below follow the grid because building it settles the selected day, which
  // the bottom buttons read.
  UpdateNavigationButtons();
  if (_wiring.collectibleView) _wiring.collectibleView->Refresh(FirstDayOf(_currentDisplayedMonth));
  RefreshBottomActions();
  SetupShareButton();
  ShowLoading(false);
  // The tutorial waits for this to be empty before it looks for its cell.
  _rebuild = nullptr;
}

// A cell a day of the displayed month, eight a frame, after the empty cells that the week places before the first.
Routine DailyChallengeCalendarView::BuildMonthGrid() {
  const DateTime first = FirstDayOf(_currentDisplayedMonth);
  const int leading = LeadingEmptyCells(first, IsRtl());
  for (int i = 0; i < leading; ++i) SpawnEmptyCell();
  // Worked out once before the loop, which writes _selectedDateUtc itself when it meets the chosen
  // day.
  const DateTime selected = GetDefaultSelectedDateForMonth(_currentDisplayedMonth);
  const int count = Service::Words() ? Service::Words()->Count() : 0;
  const int length = DaysIn(_currentDisplayedMonth);
  for (int d = 1; d <= length; ++d) {
    const DateTime date = first.AddDays(d - 1);
    const int index = Service::DayIndexOf(date);
    // A day before the start or beyond the table still takes up a place, so the days after it keep
    // their weekday's column. A day after today that the table has gets a real cell, and the
    // service decides its state.
    if (date.Date() < Service::StartDateUtc().Date() || index < 0 || index >= count) {
      SpawnEmptyCell();
    } else {
      // Null for a day without a record; both completion marks are then off.
      const DailyChallengeDayProgress* day = Service::GetProgress(index);
      const bool isSelected = date.Date() == selected.Date();
      CalendarElement& cell = SpawnCell();
      cell.Initialize(d, index, Service::CalculateCalendarState(date, day), isSelected, day && day->normalCompleted,
                      day && day->plusCompleted);
      _spawnedDayElements[index] = &cell;
      if (isSelected) {
        _selectedDayIndex = index;
        _selectedDateUtc = date.Date();
      }
    }
    // With eight cells a frame, a month of 31 days pauses after days 8, 16 and 24.
    if (d % kCellsPerFrame == 0) co_await NextFrame();
  }
}

CalendarElement& DailyChallengeCalendarView::SpawnCell() {
  CalendarElement* cell = nullptr;
  if (_freeCells.empty()) {
    cell = &_wiring.calendarElementTemplate(_wiring.calendarGridParent);
    // Subscribed when the cell is made and kept while it is pooled, so a reused cell must not be
    // subscribed again.
    cell->onClicked.Add({this, &DailyChallengeCalendarView::OnCalendarDayClicked});
  } else {
    cell = _freeCells.back();
    _freeCells.pop_back();
  }
  Node& node = cell->GetNode();
  node.SetActive(true);
  // A reused cell still stands where an earlier month left it among the grid's children. Its place
  // is the number of cells spawned so far, which puts it after them and before the unused ones.
  node.SetSiblingIndex(static_cast<int>(_spawnedGridItems.size()));
  _spawnedGridItems.push_back(&node);
  return *cell;
}

// Shares the running place with SpawnCell, since empty and real cells form one sequence in the
// grid.
Node& DailyChallengeCalendarView::SpawnEmptyCell() {
  Node* node = nullptr;
  if (_freeEmptyCells.empty()) {
    node = &_wiring.emptyDayPlaceholderTemplate(_wiring.calendarGridParent);
  } else {
    node = _freeEmptyCells.back();
    _freeEmptyCells.pop_back();
  }
  node->SetActive(true);
  node->SetSiblingIndex(static_cast<int>(_spawnedGridItems.size()));
  _spawnedGridItems.push_back(node);
  return *node;
}

// Hides the cells and sorts them into the two free lists by whether they carry a CalendarElement.
// They stay under the grid and are not destroyed, so turning the pages makes new cells only when a
// list runs out.
void DailyChallengeCalendarView::ClearGrid() {
  for (Node* node : _spawnedGridItems) {
    node->SetActive(false);
    if (CalendarElement* cell = node->Get<CalendarElement>()) {
      _freeCells.push_back(cell);
    } else {
      _freeEmptyCells.push_back(node);
    }
  }
  _spawnedGridItems.clear();
  _spawnedDayElements.clear();
}

void DailyChallengeCalendarView::UpdateNavigationButtons() {
  // Both ends are tested for equality, so the displayed month has to stay between the start month
  // and today's; the two arrow handlers make the same tests before they move.
  _wiring.previousMonthButton.SetInteractable(_currentDisplayedMonth != MonthOf(Service::StartDateUtc()));
  _wiring.nextMonthButton.SetInteractable(_currentDisplayedMonth != MonthOf(Service::TrustedToday()));
}

void DailyChallengeCalendarView::MoveMonth(int by) {
  _currentDisplayedMonth = Step(_currentDisplayedMonth, by);
  // The month is changed first, because the default day is chosen for the new month. Date and
  // index are set together here, so they already agree in the frames before the grid is rebuilt.
  _selectedDateUtc = GetDefaultSelectedDateForMonth(_currentDisplayedMonth);
  _selectedDayIndex = Service::DayIndexOf(_selectedDateUtc);
  RebuildCalendar();
}

void DailyChallengeCalendarView::GoToPreviousMonth() {
  if (_currentDisplayedMonth == MonthOf(Service::StartDateUtc())) return;
  MoveMonth(-1);
}

// The player never sees a month after today's, even when the table has later days.
void DailyChallengeCalendarView::GoToNextMonth() {
  if (_currentDisplayedMonth == MonthOf(Service::TrustedToday())) {
    _wiring.nextMonthButton.SetInteractable(false);
    return;
  }
  MoveMonth(1);
}

void DailyChallengeCalendarView::OnCalendarDayClicked(int clickedDayIndex) {
  const DateTime date = Service::DateOfDay(clickedDayIndex);
  // A tap on the day already selected, or on a day of another month, changes nothing.
  if (MonthOf(date) != _currentDisplayedMonth || clickedDayIndex == _selectedDayIndex) return;
  // The cells do not keep their state, so it is asked of the service again for both the old day
  // and the new one.
  const auto stateOf = [&](int index) {
    return Service::CalculateCalendarState(Service::DateOfDay(index), Service::GetProgress(index));
  };
  // The earlier selection may have no cell in this grid, so it is looked up and skipped when
  // missing.
  if (const auto previous = _spawnedDayElements.find(_selectedDayIndex); previous != _spawnedDayElements.end()) {
    previous->second->SetSelected(false, stateOf(_selectedDayIndex));
  }
  _selectedDayIndex = clickedDayIndex;
  _selectedDateUtc = date.Date();
  if (const auto next = _spawnedDayElements.find(clickedDayIndex); next != _spawnedDayElements.end()) {
    next->second->SetSelected(true, stateOf(clickedDayIndex));
  }
  RefreshBottomActions();
}

// Turns all five groups off, then shows what the service offers for the selected day. With no
// valid day, or no word table, it returns early and leaves them all off.
void DailyChallengeCalendarView::RefreshBottomActions() {
  for (Node* root : {&_wiring.freePlayRoot, &_wiring.coinPlayRoot, &_wiring.adPlayRoot, &_wiring.completedRoot,
                     &_wiring.unavailableRoot}) {
    root->SetActive(false);
  }
  // Forgotten on each refresh and set again below only for a day that costs coins or an ad, so a
  // pending replay belongs to the day whose buttons are shown.
  _hasPendingExpiredPlay = false;
  const DailyWordsDatabase* words = Service::Words();
  if (_selectedDayIndex < 0 || _selectedDateUtc.Date() < Service::StartDateUtc().Date() || !words ||
      _selectedDayIndex >= words->Count()) {
    return;
  }
  const DailyChallengeActionInfo action = Service::GetActionInfo(_selectedDateUtc, _selectedDayIndex);
  const PlayButtonLabel label = GetPlayButtonLabel(_selectedDateUtc, IsRtl());
  const std::string term =
      action.targetSlot == DailyChallengeSlot::Plus ? "DailyChallenge/PlayButtonPlus" : "DailyChallenge/PlayButton";
  const TermParameters dated{{"month", label.month}, {"day", label.day}};
  switch (action.actionType) {
    case DailyChallengeActionType::Unavailable: _wiring.unavailableRoot.SetActive(true); break;
    case DailyChallengeActionType::FreePlay:
      _wiring.freePlayRoot.SetActive(true);
      _wiring.freePlayText.SetTerm(term, dated);
      break;
    case DailyChallengeActionType::ExpiredByCoinOrAd: {
      _hasPendingExpiredPlay = true;
      // Payment and ad answer later through callbacks that carry no slot, so it is kept here for
      // them.
      _pendingExpiredPlaySlot = action.targetSlot;
      _wiring.coinPlayRoot.SetActive(true);
      _wiring.adPlayRoot.SetActive(true);
      TermParameters priced = dated;
      priced.Set("value", expiredChallengeCoinCost);
      _wiring.coinPlayText.SetTerm(term, priced);
      _wiring.coinText.SetNumber(expiredChallengeCoinCost);
      _wiring.adPlayText.SetTerm(term, priced);
      break;
    }
    case DailyChallengeActionType::Completed:
      _wiring.completedRoot.SetActive(true);
      _wiring.completedText.SetParameters(dated);
      break;
    case DailyChallengeActionType::None: break;
  }
}

void DailyChallengeCalendarView::StartSelectedChallenge() {
  // Asks the service again instead of relying on what the button showed; a day that is no longer
  // free to play starts nothing.
  const DailyChallengeActionInfo action = Service::GetActionInfo(_selectedDateUtc, _selectedDayIndex);
  if (action.actionType == DailyChallengeActionType::FreePlay) LaunchSelectedChallenge(action.targetSlot);
}

// A launch loads the board, which takes some frames; the pending replay is forgotten at once, so that a second tap
// in those frames charges nothing.
void DailyChallengeCalendarView::LaunchSelectedChallenge(DailyChallengeSlot slot) {
  if (slot == DailyChallengeSlot::None || _isLaunching) return;
  const PlayButtonLabel label = GetPlayButtonLabel(_selectedDateUtc, IsRtl());
  // The service may refuse, and then neither flag has changed and the calendar can still be used.
  if (!Service::PrepareChallenge(_selectedDateUtc, _selectedDayIndex, slot, label.month, label.day,
                                 expiredChallengeCoinCost)) {
    return;
  }
  _isLaunching = true;
  _hasPendingExpiredPlay = false;
  Scenes::Load(SceneNames::kMain);
}

void DailyChallengeCalendarView::PayCoinPlayExpiredChallengeOnClick() {
  if (!_hasPendingExpiredPlay) return;
  // The daily mode is switched on before the payment is raised, so whoever handles the payment
  // finds it set.
  Service::SetDailyChallengeMode();
  Game::consumeResourceGameEvent->Raise({.type = Game::ResourceType::Coin,
                                         .callback = {this, &DailyChallengeCalendarView::OnCoinExpiredPlaySucceeded},
                                         .amount = expiredChallengeCoinCost,
                                         .reason = "dailyChallengeExpiredPlay",
                                         .source = "DailyChallengeService"});
}

void DailyChallengeCalendarView::OnCoinExpiredPlaySucceeded(bool success) {
  // A refused payment takes back the mode that was set for it.
  if (!success) return Service::ClearDailyChallengeMode();
  if (_hasPendingExpiredPlay) LaunchSelectedChallenge(_pendingExpiredPlaySlot);
}

void DailyChallengeCalendarView::ExpiredChallengeAdSucceeded() {
  // Uses the slot kept when the buttons were drawn; with no replay pending, the ad's callback
  // launches nothing.
  if (_hasPendingExpiredPlay) LaunchSelectedChallenge(_pendingExpiredPlaySlot);
}

// Share: how many of the month's steps are done, its days still ahead counted too.
void DailyChallengeCalendarView::SetupShareButton() {
  const DateTime first = FirstDayOf(_currentDisplayedMonth);
  const int count = Service::Words() ? Service::Words()->Count() : 0;
  int completed = 0;
  int total = 0;
  for (int d = 0; d < DaysIn(_currentDisplayedMonth); ++d) {
    const DateTime date = first.AddDays(d);
    const int index = Service::DayIndexOf(date);
    // Days outside the challenge add to neither number, so a month that begins before the start
    // date has a smaller total.
    if (date.Date() < Service::StartDateUtc().Date() || index < 0 || index >= count) continue;
    const DailyChallengeDayProgress* day = Service::GetProgress(index);
    const bool normal = day && day->normalCompleted;
    const bool plus = day && day->plusCompleted;
    // For 30 days with 10 Normal wins and 4 Plus wins among the same days, separate steps give 14
    // of 60. Counted by day it is 10 of 30, as a day with either win counts once.
    if (_wiring.settings.countPlusAsSeparateProgressStep) {
      total += 2;
      completed += (normal ? 1 : 0) + (plus ? 1 : 0);
    } else {
      total += 1;
      completed += normal || plus ? 1 : 0;
    }
  }
  // Runs after each rebuild, so the previous month's setup is taken off before the new arguments
  // go in.
  _wiring.shareButton.Deinitialize();
  _wiring.shareButton.Initialize(
      {.messageTerm = "Share/DailyChallengeCalendar/Message",
       .subjectTerm = "Share/AskFriend/Subject",
       .placement = SharingPlacement::DailyChallengeCalendar,
       .shareOnly = true,
       .attacheScreenshot = false,
       .messageArguments = {Game::MonthsNameHelper::GetMonthYearLabel(_currentDisplayedMonth, IsRtl()),
                            std::to_string(completed), std::to_string(total)}});
}

// Waits in turn for a frame, for another tutorial to finish, for its view to close and for the
// grid to be built, and only then marks a day and plays. Hiding the panel stops it.
Routine DailyChallengeCalendarView::TryPlayCalendarTutorial() {
  using Tutorial::TutorialId;
  co_await NextFrame();
  Game::ITutorialGate* tutorial = Game::TutorialGate();
  if (!tutorial) co_return;
  while (_calendarIsVisible && tutorial->IsTutorialPlaying()) co_await NextFrame();
  if (!_calendarIsVisible) co_return;
  while (tutorial->IsTutorialViewActive()) co_await NextFrame();
  // The calendar is open, however it was reached: the daily challenge's announcement has nothing left to say.
  tutorial->MarkTutorialObsolete(TutorialId::DailyChallengeUnlocked);
  // Asked after the announcement has been marked obsolete, so that happens even for a player who
  // has already seen this tutorial.
  if (tutorial->IsTutorialDone(TutorialId::DailyChallengeCalendar)) co_return;
  while (_calendarIsVisible && (_isLoading || _rebuild || _spawnedDayElements.empty())) co_await NextFrame();
  if (!_calendarIsVisible) co_return;
  // Today has no cell when another month is displayed, as after playing an older challenge; the
  // selected day then takes its place. With neither, the mark stays hidden.
  const auto today = _spawnedDayElements.find(Service::DayIndexOf(Service::TrustedToday()));
  CalendarElement* current = today != _spawnedDayElements.end() ? today->second : nullptr;
  if (!current) {
    const auto selected = _spawnedDayElements.find(_selectedDayIndex);
    current = selected != _spawnedDayElements.end() ? selected->second : nullptr;
  }
  // The days, the grid's container, and the badges are marked where they are built; today's mark stands over today.
  Node& marker = _wiring.currentDayTarget;
  marker.SetActive(current != nullptr);
  if (current) {
    // The days spawned this frame stand where the grid puts them only once it has been laid out.
    Layout::RebuildPending();
    // The mark is a node of its own, not part of the cell, so it has to copy the cell's size and
    // place.
    marker.SetSize(current->GetNode().Size());
    marker.SetWorldPosition(current->GetNode().WorldPosition());
  }
  if (!_wiring.collectibleView) {
    Log::Warning("Daily Challenge calendar tutorial could not start because its progress target is missing.");
    co_return;
  }
  tutorial->TryPlay(TutorialId::DailyChallengeCalendar);
  _tutorial = nullptr;
}

void DailyChallengeCalendarView::ShowLoading(bool isShown) {
  // Several steps ask for the cover in a row, as Initialize and then RebuildCalendar do; a
  // repeated call returns here and does not start the animation again.
  if (_isLoading == isShown) return;
  _isLoading = isShown;
  _wiring.loadingObject.SetActive(isShown);
  if (isShown) {
    _wiring.loadingAnimation.FlipSequntially();
  } else {
    _wiring.loadingAnimation.StopFlipping();
  }
}

}  // namespace Brackenhold::Meta::Daily
