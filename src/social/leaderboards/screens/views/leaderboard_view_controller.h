// The logic behind every screen that lists a board: the leaderboard page of the home and the in-game panel. It keeps
// the chosen category and scope, asks the leaderboard manager for the board, shows the loading tiles meanwhile, draws
// the answer as pooled rows with the league cards, the pinned own row and the native ad rows, plays the rank change
// since the board was last shown, binds the share button and the friends' empty state, and counts down to the week's
// end. Each request takes the next version, and an answer of an older one is dropped.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "backend/data/config/leaderboard_config.h"
#include "engine/localization/localized_label.h"
#include "engine/scene/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/scroll_view.h"
#include "foundation/clock/wall_clock_seconds.h"
#include "game/board/widgets/lurbin_loading.h"
#include "social/friends/profile/friends/friends_invite_view.h"
#include "social/leaderboards/boards/leaderboard_events.h"
#include "social/leaderboards/screens/manager/leaderboard_snapshot_history.h"
#include "social/leaderboards/screens/views/leaderboard_element.h"
#include "social/leaderboards/screens/views/leaderboard_tabs.h"
#include "social/leaderboards/screens/views/native_leaderboard_ad.h"
#include "ui/widgets/share_button.h"

namespace Brackenhold::Social::Leaderboards {

/// Everything the controller touches; its host fills it once.
struct LeaderboardViewReferences {
  /// Runs the weekly routine, owns the rank tweens, and its type keys the ad refresh clock.
  Component* Host = nullptr;
  const Ui::PoolTemplate* LeaderboardElementTemplate = &kLeaderboardRow;
  const Ui::PoolTemplate* LeaderboardElementTemplateWithPrize = &kLeaderboardRowWithPrize;
  const Ui::PoolTemplate* PlayerLeaderboardTemplate = &kLeaderboardPlayerRow;
  LeaderboardSegmentObject& (*LeaderboardSegmentTemplate)(Node& parent) = &BuildLeaderboardSegment;
  const Leaderboards::LeaderboardSegmentUIData* LeaderboardSegmentUIData =
      &Leaderboards::LeaderboardSegmentUIData::Shipped();
  /// The scroll content: rows, league cards and ad rows.
  Node* LeaderboardElementsContainer = nullptr;
  /// Where the own row is pinned.
  Node* PlayerLeaderboardElementsContainer = nullptr;
  /// The first ad row, in the list; without it there are none.
  Leaderboards::NativeLeaderboardAd* NativeLeaderboardAd = nullptr;
  /// The row of the scope tabs.
  Node* TabButtonParent = nullptr;
  LeaderboardTabButton* GlobalTab = nullptr;
  LeaderboardTabButton* RelativeTab = nullptr;
  LeaderboardTabButton* WeeklyTab = nullptr;
  LeaderboardTabButton* LeagueTab = nullptr;
  LeaderboardTabButton* FriendsTab = nullptr;
  Friends::FriendsInviteView* FriendsEmptyState = nullptr;
  LeaderboardTabButton* WeeklyCategoryButton = nullptr;
  LeaderboardTabButton* OverallXpCategoryButton = nullptr;
  LeaderboardTabButton* MarathonCategoryButton = nullptr;
  LeaderboardTabButton* DailyChallengeCategoryButton = nullptr;
  LeaderboardTabButton* JourneyLevelCategoryButton = nullptr;
  Game::Board::LurbinLoading* LurbinLoading = nullptr;
  Node* WeeklyTimerRoot = nullptr;
  Label* WeeklyTimerText = nullptr;
  LeaderboardSnapshotHistoryVariable* LeaderboardSnapshotHistory = nullptr;
  GameEventFetchLeaderboard* FetchLeaderboardGameEvent = nullptr;
  Node* ErrorParent = nullptr;
  LocalizedLabel* ErrorText = nullptr;
  ScrollView* PlayersScroller = nullptr;
  Ui::ShareButton* ShareButton = nullptr;
  float RankSwapDuration = 0.28f;
  Ease RankSwapEase = Ease::OutCubic;
  Ease PlayerRankEase = Ease::Linear;
  float FallbackRankSpacing = 185;
  float RankAnimationStartDelay = 0.3f;
  float RankAnimationMinimumTotalDuration = 0.25f;
  float RankAnimationMaximumTotalDuration = 0.9f;
};

class LeaderboardViewController {
 public:
  static constexpr int MinAdRefreshSeconds = 45;
  static constexpr double WeeklyFrameBudgetSeconds = 0.004;
  static constexpr std::string_view FriendsTabTerm = "Leaderboard/LeaderboardType/Friends";

