/*
 * Shows another player's profile as one of three states: loading, loaded or unavailable.
 * OnPanelShow keeps a copy of the request, fills the unavailable page from the leaderboard row and
 * then calls RequestProfile, which uses a cached profile, a known absence or a fetch with a
 * timeout. A request number ties the asynchronous answers to the panel: showing another player or
 * closing raises it, and answers with an older number are dropped. Each frame the panel also turns
 * the spinner and has the pages laid out again when the medals appear or vanish.
 */
#include "social/friends/profile/views/public_profile_view.h"

#include "backend/core/errors/pelm_exception.h"
#include "cloud_save/public_profile/public_profile_syncer.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "social/friends/avatar_database.h"
#include "social/friends/profile/friends/friend_row_view.h"
#include "social/friends/profile/friends/player_name_digits.h"
#include "social/friends/remote_avatars.h"

namespace Brackenhold::Social::Friends {
namespace {

using CloudSave::PublicProfile::PublicProfileModel;
using Leaderboards::LeaderboardCategory;
using Leaderboards::LeaderboardProfileModel;

// Cards are optional in the wiring, so a missing one is skipped.
void Set(ProfileStatCardView* card, const FormatValue& value, std::string_view style = "N0") {
  if (card) card->SetValue(ToText(value, style));
}

}  // namespace

PublicProfileView::PublicProfileView(const Wiring& wiring)
    : VexaPanel(Ui::LurbinPanelIds::PUBLICPROFILEVIEW, wiring.frame), _wiring(wiring) {}

void PublicProfileView::OnPanelShow(const Ui::PanelData& data) {
  const auto* request = data.As<PublicProfileViewRequest>();
  // Drops the previous player's request, so that a call without one leaves nothing behind.
  _request.reset();
  if (request) _request.emplace(*request);
  // The rank and score stay visible unless the request turns them off.
  SetStandingVisible(!request || request->ShowStanding);
  if (!request) {
    if (_wiring.friendButton) _wiring.friendButton->Unbind();
    return ShowUnavailable(UnavailableTitleTerm);
  }
  const LeaderboardProfileModel& row = request->LeaderboardProfile;
  if (_wiring.friendButton) _wiring.friendButton->Bind({.uuid = row.playerId, .name = row.name});
  // Filled before anything can fail, so the unavailable page already shows this player's name,
  // avatar and standing. It reads _request, which must be set by now.
  FillUnavailable(row);
  if (Text::Trim(row.playerId).empty()) return ShowUnavailable(UnavailableTitleTerm);
  RequestProfile();
}

void PublicProfileView::OnPanelHide() {
  CancelPendingRequest();
  if (_wiring.friendButton) _wiring.friendButton->Unbind();
  _request.reset();
}

// Covers a panel that is switched off without OnPanelHide. Here _request is kept.
void PublicProfileView::OnDeactivated() {
  if (_wiring.friendButton) _wiring.friendButton->Unbind();
  CancelPendingRequest();
  VexaPanel::OnDeactivated();
}

void PublicProfileView::Tick() {
  VexaPanel::Tick();
  // Checked each frame, because the medal panel switches its own node on and off.
  ResizeMedalPopup();
  if (_wiring.loadingState.IsActiveInHierarchy()) {
    Node& spinner = _wiring.loadingSpinner;
    // Unscaled time keeps the spinner turning while the game's time is paused.
    spinner.SetRotation(spinner.Rotation() + SpinnerDegreesPerSecond * Time::UnscaledDelta());
  }
}

// The number goes up before any early exit, so even a cached profile cannot be overwritten by a
// late answer about the player before.
void PublicProfileView::RequestProfile() {
  const int version = ++_requestVersion;
  StopTimeout();
  const std::string playerId = _request ? _request->LeaderboardProfile.playerId : std::string();
  if (Text::Trim(playerId).empty()) {
    Log::Warning("[PublicProfile] Cannot request - no leaderboard row to identify the player");
    return ShowUnavailable(UnavailableTitleTerm);
  }
  if (_request->CachedProfile) {
    Log::Info("[PublicProfile] Showing cached profile of '{}' - no request needed", playerId);
    return ShowProfile(*_request->CachedProfile);
  }
  if (_request->ProfileKnownMissing) {
    Log::Info("[PublicProfile] '{}' is known to have no profile - not asking again", playerId);
    return ShowUnavailable(UnavailableTitleTerm);
  }
  ShowLoading();
  Log::Info("[PublicProfile] Requesting profile of '{}' (request #{})", playerId, version);
  // Started before the fetch, so that an answer that comes at once finds the timer and can stop
  // it.
  _timeout = StartRoutine(TimeoutRequest(version));
  FetchProfile(version, playerId, _request->OnProfileResolved).Forget();
}

// The id and the callback are taken by value because the coroutine outlives the call, and _request
// may be reset while it waits.
Task<> PublicProfileView::FetchProfile(int version, std::string playerId,
                                       PublicProfileViewRequest::OnResolved onResolved) {
  // The panel may be destroyed during the wait, so it is touched afterwards only through this
  // handle.
  const Handle<PublicProfileView> panel(this);
  std::optional<PublicProfileModel> profile;
  std::string failure;
  bool missing = false;
  try {
    profile = co_await CloudSave::PublicProfile::PublicProfileSyncer::GetAPlayerProfile(playerId);
  } catch (const Pelm::Core::PelmNotFoundException& error) {
    Log::Info("[PublicProfile] No published profile for '{}': {}", playerId, error.what());
    missing = true;
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (profile || missing) {
    // Called even when the panel is gone or has moved on, since the answer is about the player and
    // not the panel. For a missing profile it gets an empty optional.
    if (onResolved) onResolved(profile);
    // A player who never published is unavailable, as the next tap on their row says: the connection is fine.
    if (panel) OnProfileLoaded(version, profile);
    co_return;
  }
  // Also reached when the answer is empty and nothing was thrown; failure is then blank and goes
  // unlogged.
  if (panel) OnProfileUnavailable(version, failure);
}

// Waits in real time, then gives up if another request or a closed panel has changed the number.
Routine PublicProfileView::TimeoutRequest(int version) {
  co_await DelayRealtime(RequestTimeoutSeconds);
  if (version != _requestVersion) co_return;
  Log::Warning("[PublicProfile] Request #{} timed out after {}s - nothing answered the fetch event", version,
               RequestTimeoutSeconds);
  // The version stays, so that a late answer to this request still shows the profile.
  ShowUnavailable(CheckInternetTerm);
}

void PublicProfileView::OnProfileLoaded(int version, const std::optional<PublicProfileModel>& profile) {
  // Drops an answer to an older request, or one that arrives while the panel is inactive.
  if (version != _requestVersion || !IsActiveAndEnabled()) return;
  if (!profile) {
    Log::Info("[PublicProfile] Request #{} returned a null profile", version);
    return ShowUnavailable(UnavailableTitleTerm);
  }
  Log::Info("[PublicProfile] Request #{} loaded - name='{}', avatar='{}', marathonRank={}, level={}", version,
            profile->name, profile->avatarUrl, profile->marathonRank, profile->level);
  ShowProfile(*profile);
}

void PublicProfileView::OnProfileUnavailable(int version, const std::string& error) {
  if (version != _requestVersion || !IsActiveAndEnabled()) return;
  if (!Text::Trim(error).empty()) Log::Warning("[PublicProfile] Request #{} failed: {}", version, error);
  ShowUnavailable(CheckInternetTerm);
}

// The term tells the cases apart: a player without a profile or id gets the unavailable title,
// while a failure or timeout asks to check the connection.
void PublicProfileView::ShowUnavailable(std::string_view term) {
  _wiring.unavailableTitleTextTerm.SetTerm(std::string(term));
  StopTimeout();
  SetState(_wiring.unavailableState);
}

void PublicProfileView::ShowLoading() {
  SetState(_wiring.loadingState);
  _wiring.loadingSpinner.SetRotation(0);
}

// The page is filled before it is shown, so the last player's figures never appear. This also
// settles whether the medals are visible before SetState measures the pages.
void PublicProfileView::ShowProfile(const PublicProfileModel& profile) {
  StopTimeout();
  PopulateProfile(profile);
  SetState(_wiring.loadedState);
  _wiring.pageSwiperController.GoToPage(0, true);
}

// Exactly one state is active afterwards. The resize happens here at once instead of waiting for
// the next Tick.
void PublicProfileView::SetState(Node& active) {
  for (Node* state : {&_wiring.loadingState, &_wiring.loadedState, &_wiring.unavailableState}) {
    state->SetActive(state == &active);
  }
  ResizeMedalPopup();
}

void PublicProfileView::SetStandingVisible(bool visible) {
  for (Component* standing :
       std::initializer_list<Component*>{&_wiring.leaderboardRank, &_wiring.leaderboardScore,
                                         &_wiring.unavailableLeaderboardRank, &_wiring.unavailableLeaderboardScore}) {
    standing->GetNode().SetActive(visible);
  }
}

void PublicProfileView::ShowName(Label& label, std::string_view name) {
  label.SetText(PlayerNameDigits::Keep(FriendRowView::DisplayName(name), label));
}

// Tries the row's own sprite, then the catalogue's entry for its key, then the default avatar.
Sprite PublicProfileView::AvatarOf(const LeaderboardProfileModel* row) {
  if (row && row->avatarSprite) return row->avatarSprite;
  // A row that brought no picture shows the catalogue's for its key.
  const AvatarAssetModel& entry = ShippedAvatars().GetAvatar(row ? row->avatarUrl : std::string());
  return entry.avatar ? entry.avatar : ShippedAvatars().GetDefaultAvatar().avatar;
}

void PublicProfileView::FillUnavailable(const LeaderboardProfileModel& row) {
  ShowName(_wiring.unavailablePlayerNameText, row.name);
  RemoteAvatars::Show(_wiring.unavailableAvatarImage, AvatarOf(&row), row.avatarUrl);
  _wiring.unavailableLeaderboardRank.SetRank(row.rank);
  _wiring.unavailableLeaderboardScore.SetScore(row.ScoreValue(), _request->LeaderboardType);
}

// Name, avatar and standing come from the leaderboard row, the other figures from the published
// profile. Without a row, the profile's name, the catalogue's avatar and rank 0 are used.
void PublicProfileView::PopulateProfile(const PublicProfileModel& profile) {
  const LeaderboardProfileModel* row = _request ? &_request->LeaderboardProfile : nullptr;
  for (Label* label : {&_wiring.playerNameText, &_wiring.unavailablePlayerNameText}) {
    ShowName(*label, row ? row->name : profile.name);
  }
  // The row's picture, never the profile's own: the board's is the one the player just saw.
  for (Picture* avatar : {&_wiring.avatarImage, &_wiring.unavailableAvatarImage}) {
    RemoteAvatars::Show(*avatar, AvatarOf(row), row ? row->avatarUrl : std::string());
  }
  _wiring.leaderboardRank.SetRank(row ? row->rank : 0);
  double score = 0;
  // Without a score in the row, score stays 0, so neither score label is written and the published
  // cups and streak stand.
  if (row && row->scientificScore) {
    score = row->ScoreValue();
    _wiring.leaderboardScore.SetScore(score, _request->LeaderboardType);
    _wiring.unavailableLeaderboardScore.SetScore(score, _request->LeaderboardType);
  }
  // A board's score is newer than what the player last published.
  const std::optional<LeaderboardCategory> category =
      _request ? std::optional(Leaderboards::LeaderboardSelection::Category(_request->LeaderboardType)) : std::nullopt;
  // A weekly score can only raise the cups, as a marathon score does the best streak below: 120 on
  // the board against 100 published shows 120, but against 150 it shows 150.
  const int totalCups = category == LeaderboardCategory::Weekly && score > profile.totalCups ? static_cast<int>(score)
                                                                                             : profile.totalCups;
  const int bestStreak = category == LeaderboardCategory::Marathon && score > profile.bestStreak
                             ? static_cast<int>(score)
                             : profile.bestStreak;
  const PublicProfileStatCards& cards = _wiring.cards;
  Set(cards.badgeCount, profile.earnedBadgeCount);
  Set(cards.totalWinsCard, profile.totalWins);
  _wiring.profileLevelText.SetText(ToText(profile.level, "N0"));
  // Already text, hence the empty style. The rate is not multiplied, so 62.5 reads "62.5%".
  Set(cards.winRateCard, Format("{0:0.#}%", profile.winRate), "");
  Set(cards.bestStreakCard, bestStreak);
  Set(cards.totalCupsCard, totalCups);
  Set(cards.dailyChallengesCard, profile.dailyChallengeDaysCompleted);
  Set(cards.averageGuessesCard, profile.averageGuesses, "0.##");
  Set(cards.journeyLevelCard, profile.journeyLevel);
  _wiring.guessDistribution.SetDistribution(profile.guessDistribution);
  // A published best rank below 1 makes the panel look for one in the records.
  _wiring.weeklyLeaderboardMedals.SetRecords(profile.weeklyLeaderboardRankRecords, profile.bestWeeklyLeaderboardRank);
}

// Clearing the handle makes a second call do nothing.
void PublicProfileView::StopTimeout() {
  if (_timeout) StopRoutine(_timeout);
  _timeout = {};
}

// The fetch itself runs on; raising the number only makes the panel ignore its answer.
void PublicProfileView::CancelPendingRequest() {
  ++_requestVersion;
  StopTimeout();
}

void PublicProfileView::ResizeMedalPopup() {
  // While hidden, _medalsShown keeps its old value, so a change is caught on the first check after
  // the panel returns.
  if (!GetNode().IsActiveInHierarchy()) return;
  const bool shown = _wiring.loadedState.IsActiveSelf() && _wiring.weeklyLeaderboardMedals.GetNode().IsActiveSelf();
  // Tick calls this each frame, so the layout is rebuilt only on a change.
  if (_medalsShown == shown) return;
  _medalsShown = shown;
  // The viewport takes the height of the tallest page, which the medals no longer add to.
  _wiring.pageSwiperController.RebuildResponsiveLayout();
}

}  // namespace Brackenhold::Social::Friends
