/*
 * Asks for boards and draws them. The choice of a tab or category ends in SelectTab, which sets
 * the buttons and begins a fetch; the answer becomes pooled rows, league cards, a pinned copy of
 * the player's row and, after a climb, an animation. _fetchVersion holds this together: each fetch
 * and each stop raises it, and an answer that carries an older number is dropped. A drawn board
 * either starts its climb or places its ads and scrolls to the player at once. Its snapshot is
 * committed last, since drawing compares the board with the previous one.
 */
#include "social/leaderboards/screens/views/leaderboard_view_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/core/enum_names.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "engine/localization/localization.h"
#include "engine/tween/tweens.h"
#include "engine/ui/layout.h"
#include "game/language/language_events.h"
#include "game/language/persian_letter_replacer.h"
#include "game/util/time_helper.h"
#include "social/friends/service/friends_service.h"
#include "social/leaderboards/rows/leaderboard_ad_slot.h"
#include "social/leaderboards/screens/manager/leaderboard_score_provider.h"
#include "social/leaderboards/screens/views/leaderboard_rank_animation.h"
#include "ui/framework/scroll_rect_extensions.h"

namespace Brackenhold::Social::Leaderboards {
namespace {

constexpr int kRangeLimit = 50;

bool Blank(const std::string& text) { return Text::IsBlank(text); }

LeaderboardElement* ElementOf(Node& node) { return node.Get<LeaderboardElement>(); }

/// A term's text for a share message, as written in the current language.
std::string ShareText(std::string_view term, std::string_view fallback) {
  std::string text = Localization::TryTranslate(term).value_or("");
  if (Game::PersianLetterReplacer::DoesTextContainPersianLetter(text)) {
    text = Game::PersianLetterReplacer::DenormalizePersianLetters(text);
  }
  return Blank(text) ? std::string(fallback) : text;
}

/// At most two decimals, none when they are zero: 12.5 and 12, never 12.50.
std::string ScoreText(double score) {
  std::string text = fmt::format("{:.2f}", score);
  // The two fixed decimals guarantee a point, so the zeros of a whole number are not cut: 100 goes
  // from "100.00" to "100." and then to "100".
  text = Text::TrimEnd(text, "0");
  return Text::TrimEnd(text, ".");
}

// A height known before any row is laid out, used for the first size of the cards and for the ad
// rows.
float RowHeight(const LeaderboardViewReferences& view) {
  return view.LeaderboardElementTemplate ? kLeaderboardRowHeight : view.FallbackRankSpacing;
}

}  // namespace

// Keyed by the host's type and kept outside the controller, so a new controller on the same kind
// of page goes on with the wait of the last one.
std::map<std::type_index, double>& LastAdRefreshRealtimeByHostType() {
  static PerRun<std::map<std::type_index, double>> clocks;
  return *clocks;
}

LeaderboardViewController::LeaderboardViewController(LeaderboardViewReferences view) : View(view) {
  // Routines, tweens and callbacks are all bound to the host, so nothing here works without it.
  if (!View.Host) throw std::invalid_argument("view: a host component is required");
}

const Pelm::Config::LeaderboardConfig& LeaderboardViewController::LeaderboardConfig() {
  return Pelm::Config::LeaderboardConfigPrefs::CurrentInstance();
}

const Pelm::Config::LeaderboardSettings& LeaderboardViewController::WeeklySettings() {
  return LeaderboardConfig().weeklySettings;
}

// Kinds, tabs and scopes.

bool LeaderboardViewController::FriendsAvailable() const {
  return View.FriendsTab && !Friends::FriendsService::Unavailable();
}

// _friends is only a wish. While friends are unavailable the scope falls back to relative or
// global, whichever was chosen last, and the flag stays set.
LeaderboardScope LeaderboardViewController::CurrentScope() const {
  if (_friends && FriendsAvailable()) return LeaderboardScope::Friends;
  return _relative ? LeaderboardScope::Relative : LeaderboardScope::Global;
}

// With category buttons the weekly category is chosen by its own button, so its scope tab is the
// league tab; without them the weekly tab does both. The result can be null, which SelectTab
// accepts.
LeaderboardTabButton* LeaderboardViewController::TabFor(LeaderboardCategory category, LeaderboardScope scope) const {
  if (scope == LeaderboardScope::Friends) return View.FriendsTab;
  if (category == LeaderboardCategory::Weekly) return _categoryButtons.empty() ? View.WeeklyTab : View.LeagueTab;
  return scope == LeaderboardScope::Relative ? View.RelativeTab : View.GlobalTab;
}

void LeaderboardViewController::ShowCategory(LeaderboardCategory category) {
  _category = category;
  SelectTab(TabFor(category, CurrentScope()), LeaderboardSelection::For(category, CurrentScope()));
}

void LeaderboardViewController::ShowLeaderboard(LeaderboardType leaderboardType) {
  _friends = LeaderboardSelection::IsFriends(leaderboardType);
  // Weekly and friends boards say nothing about relative or global, so the last choice is kept: a
  // player who goes from a relative board to the weekly one and then taps overall XP gets the
  // relative board again.
  if (leaderboardType != LeaderboardType::Weekly && !_friends) {
    _relative = LeaderboardSelection::IsRelative(leaderboardType);
  }
  ShowCategory(LeaderboardSelection::Category(leaderboardType));
}

void LeaderboardViewController::ShowWeeklyTab() {
  _friends = false;
  ShowCategory(LeaderboardCategory::Weekly);
}

void LeaderboardViewController::ShowLeagueTab() {
  // The scope handlers keep to their own half: the league tab acts only under the weekly category,
  // the global and relative tabs only outside it.
  if (_category != LeaderboardCategory::Weekly) return;
  _friends = false;
  SelectTab(TabFor(LeaderboardCategory::Weekly, LeaderboardScope::Global), LeaderboardType::Weekly);
}

void LeaderboardViewController::ShowGlobalTab() {
  if (_category == LeaderboardCategory::Weekly) return;
  _relative = _friends = false;
  SelectTab(View.GlobalTab, LeaderboardSelection::For(_category, false));
}

void LeaderboardViewController::ShowRelativeTab() {
  if (_category == LeaderboardCategory::Weekly) return;
  _relative = true;
  _friends = false;
  SelectTab(View.RelativeTab, LeaderboardSelection::For(_category, true));
}

void LeaderboardViewController::ShowFriendsTab() {
  if (!FriendsAvailable()) return;
  _friends = true;
  SelectTab(View.FriendsTab, LeaderboardSelection::For(_category, LeaderboardScope::Friends));
}

// More than a new fetch: the scope is worked out again, so a friends board whose service has
// become unavailable turns into the global, relative or league board of its category.
void LeaderboardViewController::RefreshActiveLeaderboard() { ShowLeaderboard(_leaderboardType); }

std::vector<LeaderboardTabButton*> LeaderboardViewController::ScopeTabs() const {
  return {View.GlobalTab, View.RelativeTab, View.WeeklyTab, View.LeagueTab, View.FriendsTab};
}

void LeaderboardViewController::DisableAllTabs() {
  for (LeaderboardTabButton* tab : ScopeTabs()) {
    if (tab) tab->SetTabInactive();
  }
}

// _category must be set before this is called, as it decides which tabs are visible. `tab` may be
// null, and then no scope tab is marked.
void LeaderboardViewController::SelectTab(LeaderboardTabButton* tab, LeaderboardType leaderboardType) {
  if (View.ErrorParent) View.ErrorParent->SetActive(false);
  if (View.FriendsEmptyState) View.FriendsEmptyState->Hide();
  DisableAllTabs();
  const bool weekly = _category == LeaderboardCategory::Weekly;
  // Under the weekly category the only choice of scope is league or friends, so the row of tabs
  // shows only when both can be chosen.
  const bool leagueRow = weekly && FriendsAvailable() && View.LeagueTab && !_categoryButtons.empty();
  const auto show = [](LeaderboardTabButton* button, bool visible) {
    if (button) button->GetNode().SetActive(visible);
  };
  if (View.TabButtonParent) View.TabButtonParent->SetActive(!weekly || leagueRow);
  show(View.GlobalTab, !weekly);
  show(View.RelativeTab, !weekly);
  show(View.LeagueTab, leagueRow);
  show(View.FriendsTab, FriendsAvailable() && (!weekly || leagueRow));
  if (tab) tab->SetTabActive();
  _leaderboardType = leaderboardType;
  // Under every category, once a weekly board has told when the week ends: a clock without a time tells nothing.
  SetWeeklyTimerVisible(_weeklyResetTimeTicks > 0);
  // Has to follow DisableAllTabs: the weekly tab can be the same button as the weekly category's,
  // and would otherwise stay marked inactive while its category is chosen.
  UpdateCategoryButtons();
  BeginLeaderboardFetch(leaderboardType);
}

// Category buttons.

void LeaderboardViewController::BindCategoryButton(LeaderboardCategory category, LeaderboardTabButton* button) {
  if (!button) return;
  // EnableView binds again each time the view is activated; the map then keeps its entry and only
  // the click handler is written anew.
  _categoryButtons.try_emplace(category, button);
  button->_onClick = [this, category] { ShowCategory(category); };
}

void LeaderboardViewController::UpdateCategoryButtons() {
  for (const auto& [category, button] : _categoryButtons) {
    const bool selected = category == _category;
    // Off while chosen, so a second tap cannot start the same fetch again.
    button->GetButton().SetInteractable(!selected);
    if (selected) {
      button->SetTabActive();
    } else {
      button->SetTabInactive();
    }
    button->GetNode().SetScale(selected ? 1.06f : 1.0f);
  }
}

void LeaderboardViewController::SetWeeklyTabVisible(bool visible) {
  if (const auto weekly = _categoryButtons.find(LeaderboardCategory::Weekly); weekly != _categoryButtons.end()) {
    weekly->second->GetNode().SetActive(visible);
  } else if (View.WeeklyTab) {
    View.WeeklyTab->GetNode().SetActive(visible);
  }
}

void LeaderboardViewController::UpdateWeeklyTabAvailability() {
  if (WeeklySettings().isEnabled) {
    SetWeeklyTabVisible(true);
    return;
  }
  SetWeeklyTabVisible(false);
  // Hiding the button is not enough when its board is the one on view, so the page moves to
  // overall XP in the current scope.
  if (_category == LeaderboardCategory::Weekly) ShowCategory(LeaderboardCategory::OverallXp);
}

// Asking for a board.

bool LeaderboardViewController::IsStale(int version) const {
  return !Handle<Component>(View.Host) || version != _fetchVersion;
}

// The weekly fetch that a newer fetch, or the view's end, has made stale gives the containers back as they were.
bool LeaderboardViewController::LeaveIfStale(int version) {
  if (!IsStale(version)) return false;
  RestoreWeeklyContainers();
  _weeklyFetchRoutine = {};
  return true;
}

void LeaderboardViewController::BeginLeaderboardFetch(LeaderboardType leaderboardType) {
  // First, so that a weekly fetch still running gives its containers back. Otherwise a second
  // weekly fetch would note them as inactive, because the first one hid them, and leave them
  // hidden at its end.
  CancelWeeklyFetch();
  _leaderboardType = leaderboardType;
  ChangeLoadingStatus(true);
  // The callbacks and the routine carry this number and compare it with _fetchVersion when they
  // come back.
  const int version = ++_fetchVersion;
  CancelRankAnimation();
  if (leaderboardType == LeaderboardType::Weekly) {
    _weeklyFetchRoutine = View.Host->StartRoutine(WeeklyFetchRoutine(version));
    return;
  }
  DestroyAllLeaderboardElements();
  if (!View.FetchLeaderboardGameEvent) return;
  // The answer may come after the view has gone. The callbacks capture `this`, so they ask the
  // handle first and touch the controller only while the host lives.
  Handle<Component> host(View.Host);
  View.FetchLeaderboardGameEvent->Raise(
      leaderboardType,
      [this, host, version](const LeaderboardModel& model) {
        if (host) OnLeaderboardFetchedSuccess(model, version);
      },
      [this, host, version](const std::string& term) {
        if (host) OnLeaderboardFetchedFail(term, version);
      });
}

// The old board goes back to its pools in slices, while both containers are hidden, so no frame runs long.
Routine LeaderboardViewController::WeeklyFetchRoutine(int version) {
  Node* list = View.LeaderboardElementsContainer;
  Node* pinned = View.PlayerLeaderboardElementsContainer;
  // Noted before hiding, so that a container which was already inactive stays so after
  // RestoreWeeklyContainers.
  _leaderboardContainerWasActive = list && list->IsActiveSelf();
  _playerContainerWasActive = pinned && pinned->IsActiveSelf();
  if (list) list->SetActive(false);
  if (pinned) pinned->SetActive(false);
  _weeklyContainersHidden = true;
  // Nothing has been cleared up to here, so a weekly fetch that is replaced within the same frame
  // costs only the hiding.
  co_await NextFrame();
  if (LeaveIfStale(version)) co_return;
  if (View.WeeklyTimerText) RefreshWeeklyTimerReset();
  // The ad rows are kept from board to board and may stand inside league cards, so they have to be
  // out before DestroySegments.
  ClearLeaderboardAds();
  if (!View.FetchLeaderboardGameEvent) {
    RestoreWeeklyContainers();
    _weeklyFetchRoutine = {};
    ChangeLoadingStatus(false);
    co_return;
  }
  // Emptied before the request goes out, as the answer may come while Raise is still running.
  // Asking before the clearing lets the wait and the clearing overlap.
  _weeklyModel.reset();
  _weeklyFailure.clear();
  _weeklyCompleted = false;
  double note = Time::RealtimeSinceStartup();
  Handle<Component> host(View.Host);
  View.FetchLeaderboardGameEvent->Raise(
      LeaderboardType::Weekly,
      [this, host, version](const LeaderboardModel& model) {
        // The answer is only noted. The old rows may still be on their way to the pools, so
        // drawing waits for the end of the routine.
        if (!host || version != _fetchVersion) return;
        _weeklyModel = model;
        _weeklyCompleted = true;
      },
      [this, host, version](const std::string& term) {
        if (!host || version != _fetchVersion) return;
        _weeklyFailure = term;
        _weeklyCompleted = true;
      });
  // Measures from `note`, the start of the work in this frame. It is captured by reference, so
  // setting it after a wait opens a new budget.
  const auto overBudget = [&note] { return Time::RealtimeSinceStartup() - note >= WeeklyFrameBudgetSeconds; };
  if (overBudget()) {
    co_await NextFrame();
    if (LeaveIfStale(version)) co_return;
    note = Time::RealtimeSinceStartup();
  }
  // Before any row leaves the list, because it resets only the rows it finds there.
  CancelRankAnimation();
  while (!_leaderboardElements.empty()) {
    // Each row leaves the list before it goes to its pool. If the routine is stopped at a wait,
    // the list then holds just the rows still standing, and a later DestroyAllLeaderboardElements
    // can finish without giving a row back twice.
    LeaderboardElement* row = _leaderboardElements.back();
    _leaderboardElements.pop_back();
    // The floating row is one of the list's rows, so its pointer must not outlive it.
    if (row == _playerFloatingElement) _playerFloatingElement = nullptr;
    DespawnRow(row);
    if (!_leaderboardElements.empty() && overBudget()) {
      co_await NextFrame();
      if (LeaveIfStale(version)) co_return;
      note = Time::RealtimeSinceStartup();
    }
  }
  // The cards and the pinned row go in a frame of their own when the rows took this one's budget.
  if (overBudget()) {
    co_await NextFrame();
    if (LeaveIfStale(version)) co_return;
  }
  // The rows are back in their pools by now; a card destroyed earlier would have taken the rows
  // inside it along.
  DestroySegments();
  DespawnRow(_playerConstantLeaderboardElement);
  _playerConstantLeaderboardElement = _playerFloatingElement = nullptr;
  // The containers are empty now and can show again, even if the answer is still to come.
  RestoreWeeklyContainers();
  while (!_weeklyCompleted) {
    co_await NextFrame();
    // The containers have been given back already, so leaving here only lets go of the routine.
    if (IsStale(version)) {
      _weeklyFetchRoutine = {};
      co_return;
    }
  }
  // Let go before the answer is handled, so that a fetch begun from there would not stop this
  // routine while it is running.
  _weeklyFetchRoutine = {};
  if (IsStale(version)) co_return;
  if (_weeklyModel) {
    const LeaderboardModel model = std::move(*_weeklyModel);
    _weeklyModel.reset();
    OnLeaderboardFetchedSuccess(model, version);
  } else {
    OnLeaderboardFetchedFail(_weeklyFailure, version);
  }
}

void LeaderboardViewController::CancelWeeklyFetch() {
  // A stopped routine does not reach its own restoring lines, so the containers are given back
  // below.
  if (Handle<Component>(View.Host)) Component::StopRoutine(_weeklyFetchRoutine);
  _weeklyFetchRoutine = {};
  RestoreWeeklyContainers();
}

void LeaderboardViewController::RestoreWeeklyContainers() {
  // The flag is taken and cleared in one step: the containers are restored once for each hiding,
  // and a call with nothing hidden does nothing. That lets every way out call this freely.
  if (!std::exchange(_weeklyContainersHidden, false)) return;
  if (View.LeaderboardElementsContainer) View.LeaderboardElementsContainer->SetActive(_leaderboardContainerWasActive);
  if (View.PlayerLeaderboardElementsContainer) {
    View.PlayerLeaderboardElementsContainer->SetActive(_playerContainerWasActive);
  }
}

// Answers.

void LeaderboardViewController::OnLeaderboardFetchedFail(const std::string& error, int requestVersion) {
  if (IsStale(requestVersion)) return;
  ChangeLoadingStatus(false);
  if (View.FriendsEmptyState) View.FriendsEmptyState->Hide();
  if (View.ErrorParent) View.ErrorParent->SetActive(true);
  // While the marathon is locked, any failure of its board is told as having to wait for it,
  // whatever the error says.
  const bool lockedMarathon = _category == LeaderboardCategory::Marathon && !_isMarathonUnlocked;
  if (View.ErrorText) View.ErrorText->SetTerm(lockedMarathon ? "Msg/YouShouldWaitForMarathon" : error);
}

void LeaderboardViewController::OnLeaderboardFetchedSuccess(const LeaderboardModel& model, int requestVersion) {
  // Besides the version, the board has to be of the kind now chosen; an answer of another kind
  // would be drawn under the wrong tab.
  if (IsStale(requestVersion) || model.leaderboardType != _leaderboardType) return;
  if (LeaderboardSelection::Category(model.leaderboardType) == LeaderboardCategory::Weekly && View.WeeklyTimerText) {
    RefreshWeeklyTimerReset();
  }
  // Drawing goes first: it hides the error panel that SayWhenNobodyIsOnTheBoard may show again,
  // and it makes the floating row that UpdateFriendsEmptyState may take away.
  CreateLeaderboardElements(model);
  InitializeShareButton(model);
  UpdateFriendsEmptyState(model);
  SayWhenNobodyIsOnTheBoard(model);
  // Only after drawing, which reads the previous snapshot to find the climb. Committed earlier,
  // the board would be compared with itself.
  if (View.LeaderboardSnapshotHistory)
    View.LeaderboardSnapshotHistory->CommitDisplayedSnapshot(model.leaderboardType, model);
}

// A board that nobody is on yet, as a new week's is for a new player, says so instead of standing empty. The
// friends' boards invite friends instead.
void LeaderboardViewController::SayWhenNobodyIsOnTheBoard(const LeaderboardModel& model) {
  if (!model.players.empty() || LeaderboardSelection::IsFriends(model.leaderboardType) || !View.ErrorParent) return;
  View.ErrorParent->SetActive(true);
  if (View.ErrorText) View.ErrorText->SetTerm("Msg/LeaderboardHasNotPlayerYet");
}

void LeaderboardViewController::UpdateFriendsEmptyState(const LeaderboardModel& model) {
  if (!View.FriendsEmptyState) return;
  const std::string ownId = model.player ? model.player->playerId : std::string();
  // The player's own row and rows without an id do not count as company, so a friends board that
  // holds only the player is empty.
  const bool anotherPlayer = std::ranges::any_of(model.players, [&ownId](const LeaderboardProfileModel& row) {
    return !row.playerId.empty() && row.playerId != ownId;
  });
  if (!LeaderboardSelection::IsFriends(model.leaderboardType) || anotherPlayer) {
    View.FriendsEmptyState->Hide();
    return;
  }
  View.FriendsEmptyState->Show(Friends::FriendsInviteView::LeaderboardEmptyTerm,
                               SharingPlacement::LeaderboardInviteFriends);
  if (_playerFloatingElement) {
    // The row leaves the list as well as the screen, or the next clearing would give it back a
    // second time. The pinned copy is not touched.
    std::erase(_leaderboardElements, _playerFloatingElement);
    DespawnRow(std::exchange(_playerFloatingElement, nullptr));
  }
}

void LeaderboardViewController::InitializeShareButton(const LeaderboardModel& leaderboardModel) {
  if (!View.ShareButton || !leaderboardModel.player) return;
  const std::string category(EnumName(LeaderboardSelection::Category(leaderboardModel.leaderboardType)));
  std::string title = ShareText("Leaderboard/LeaderboardType/" + category, category);
  if (LeaderboardSelection::IsFriends(leaderboardModel.leaderboardType)) {
    // The empty fallback means that a missing friends term leaves the title without brackets.
    if (const std::string friends = ShareText(FriendsTabTerm, ""); !friends.empty()) title += " (" + friends + ")";
  }
  const LeaderboardProfileModel& player = *leaderboardModel.player;
  // A rank below 1 stands for no rank and is shared as a dash.
  const std::string rank = player.rank < 1 ? "-" : std::to_string(player.rank);
  const std::string score = ScoreText(player.ScoreValue());
  View.ShareButton->Deinitialize();
  View.ShareButton->Initialize({.messageTerm = "Share/Leaderboard/Message",
                                .subjectTerm = "Share/AskFriend/Subject",
                                .placement = SharingPlacement::Leaderboard,
                                .shareOnly = true,
                                .attacheScreenshot = true,
                                .messageArguments = {title, rank, score}});
}

void LeaderboardViewController::ChangeLoadingStatus(bool status) {
  if (!View.LurbinLoading) return;
  // A board still on its way has nothing to share; InitializeShareButton sets the button up again
  // once an answer with a player is drawn.
  if (status && View.ShareButton) View.ShareButton->Deinitialize();
  View.LurbinLoading->GetNode().SetActive(status);
  if (status) {
    View.LurbinLoading->FlipSequntially();
  } else {
    View.LurbinLoading->StopFlipping();
  }
}

// The weekly countdown.

void LeaderboardViewController::SetWeeklyTimerVisible(bool visible) {
  Node* target = View.WeeklyTimerRoot   ? View.WeeklyTimerRoot
                 : View.WeeklyTimerText ? &View.WeeklyTimerText->GetNode()
                                        : nullptr;
  if (!target) return;
  if (target->IsActiveSelf() != visible) target->SetActive(visible);
  if (visible && View.WeeklyTimerText && !View.WeeklyTimerText->GetNode().IsActiveSelf()) {
    View.WeeklyTimerText->GetNode().SetActive(true);
  }
  if (!visible) {
    _weeklyCountdown.Stop();
  } else if (!_weeklyCountdown.IsRunning()) {
    CountDownToTheWeeksEnd();
  }
}

void LeaderboardViewController::RefreshWeeklyTimerReset() {
  // Asked before SetWeeklyTimerVisible, which may start the countdown itself. One started there
  // already has the new end; only one that ran before has to be started again.
  const bool counting = _weeklyCountdown.IsRunning();
  _weeklyResetTimeTicks = LeaderboardTimeUtils::GetWeeklyTime().value_or(0);
  SetWeeklyTimerVisible(_weeklyResetTimeTicks > 0);
  ShowWeeklyTimeLeft();
  // Another end turns its seconds at other times.
  if (counting && _weeklyResetTimeTicks > 0) CountDownToTheWeeksEnd();
}

void LeaderboardViewController::CountDownToTheWeeksEnd() {
  _weeklyCountdown.Start(*View.Host, [this] { return ShowWeeklyTimeLeft(); });
}

// Writes the time left and returns the week's end for the countdown, or nothing when there is no
// end or no text. A text that is not on screen is left unwritten, but the end is still returned.
std::optional<std::int64_t> LeaderboardViewController::ShowWeeklyTimeLeft() {
  if (_weeklyResetTimeTicks < 1 || !View.WeeklyTimerText) return std::nullopt;
  if (View.WeeklyTimerText->GetNode().IsActiveInHierarchy()) {
    const std::string text = Game::TimeHelper::GetRemainTimeStringDHMS(_weeklyResetTimeTicks, Game::CurrentLanguage());
    if (View.WeeklyTimerText->Text() != text) View.WeeklyTimerText->SetText(text);
  }
  return _weeklyResetTimeTicks;
}

// Life.

void LeaderboardViewController::Initialize() {
  Ui::PoolManager& pools = Ui::PoolManager::Instance();
  // The three templates must be set before this runs, as each is dereferenced. The pools differ in
  // size by use: plain rows up to the range limit, prize rows as many as there are rewarded ranks,
  // and one pinned row.
  pools.EnsurePool(*View.LeaderboardElementTemplate, kRangeLimit, false);
  pools.EnsurePool(*View.LeaderboardElementTemplateWithPrize, std::max(WeeklySettings().maxRankToReward, 0), false);
  pools.EnsurePool(*View.PlayerLeaderboardTemplate, 1, false);
  SetWeeklyTimerVisible(false);
  if (View.PlayersScroller) View.PlayersScroller->onScrolled.Add({View.Host, [this] { PinOwnRowWhileOutOfSight(); }});
}

void LeaderboardViewController::EnableView() {
  if (View.ErrorParent) View.ErrorParent->SetActive(false);
  if (View.LurbinLoading) View.LurbinLoading->FlipSequntially();
  if (View.GlobalTab) View.GlobalTab->_onClick = [this] { ShowGlobalTab(); };
  if (View.RelativeTab) View.RelativeTab->_onClick = [this] { ShowRelativeTab(); };
  if (View.FriendsTab) View.FriendsTab->_onClick = [this] { ShowFriendsTab(); };
  if (View.LeagueTab) View.LeagueTab->_onClick = [this] { ShowLeagueTab(); };
  BindCategoryButton(LeaderboardCategory::Weekly, View.WeeklyCategoryButton);
  BindCategoryButton(LeaderboardCategory::OverallXp, View.OverallXpCategoryButton);
  BindCategoryButton(LeaderboardCategory::Marathon, View.MarathonCategoryButton);
  BindCategoryButton(LeaderboardCategory::DailyChallenge, View.DailyChallengeCategoryButton);
  BindCategoryButton(LeaderboardCategory::JourneyLevel, View.JourneyLevelCategoryButton);
  if (View.WeeklyTab) {
    // Without category buttons the weekly tab opens the weekly board itself. With them its click
    // is cleared, unless it is also the weekly category's button, whose handler was written just
    // above.
    if (_categoryButtons.empty()) {
      View.WeeklyTab->_onClick = [this] { ShowWeeklyTab(); };
    } else if (View.WeeklyTab != View.WeeklyCategoryButton) {
      View.WeeklyTab->DeInitialize();
    }
  }
  UpdateCategoryButtons();
}

void LeaderboardViewController::DisableView(bool deinitializeTabs) {
  // Raised before anything is stopped, so an answer still on its way finds its number out of date.
  ++_fetchVersion;
  CancelWeeklyFetch();
  if (View.LurbinLoading) View.LurbinLoading->StopFlipping();
  SetWeeklyTimerVisible(false);
  if (View.ShareButton) View.ShareButton->Deinitialize();
  CancelRankAnimation();
  if (!deinitializeTabs) return;
  for (LeaderboardTabButton* tab : {View.GlobalTab, View.RelativeTab, View.FriendsTab, View.LeagueTab}) {
    if (tab) tab->DeInitialize();
  }
  // A weekly tab that doubles as the category button keeps its handler here; Destroy clears the
  // category buttons.
  if (View.WeeklyTab && View.WeeklyTab != View.WeeklyCategoryButton) View.WeeklyTab->DeInitialize();
}

// Stops the fetch, the climb and the countdown but keeps the rows that are drawn. Unlike
// DisableView it leaves the loading view's flipping and the share button alone.
void LeaderboardViewController::Suspend() {
  ++_fetchVersion;
  CancelWeeklyFetch();
  CancelRankAnimation();
  SetWeeklyTimerVisible(false);
}

void LeaderboardViewController::ExitActiveContent() {
  Suspend();
  if (View.ShareButton) View.ShareButton->Deinitialize();
}

void LeaderboardViewController::Destroy() {
  ++_fetchVersion;
  CancelWeeklyFetch();
  // The handlers capture this controller, so they are taken off before it goes.
  for (const auto& [category, button] : _categoryButtons) button->DeInitialize();
  _categoryButtons.clear();
  DestroyAllLeaderboardElements();
}

// Drawing the list.

LeaderboardProfileModel LeaderboardViewController::CopyForPlayerRow(const LeaderboardProfileModel& leaderboardPlayer,
                                                                    const LeaderboardProfileModel* currentPlayer) {
  // The own profile fills in the details, while the id, rank, score and prize come from the
  // board's entry, so the row agrees with its neighbours: with rank 7 in the profile and 5 in the
  // list, it shows 5.
  LeaderboardProfileModel copy = currentPlayer ? *currentPlayer : leaderboardPlayer;
  copy.playerId = leaderboardPlayer.playerId;
  copy.rank = leaderboardPlayer.rank;
  copy.scientificScore = leaderboardPlayer.scientificScore;
  copy.prize = leaderboardPlayer.prize;
  return copy;
}

void LeaderboardViewController::CreateLeaderboardElements(const LeaderboardModel& leaderboardModel) {
  RenderLeaderboardElements(leaderboardModel);
}

void LeaderboardViewController::RenderLeaderboardElements(const LeaderboardModel& model) {
  const std::optional<LeaderboardRankSnapshot> snapshot = LeaderboardRankSnapshot::FromModel(&model);
  const std::optional<LeaderboardRankSnapshot> previous =
      View.LeaderboardSnapshotHistory ? View.LeaderboardSnapshotHistory->GetPreviousSnapshot(model.leaderboardType)
                                      : std::nullopt;
  // The steps come from the two snapshots alone, so they can be worked out before the old rows go.
  // Without a history or a previous board the first argument is null.
  const std::vector<LeaderboardRankSwapStep> steps =
      LeaderboardRankChangeLogic::BuildSwapSteps(previous ? &*previous : nullptr, snapshot ? &*snapshot : nullptr);

  DestroyAllLeaderboardElements();
  if (View.ErrorParent) View.ErrorParent->SetActive(false);
  Node* list = View.LeaderboardElementsContainer;

  // From a player's id to the rows area of their league card. It stays empty for a board without
  // cards, whose rows then go straight into the list.
  std::map<std::string, Node*, std::less<>> cardOf;
  if (model.leaderboardType == LeaderboardType::Weekly && !model.segments.empty() && list &&
      View.LeaderboardSegmentTemplate) {
    for (const LeaderboardSegmentGroup& group : model.segments) {
      if (group.players.empty()) continue;
      LeaderboardSegmentObject& card = View.LeaderboardSegmentTemplate(*list);
      card.GetNode().SetName(fmt::format("LeaderboardSegment_{}", EnumName(group.definition.segmentName)));
      const LeaderboardSegmentUIDataModel* style =
          View.LeaderboardSegmentUIData ? View.LeaderboardSegmentUIData->GetLeaderboardSegmentUIDataModelBySegmentName(
                                              group.definition.segmentName)
                                        : nullptr;
      // This height is a guess from the number of players; RefreshPlayerLayout below fits the card
      // to the rows that were really made.
      card.Initialize(&group.definition, style, static_cast<int>(group.players.size()), RowHeight(View));
      _segmentObjects.push_back(&card);
      for (const LeaderboardProfileModel& player : group.players) {
        if (!Blank(player.playerId)) cardOf[player.playerId] = &card.CardsPlacement();
      }
    }
  }

  const LeaderboardProfileModel* own = model.player ? &*model.player : nullptr;
  std::set<std::string, std::less<>> drawn;
  for (const LeaderboardProfileModel& entry : model.players) {
    // Entries without an id are skipped and the first of two with the same id wins: a, b, a gives
    // two rows.
    if (Blank(entry.playerId) || !drawn.insert(entry.playerId).second) continue;
    const bool isPlayer = own && entry.playerId == own->playerId;
    const LeaderboardProfileModel row = isPlayer ? CopyForPlayerRow(entry, own) : entry;
    const auto card = cardOf.find(entry.playerId);
    Node* parent = card != cardOf.end() ? card->second : list;
    // A parent other than the list is a league card. Its header already names the prizes, so its
    // rows are plain even when the entry has a prize.
    LeaderboardElement* element = SpawnLeaderboardElement(row, isPlayer, model.leaderboardType, parent, parent != list);
    if (!element) continue;
    if (isPlayer) {
      _playerFloatingElement = element;
      // Made from the same data as the list row, so the two copies show the same rank and score.
      SpawnConstantPlayerElement({.player = row, .isPlayer = true, .Type = model.leaderboardType});
    }
    _leaderboardElements.push_back(element);
  }
  // A player who is not among the listed rows gets the pinned row alone.
  if (!_playerFloatingElement) CreatePlayerElement(model);
  // Before the climb starts, since it measures where the rows stand and a card's new height moves
  // the cards below it.
  for (LeaderboardSegmentObject* card : _segmentObjects) card->RefreshPlayerLayout();
  ChangeLoadingStatus(false);
  StartRankAnimation(steps, snapshot ? snapshot->HighestRank() : 0);
  // Ad rows and a scroll to the final place would disturb the rows that the climb is moving, so
  // both are left out while it runs.
  if (IsRankAnimationRunning()) return;
  const auto at = std::ranges::find(_leaderboardElements, _playerFloatingElement);
  // The place in the list counts from 0, so an own row in third place gives 2; -1 tells the ad
  // placing that there is none.
  const int playerRow = _playerFloatingElement ? static_cast<int>(at - _leaderboardElements.begin()) : -1;
  PlaceLeaderboardAds(static_cast<int>(_leaderboardElements.size()), playerRow);
  // After the ads, which push rows down, and before the pin, which depends on what the scroll has
  // left in sight.
  ScrollToPlayer(true);
  PinOwnRowWhileOutOfSight();
}

void LeaderboardViewController::CreatePlayerElement(const LeaderboardModel& leaderboardModel) {
  if (!leaderboardModel.player) return;
  SpawnConstantPlayerElement(
      {.player = *leaderboardModel.player, .isPlayer = true, .Type = leaderboardModel.leaderboardType});
}

// Gives null when the template or the parent is missing, or when the spawned node has no
// LeaderboardElement; the caller then skips the entry. A row that is returned belongs to a pool
// and goes back through DespawnRow.
LeaderboardElement* LeaderboardViewController::SpawnLeaderboardElement(const LeaderboardProfileModel& player,
                                                                       bool isPlayer, LeaderboardType leaderboardType,
                                                                       Node* parent, bool forcePlainRow) {
  const Ui::PoolTemplate* source =
      forcePlainRow || player.prize < 1 ? View.LeaderboardElementTemplate : View.LeaderboardElementTemplateWithPrize;
  Node* under = parent ? parent : View.LeaderboardElementsContainer;
  if (!source || !under) return nullptr;
  Node& row = Ui::PoolManager::Instance().Spawn(
      *source, under->WorldPosition(), 0,
      LeaderboardElementData{.player = player, .isPlayer = isPlayer, .Type = leaderboardType}, under);
  return ElementOf(row);
}

void LeaderboardViewController::SpawnConstantPlayerElement(const LeaderboardElementData& elementData) {
  // The old pinned row goes first, so there is at most one, and none is left over when the new one
  // cannot be made.
  DespawnRow(std::exchange(_playerConstantLeaderboardElement, nullptr));
  Node* pinned = View.PlayerLeaderboardElementsContainer;
  if (!pinned || !View.PlayerLeaderboardTemplate) return;
  Node& row = Ui::PoolManager::Instance().Spawn(*View.PlayerLeaderboardTemplate, pinned->WorldPosition(), 0,
                                                elementData, pinned);
  _playerConstantLeaderboardElement = ElementOf(row);
}

// Two copies of one row never show at once: while the list shows the own row whole, the pin gives its room to the
// list. A climb moves the own row through the list, so the pin waits for it to end.
void LeaderboardViewController::PinOwnRowWhileOutOfSight() {
  if (!_playerConstantLeaderboardElement || IsRankAnimationRunning()) return;
  Node& pin = _playerConstantLeaderboardElement->GetNode();
  const bool shown = !IsOwnRowInSight();
  if (pin.IsActiveSelf() != shown) pin.SetActive(shown);
}

bool LeaderboardViewController::IsOwnRowInSight() const {
  // With no row in the list there is nothing to see there, so the pin shows.
  if (!_playerFloatingElement || !View.PlayersScroller) return false;
  const Node& row = _playerFloatingElement->GetNode();
  if (!row.IsActiveInHierarchy()) return false;
  const Rect bounds = row.WorldBounds();
  const Rect sight = View.PlayersScroller->Viewport().WorldBounds();
  // The overlap equals the row only when all of it is inside. A row from 90 to 210 against a
  // viewport from 100 to 800 is cut to 100 to 210, so it counts as out of sight and the pin stays.
  return Intersection(bounds, sight) == bounds;
}

void LeaderboardViewController::DespawnRow(LeaderboardElement* row) {
  if (row) DespawnLeaderboardRow(row->GetNode());
}

void LeaderboardViewController::DestroySegments() {
  for (LeaderboardSegmentObject* card : _segmentObjects) {
    card->GetNode().SetActive(false);
    card->GetNode().Destroy();
  }
  _segmentObjects.clear();
}

void LeaderboardViewController::DestroyAllLeaderboardElements() {
  // The order matters: the animation resets rows that are still in the list, the ad rows leave the
  // cards, the rows return to their pools, and only then do the cards go with whatever is left
  // inside them.
  CancelRankAnimation();
  ClearLeaderboardAds();
  for (LeaderboardElement* row : _leaderboardElements) DespawnRow(row);
  _leaderboardElements.clear();
  DestroySegments();
  DespawnRow(_playerConstantLeaderboardElement);
  // The floating row was given back with the list above, so it is only forgotten here.
  _playerConstantLeaderboardElement = _playerFloatingElement = nullptr;
}

// Ad rows.

NativeLeaderboardAd* LeaderboardViewController::GetOrCreateAdRow(int index) {
  if (!View.NativeLeaderboardAd || !View.LeaderboardElementsContainer) return nullptr;
  if (_adRows.empty()) _adRows.push_back(View.NativeLeaderboardAd);
  while (index >= static_cast<int>(_adRows.size())) {
    NativeLeaderboardAd& copy = BuildNativeLeaderboardAd(*View.LeaderboardElementsContainer);
    copy.GetNode().SetName(fmt::format("{}_{}", View.NativeLeaderboardAd->GetNode().Name(), _adRows.size()));
    _adRows.push_back(&copy);
  }
  return _adRows[index];
}

void LeaderboardViewController::PlaceLeaderboardAds(int visibleRowCount, int playerRow) {
  if (!View.NativeLeaderboardAd || !View.LeaderboardElementsContainer) return;
  int next = 0;
  for (const int position : LeaderboardAdSlot::ResolvePositions(visibleRowCount, playerRow)) {
    // A position without a row is skipped and uses up no ad row: with 20 rows, positions 3, 40 and
    // 8 take ad rows 0 and 1.
    if (position < 0 || position >= static_cast<int>(_leaderboardElements.size())) continue;
    Node& row = _leaderboardElements[position]->GetNode();
    if (!row.Parent()) continue;
    NativeLeaderboardAd* ad = GetOrCreateAdRow(next);
    if (!ad) break;
    ad->MatchRowSize(RowHeight(View));
    // The ad goes under the row's own parent, so beside a row in a league card it stands in that
    // card. The sibling index is read now, which takes in the ads placed before.
    ad->PlaceAt(*row.Parent(), row.SiblingIndex(), &row);
    ++next;
  }
  // Ad rows that an earlier board needed and this one does not are taken out.
  for (std::size_t index = next; index < _adRows.size(); ++index) _adRows[index]->ClearPlacement();
}

void LeaderboardViewController::RefreshLeaderboardAdsIfDue() {
  if (!View.NativeLeaderboardAd) return;
  // The far past as a start makes the first call for a host type due at once. `last` refers to the
  // entry in the shared map, so setting it below moves the clock for later controllers too.
  double& last = LastAdRefreshRealtimeByHostType().try_emplace(std::type_index(typeid(*View.Host)), -1e9).first->second;
  const double now = Time::RealtimeSinceStartup();
  if (now - last < MinAdRefreshSeconds) return;
  last = now;
  GetOrCreateAdRow(0);
  for (NativeLeaderboardAd* ad : _adRows) ad->MarkForRefresh();
}

// Each ad row leaves its league card before it hides, as the cards go with the old rows: a card that a hiding row
// is still in lays all its rows out again.
void LeaderboardViewController::ClearLeaderboardAds() {
  Node* list = View.LeaderboardElementsContainer;
  if (!View.NativeLeaderboardAd || !list) return;
  // Puts the first ad row on the list of ad rows, so it is cleared even if no board has placed it
  // yet.
  GetOrCreateAdRow(0);
  for (NativeLeaderboardAd* ad : _adRows) {
    if (ad->GetNode().Parent() != list) ad->GetNode().SetParent(*list);
    ad->ClearPlacement();
  }
}

// The rank animation.

// Without a climb to play the list stays where it is: the board that is drawn scrolls to the player once its ad rows
// stand, as they move the rows.
void LeaderboardViewController::StartRankAnimation(const std::vector<LeaderboardRankSwapStep>& swapSteps,
                                                   int currentSnapshotHighestRank) {
  Node* container = View.LeaderboardElementsContainer;
  if (swapSteps.empty() || _leaderboardElements.empty() || !container) return;
  // The climb measures the places of the rows that were just made, so the layout has to be
  // settled.
  Layout::RebuildNow(*container);
  // First the part of the climb below the shown ranks is cut, then the start of one that is too
  // long. The number of steps left decides the time for each.
  const std::vector<LeaderboardRankSwapStep> steps = LeaderboardRankAnimation::KeepLastSteps(
      LeaderboardRankAnimation::GetVisibleRankUpSteps(swapSteps, currentSnapshotHighestRank),
      View.RankAnimationMaximumTotalDuration);
  if (!steps.empty()) {
    const float duration = LeaderboardRankAnimation::GetAdaptiveSwapDuration(
        static_cast<int>(steps.size()), View.RankSwapDuration, View.RankAnimationMinimumTotalDuration,
        View.RankAnimationMaximumTotalDuration);
    Component* host = View.Host;
    _rankAnimationSequence =
        LeaderboardRankAnimation::BuildSequence(steps, _leaderboardElements, *container, host,
                                                {.duration = duration,
                                                 .ease = View.RankSwapEase,
                                                 .playerEase = View.PlayerRankEase,
                                                 .fallbackRankSpacing = View.FallbackRankSpacing,
                                                 .startPaused = true,
                                                 .playerAnimationOverlay = container,
                                                 .onComplete = {host,
                                                                [this] {
                                                                  FinishRankAnimationScroll();
                                                                  PinOwnRowWhileOutOfSight();
                                                                }},
                                                 .onUpdate = {host, [this] { UpdateRankAnimationScroll(); }}});
  }
  // No climb came of it, so the caller goes on to place the ads and scroll to the player.
  if (!_rankAnimationSequence.IsActive()) return;
  // Building the sequence can lift the player's row into the container and move rows to their old
  // places, so the layout is settled again before the scroll is worked out.
  Layout::RebuildNow(*container);
  // There is a first step here: the old sequence was cancelled before drawing, so an active one
  // was built from steps that were not empty.
  ScrollToRank(steps.front().PlayerPreviousRank);
  if (View.RankAnimationStartDelay <= 0) {
    PlayRankAnimation();
    return;
  }
  Component* host = View.Host;
  // Unscaled, so the pause before the climb keeps its length when game time is slowed or stopped.
  _rankAnimationStartDelayTween =
      Tweens::DelayedCall(host, View.RankAnimationStartDelay, {host, [this] { PlayRankAnimation(); }}).SetUnscaled();
}

void LeaderboardViewController::PlayRankAnimation() {
  _rankAnimationStartDelayTween = {};
  // Brings the list to the place that the updates will hold, before the first step moves anything.
  UpdateRankAnimationScroll();
  _rankAnimationSequence.Play();
}

void LeaderboardViewController::CancelRankAnimation() {
  // Asked before the tweens are killed, as they would no longer be active after. Rows are reset
  // only if a climb was waiting or running, so the many callers can cancel without a check.
  const bool existed = _rankAnimationSequence.IsActive() || _rankAnimationStartDelayTween.IsActive();
  _rankAnimationStartDelayTween.Kill();
  _rankAnimationSequence.Kill();
  _rankAnimationStartDelayTween = {};
  _rankAnimationSequence = {};
  if (!existed) return;
  for (LeaderboardElement* row : _leaderboardElements) row->StopAndResetRankAnimation();
}

bool LeaderboardViewController::TryGetPlayerAnimationVisual(Node*& visual) const {
  visual = nullptr;
  if (!_playerFloatingElement || !View.PlayersScroller) return false;
  visual = &_playerFloatingElement->RankAnimationVisualRoot();
  // True only while the visual hangs directly under the scroller's content, where a climb lifts
  // it. `visual` is set even when the answer is false, so callers have to go by the answer.
  return visual->Parent() == &View.PlayersScroller->Content();
}

void LeaderboardViewController::UpdateRankAnimationScroll() {
  Node* visual = nullptr;
  if (!View.PlayersScroller || !TryGetPlayerAnimationVisual(visual)) return;
  // Follows the player's row on each update of the climb. When no position can be worked out, the
  // scroll stays where it is.
  if (const std::optional<float> position =
          Ui::ScrollRectExtensions::TryGetNormalizedPositionForChildAtViewportEdge(*View.PlayersScroller, *visual, 1)) {
    Ui::ScrollRectExtensions::Scroll(*View.PlayersScroller, *position);
  }
}

// Scrolling.

void LeaderboardViewController::ScrollToPlayer(bool centerPlayer) {
  ScrollView* scroller = View.PlayersScroller;
  if (!scroller || _leaderboardElements.empty()) return;
  // A fling still under way would carry the list off the place set below.
  scroller->StopMovement();
  // The target is worked out from the row's place, which the ad rows may just have changed.
  Layout::RebuildNow(scroller->Content());
  if (!_playerFloatingElement) {
    Ui::ScrollRectExtensions::Scroll(*scroller, 1);
    return;
  }
  Node* row = &_playerFloatingElement->GetNode();
  Ui::ScrollRectExtensions::Scroll(
      *scroller, centerPlayer ? Ui::ScrollRectExtensions::GetNormalizedPositionForChildAtCenter(*scroller, row, 0)
                              : Ui::ScrollRectExtensions::GetNormalizedPositionForChild(*scroller, row, 0));
}

void LeaderboardViewController::ScrollToRank(int rank) {
  ScrollView* scroller = View.PlayersScroller;
  if (!scroller || rank < 1) return;
  scroller->StopMovement();
  if (_leaderboardElements.size() < 2) {
    Ui::ScrollRectExtensions::Scroll(*scroller, 1);
    return;
  }
  Node* target = nullptr;
  // A lifted visual comes first, since during a climb the player's row is seen there and not in
  // its slot. Next comes the row that shows the rank, then the player's own row.
  if (Node* visual = nullptr; TryGetPlayerAnimationVisual(visual)) {
    target = visual;
  } else {
    const auto found = std::ranges::find(_leaderboardElements, rank, &LeaderboardElement::CurrentRank);
    if (found != _leaderboardElements.end()) {
      target = &(*found)->GetNode();
    } else if (_playerFloatingElement) {
      target = &_playerFloatingElement->GetNode();
    }
  }
  if (!target) {
    Ui::ScrollRectExtensions::Scroll(*scroller, 1);
    return;
  }
  Ui::ScrollRectExtensions::Scroll(
      *scroller, Ui::ScrollRectExtensions::GetNormalizedPositionForChildAtCenter(*scroller, target, 0));
}

int LeaderboardViewController::GetTopAlignedScrollIndex(int rowIndex, int totalCount) const {
  // The inner max keeps the upper bound from falling below 0, which clamp does not allow: row 7 of
  // 5 gives 4, and an empty list gives 0.
  return std::clamp(rowIndex, 0, std::max(totalCount - 1, 0));
}

bool LeaderboardViewController::TryGetPlayerScrollTargetIndex(int& targetIndex) const {
  targetIndex = 0;
  if (!_playerFloatingElement ||
      std::ranges::find(_leaderboardElements, _playerFloatingElement) == _leaderboardElements.end()) {
    return false;
  }
  // The sibling index counts ad rows too, so with a scroller the total is the number of the
  // content's children and not of the player rows.
  const int total = View.PlayersScroller ? View.PlayersScroller->Content().ChildCount()
                                         : static_cast<int>(_leaderboardElements.size());
  targetIndex = GetTopAlignedScrollIndex(_playerFloatingElement->GetNode().SiblingIndex(), total);
  return true;
}

}  // namespace Brackenhold::Social::Leaderboards