  /// Throws `std::invalid_argument` without a host.
  explicit LeaderboardViewController(LeaderboardViewReferences view);
  virtual ~LeaderboardViewController() = default;

  const LeaderboardViewReferences View;

  virtual void Initialize();
  virtual void EnableView();
  virtual void DisableView(bool deinitializeTabs);
  virtual void Suspend();
  virtual void ExitActiveContent();
  virtual void Destroy();
  virtual void RefreshActiveLeaderboard();
  virtual void ShowLeaderboard(LeaderboardType leaderboardType);
  virtual void ShowWeeklyTab();
  virtual void ShowLeagueTab();
  virtual void ShowRelativeTab();
  virtual void ShowGlobalTab();
  virtual void ShowFriendsTab();
  virtual void SelectTab(LeaderboardTabButton* tab, LeaderboardType leaderboardType);
  virtual void DisableAllTabs();
  virtual void BeginLeaderboardFetch(LeaderboardType leaderboardType);
  virtual void OnLeaderboardFetchedFail(const std::string& error, int requestVersion);
  virtual void OnLeaderboardFetchedSuccess(const LeaderboardModel& model, int requestVersion);
  virtual void InitializeShareButton(const LeaderboardModel& leaderboardModel);
  virtual void CreatePlayerElement(const LeaderboardModel& leaderboardModel);
  virtual void SpawnConstantPlayerElement(const LeaderboardElementData& elementData);
  virtual void CreateLeaderboardElements(const LeaderboardModel& leaderboardModel);
  virtual LeaderboardElement* SpawnLeaderboardElement(const LeaderboardProfileModel& player, bool isPlayer,
                                                      LeaderboardType leaderboardType, Node* parent,
                                                      bool forcePlainRow);
  virtual void PlaceLeaderboardAds(int visibleRowCount, int playerRow);
  virtual NativeLeaderboardAd* GetOrCreateAdRow(int index);
  virtual void RefreshLeaderboardAdsIfDue();
  virtual void ClearLeaderboardAds();
  virtual void StartRankAnimation(const std::vector<LeaderboardRankSwapStep>& swapSteps,
                                  int currentSnapshotHighestRank);
  virtual void CancelRankAnimation();
  virtual void ScrollToPlayer(bool centerPlayer);
  virtual bool TryGetPlayerScrollTargetIndex(int& targetIndex) const;
  virtual bool TryGetPlayerAnimationVisual(Node*& visual) const;
  virtual void ScrollToRank(int rank);
  virtual int GetTopAlignedScrollIndex(int rowIndex, int totalCount) const;
  virtual void UpdateRankAnimationScroll();
  virtual void FinishRankAnimationScroll() {}
  virtual void ChangeLoadingStatus(bool status);
  virtual void DestroyAllLeaderboardElements();

  void UpdateWeeklyTabAvailability();
  void SetMarathonUnlocked(bool isUnlocked) { _isMarathonUnlocked = isUnlocked; }
  void RefreshWeeklyTimerReset();
  void RenderLeaderboardElements(const LeaderboardModel& leaderboardModel);
  /// The own row drawn with the player's own name and picture.
  static LeaderboardProfileModel CopyForPlayerRow(const LeaderboardProfileModel& leaderboardPlayer,
                                                  const LeaderboardProfileModel* currentPlayer);

