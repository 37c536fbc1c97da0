// The daily challenge's screen: a month in the player's calendar with a cell a challenge day, the month and year with
// the ways to the months before and after, and at the bottom the one action that fits the chosen day: play for free,
// replay for coins or a rewarded ad, "completed" or "not yet". Every rule about days is the service's; the calendar
// lays them out, lets the player choose, takes the payment and starts the game. It is made once and kept.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/localization/localized_label.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/board/widgets/lurbin_loading.h"
#include "game/util/months_name_helper.h"
#include "meta/daily/daily_challenge_calendar_open_source.h"
#include "meta/daily/service/daily_challenge_service.h"
#include "meta/daily/views/calendar_element.h"
#include "meta/daily/views/daily_challenge_collectible_view.h"
#include "ui/framework/vexa_panel.h"
#include "ui/widgets/reward_ads_button.h"
#include "ui/widgets/share_button.h"

namespace Brackenhold::Meta::Daily {

class DailyChallengeCalendarView final : public Ui::VexaPanel {
 public:
  /// Builds a cell inside the grid.
  using CellTemplate = std::function<CalendarElement&(Node& grid)>;
  using EmptyTemplate = std::function<Node&(Node& grid)>;

  /// Set with the scene, and the same all the while.
  struct Settings {
    /// Every rebuild gives the month's cells back before it lays the month out; without it they stay in the grid, and
    /// the new month's cells follow them.
    bool clearGridOnInitialize = true;
    /// The month's shared progress counts a day's Plus word as a step of its own, two steps a day; without it a day is
    /// one step, done once either word is won.
    bool countPlusAsSeparateProgressStep = true;
  };

  struct Wiring {
    Ui::PanelFrame frame;
    Node& calendarGridParent;
    CellTemplate calendarElementTemplate;
    EmptyTemplate emptyDayPlaceholderTemplate;
    Label& monthYearText;
    /// From the left.
    std::array<Label*, 7> weekDayTexts;
    Button& nextMonthButton;
    Button& previousMonthButton;
    Node& suspiciousTimeWarningRoot;
    Node& freePlayRoot;
    Button& freePlayButton;
    LocalizedLabel& freePlayText;
    Node& coinPlayRoot;
    Button& coinPlayButton;
    LocalizedLabel& coinPlayText;
    Label& coinText;
    Node& adPlayRoot;
    Ui::RewardAdsButton& adPlayButton;
    LocalizedLabel& adPlayText;
    Node& completedRoot;
    LocalizedLabel& completedText;
    Node& unavailableRoot;
    Ui::ShareButton& shareButton;
    Node& loadingObject;
    /// The letters that flip while the calendar loads, inside `loadingObject`.
    Game::Board::LurbinLoading& loadingAnimation;
    /// The lesson's mark of today, which stands over today's cell.
    Node& currentDayTarget;
    DailyChallengeCollectibleView* collectibleView = nullptr;
    Settings settings;
  };

  static constexpr int expiredChallengeCoinCost = 150;
  /// Cells built in one frame; the grid stays hidden until it is whole.
  static constexpr int kCellsPerFrame = 8;
  static constexpr std::array<std::string_view, 7> EnglishWeekNames{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  /// From Saturday, when the Persian week starts.
  static constexpr std::array<std::string_view, 7> PersianWeekNames{"شنبه",     "يکشنبه",  "دوشنبه", "سه\u200cشنبه",
                                                                    "چهارشنبه", "پنجشنبه", "جمعه"};

  explicit DailyChallengeCalendarView(const Wiring& wiring);

  void Initialize(std::optional<DailyChallengeCalendarOpenSource> openData = std::nullopt);
  void GoToPreviousMonth();
  void GoToNextMonth();
  void StartSelectedChallenge();
  void PayCoinPlayExpiredChallengeOnClick();
  void OnCoinExpiredPlaySucceeded(bool success);
  void ExpiredChallengeAdSucceeded();
  void OnCalendarDayClicked(int clickedDayIndex);

  /// "17th", "Nov"; or the Persian day's number and the month's name.
  struct PlayButtonLabel {
    std::string month;
    std::string day;
  };
  static PlayButtonLabel GetPlayButtonLabel(DateTime date, bool isRtl);
  /// How many first cells of a month stay empty before its first day.
  static int LeadingEmptyCells(DateTime firstDay, bool isRtl);

  Game::MonthsNameHelper::DisplayMonthKey DisplayedMonth() const { return _currentDisplayedMonth; }
  int SelectedDayIndex() const { return _selectedDayIndex; }

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;
  void OnDestroyed() override;

  bool IsDataReady() const;
  Routine WaitForData();
  void FillWeekDayTexts();
  void RebuildCalendar();
  Routine RebuildRoutine();
  Routine BuildMonthGrid();
  void ClearGrid();
  CalendarElement& SpawnCell();
  Node& SpawnEmptyCell();
  void UpdateNavigationButtons();
  void RefreshBottomActions();
  void LaunchSelectedChallenge(DailyChallengeSlot slot);
  void SetupShareButton();
  void ShowLoading(bool isShown);
  /// Points the calendar's lesson at the days, today and the badges, once the grid stands.
  Routine TryPlayCalendarTutorial();

  bool IsRtl() const;
  DateTime FirstDayOf(Game::MonthsNameHelper::DisplayMonthKey month) const;
  int DaysIn(Game::MonthsNameHelper::DisplayMonthKey month) const;
  Game::MonthsNameHelper::DisplayMonthKey MonthOf(DateTime date) const;
  Game::MonthsNameHelper::DisplayMonthKey Step(Game::MonthsNameHelper::DisplayMonthKey month, int by) const;
  DateTime GetDefaultSelectedDateForMonth(Game::MonthsNameHelper::DisplayMonthKey month) const;
  bool IsPlayableDate(DateTime date) const;
  DateTime Clamp(DateTime date) const;
  void MoveMonth(int by);
  /// The service's day turned while the calendar stands: it shows the new day.
  void FollowTheDay();

  Wiring _wiring;
  Game::MonthsNameHelper::DisplayMonthKey _currentDisplayedMonth;
  DateTime _selectedDateUtc;
  /// The service's today that the grid was built for.
  DateTime _builtForToday;
  int _selectedDayIndex = -1;
  std::vector<Node*> _spawnedGridItems;
  std::map<int, CalendarElement*> _spawnedDayElements;
  /// Cells and empty cells that are not in the grid now, ready for the next month.
  std::vector<CalendarElement*> _freeCells;
  std::vector<Node*> _freeEmptyCells;
  bool _hasPendingExpiredPlay = false;
  DailyChallengeSlot _pendingExpiredPlaySlot = DailyChallengeSlot::None;
  std::optional<DailyChallengeCalendarOpenSource> _pendingOpenData;
  bool _calendarIsVisible = false;
  bool _isLoading = false;
  bool _isLaunching = false;
  RoutineHandle _rebuild;
  RoutineHandle _waitForData;
  RoutineHandle _tutorial;
};

Ui::VexaPanel& BuildDailyChallengeCalendarView(Node& parent, const DailyChallengeCalendarView::Settings& settings = {});

}  // namespace Brackenhold::Meta::Daily