  LeaderboardType ActiveLeaderboardType() const { return _leaderboardType; }
  bool IsMarathonUnlocked() const { return _isMarathonUnlocked; }
  LeaderboardScope CurrentScope() const;
  bool FriendsAvailable() const;
  static const Pelm::Config::LeaderboardConfig& LeaderboardConfig();
  static const Pelm::Config::LeaderboardSettings& WeeklySettings();

  // For tests and the bench.
  const std::vector<LeaderboardElement*>& Rows() const { return _leaderboardElements; }
  const std::vector<LeaderboardSegmentObject*>& Segments() const { return _segmentObjects; }
  const std::vector<NativeLeaderboardAd*>& AdRows() const { return _adRows; }
  LeaderboardElement* PinnedRow() const { return _playerConstantLeaderboardElement; }
  /// The own row in the list; null when the board does not list the player.
  LeaderboardElement* PlayerRow() const { return _playerFloatingElement; }
  bool IsRankAnimationRunning() const { return _rankAnimationSequence.IsActive(); }
  int FetchVersion() const { return _fetchVersion; }

 private:
  LeaderboardTabButton* TabFor(LeaderboardCategory category, LeaderboardScope scope) const;
  void ShowCategory(LeaderboardCategory category);
  void BindCategoryButton(LeaderboardCategory category, LeaderboardTabButton* button);
  void UpdateCategoryButtons();
  void SetWeeklyTabVisible(bool visible);
  void SetWeeklyTimerVisible(bool visible);
  /// Answers the week's end while one is known.
  std::optional<std::int64_t> ShowWeeklyTimeLeft();
  void CountDownToTheWeeksEnd();
  void UpdateFriendsEmptyState(const LeaderboardModel& model);
  void SayWhenNobodyIsOnTheBoard(const LeaderboardModel& model);
  void CancelWeeklyFetch();
  void RestoreWeeklyContainers();
  void DespawnRow(LeaderboardElement* row);
  void DestroySegments();
  bool IsStale(int version) const;
  /// True when the weekly fetch of `version` must end.
  bool LeaveIfStale(int version);
  Routine WeeklyFetchRoutine(int version);
  void PlayRankAnimation();
  /// The pinned row stands in for the own row only while the list does not show that one whole.
  void PinOwnRowWhileOutOfSight();
  bool IsOwnRowInSight() const;
  std::vector<LeaderboardTabButton*> ScopeTabs() const;

  bool _isMarathonUnlocked = false;
  LeaderboardType _leaderboardType = LeaderboardType::Weekly;
  LeaderboardCategory _category = LeaderboardCategory::Weekly;
  bool _relative = false;
  bool _friends = false;
  std::map<LeaderboardCategory, LeaderboardTabButton*> _categoryButtons;
  LeaderboardElement* _playerFloatingElement = nullptr;
  LeaderboardElement* _playerConstantLeaderboardElement = nullptr;
  std::vector<LeaderboardElement*> _leaderboardElements;
  std::vector<LeaderboardSegmentObject*> _segmentObjects;
  std::vector<NativeLeaderboardAd*> _adRows;
  Tween _rankAnimationSequence;
  Tween _rankAnimationStartDelayTween;
  RoutineHandle _weeklyFetchRoutine;
  bool _weeklyContainersHidden = false;
  bool _leaderboardContainerWasActive = true;
  bool _playerContainerWasActive = true;
  int _fetchVersion = 0;
  /// 0 until a weekly page has told when the week ends.
  std::int64_t _weeklyResetTimeTicks = 0;
  Countdown _weeklyCountdown;
  // The answer slot of the weekly routine.
  std::optional<LeaderboardModel> _weeklyModel;
  std::string _weeklyFailure;
  bool _weeklyCompleted = false;
};

/// The real time of the last ad refresh, by the host's type, for every controller of the run.
std::map<std::type_index, double>& LastAdRefreshRealtimeByHostType();

}  // namespace Brackenhold::Social::Leaderboards
