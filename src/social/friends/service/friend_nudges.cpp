/*
 * Decides whether a friend can be nudged, sends the nudge and draws the button for it. Nudge
 * checks StateOf, the local throttle and the backend, marks the pair busy, awaits the call and
 * lets Settle record the answer. It raises Changed once the pair is busy and again when it is
 * done, and active buttons then refresh themselves from StateOf, NextAt and IsPlaying. The marks
 * live in one per-run state, next to the friend list's own cooldown times, and the two are
 * combined on reading.
 */
#include "social/friends/service/friend_nudges.h"

#include <algorithm>

#include "backend/core/errors/pelm_exception.h"
#include "backend/data/config/feature_flags_config.h"
#include "backend/push/push.h"
#include "backend/socialization/socialization.h"
#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "engine/ui/label.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/logging/my_debug.h"
#include "social/friends/friends_analytics.h"
#include "social/friends/service/friends_service.h"
#include "ui/popups/notiff_message_popup.h"

namespace Brackenhold::Social::Friends {

bool PelmNudgeApi::Ready() const { return Pelm::Socialization::Socialization::Ready(); }

Task<NudgeResult> PelmNudgeApi::Nudge(std::string publicId) {
  return Pelm::Socialization::Socialization::Nudge(std::move(publicId));
}

namespace FriendNudgeService {
namespace {

struct NudgeState {
  std::shared_ptr<INudgeApi> api = std::make_shared<PelmNudgeApi>();
  std::function<DateTime()> utcNow = &DateTime::UtcNow;
  std::function<double()> clock = &Time::RealtimeSinceStartup;
  std::function<bool()> remoteEnabled = &Pelm::Config::FeatureFlagsConfigPrefs::IsNudgeFriendEnabled;
  std::function<bool()> pushAvailable = &Pelm::Push::Push::Available;
  // Forced, and for the friends list alone: Settle uses it when the server says that the pair are
  // no longer friends.
  std::function<Task<bool>()> refreshFriends = [] { return FriendsService::Refresh(true, {FriendListKind::Friends}); };
  std::function<void(const CustomFields&, const EventSteps&)> track =
      [](const CustomFields& fields, const EventSteps& steps) { AnalyticsManager::DesignEvent(fields, steps); };

  /// Keyed by the signed-in player's uuid and the friend's, so that one account's marks never reach another.
  std::map<std::string, DateTime> nextTimes;
  // Pairs whose last successful answer said that the friend is playing; the next "sent" answer
  // removes them.
  std::set<std::string> playingKeys;
  std::set<std::string> busy;
  // Measured on clock, not on utcNow, and not tied to a friend: one throttled answer holds back
  // nudges to everybody.
  std::optional<double> throttledUntil;
  Event<> changed;
};

PerRun<NudgeState> nudges;

// Player "a" and friend "b" give "a:b". The key follows whoever is signed in at the moment of the
// call.
std::string Key(const std::string& uuid) { return FriendsService::SelfUuid() + ":" + uuid; }

void RaiseChanged() {
  // A snapshot lets listeners subscribe or unsubscribe while it is walked; the removed flag skips
  // one that an earlier listener took out.
  const auto subscriptions = nudges->changed.Snapshot();
  if (!subscriptions) return;
  for (const auto& subscription : *subscriptions) {
    if (!subscription->removed) Contain([&] { subscription->delegate(); });
  }
}

void Track(std::string_view source, std::string_view status) {
  // A failure in analytics is only logged, so it cannot change the outcome of the nudge.
  try {
    for (const auto& [fields, steps] : FriendsAnalytics::ForNudge(source, status)) nudges->track(fields, steps);
  } catch (const std::exception& error) {
    MyDebug::LogWarning("[Friends] Analytics failed: {}", error.what());
  }
}

std::optional<DateTime> ServerTime(const std::string& uuid) {
  const std::optional<FriendEntry> entry = FriendOf(uuid);
  return entry ? entry->NudgeAt() : std::nullopt;
}

std::optional<DateTime> LocalTime(const std::string& key) {
  const auto found = nudges->nextTimes.find(key);
  return found == nudges->nextTimes.end() ? std::nullopt : std::optional(found->second);
}

DateTime Now() { return nudges->utcNow().ToUtc(); }

Task<NudgeOutcome> Settle(std::optional<NudgeResult> result, std::string key, std::string source) {
  NudgeState& state = *nudges;
  if (!result) {
    Track(source, "failed");
    co_return NudgeOutcome{.MessageTerm = "Msg/SomeThingWentWrong"};
  }
  if (result->Succeeded()) {
    // Without a next time in the answer the earlier mark stays, and the list's own time decides as
    // before.
    if (const std::optional<DateTime> next = result->NextAt()) state.nextTimes[key] = *next;
    if (result->playing) {
      state.playingKeys.insert(key);
      Track(source, "playing");
      // Succeeded stays false here although the status is NudgeSent; a caller that must tell the
      // two answers apart reads Succeeded.
      co_return NudgeOutcome{.Status = FriendStatus::NudgeSent, .MessageTerm = std::string(PlayingTerm)};
    }
    state.playingKeys.erase(key);
    Track(source, "sent");
    co_return NudgeOutcome{.Status = FriendStatus::NudgeSent, .Succeeded = true, .MessageTerm = std::string(SentTerm)};
  }
  switch (result->Status()) {
    case FriendStatus::Throttled: {
      // No value gives 60 seconds, 0 gives 1 and 7200 gives 3600, so a strange answer can neither
      // skip the wait nor block nudges for longer than an hour.
      const double wait =
          std::clamp<double>(result->RetryAfterSeconds.value_or(DefaultThrottleSeconds), 1, MaxThrottleSeconds);
      state.throttledUntil = state.clock() + wait;
      Track(source, "throttled");
      co_return NudgeOutcome{.Status = FriendStatus::Throttled, .MessageTerm = "Friends/Msg/Throttled"};
    }
    case FriendStatus::NotFriends:
      Track(source, "notFriends");
      // The list is refreshed before Nudge raises Changed for the second time, so buttons then
      // read the new relation. The outcome has no term, hence no toast.
      co_await state.refreshFriends();
      co_return NudgeOutcome{.Status = FriendStatus::NotFriends};
    default:
      Track(source, "failed");
      co_return NudgeOutcome{.Status = result->Status(), .MessageTerm = "Msg/SomeThingWentWrong"};
  }
}

}  // namespace

std::shared_ptr<INudgeApi>& Api() { return nudges->api; }
std::function<DateTime()>& UtcNow() { return nudges->utcNow; }
std::function<double()>& Clock() { return nudges->clock; }
std::function<bool()>& RemoteEnabled() { return nudges->remoteEnabled; }
std::function<bool()>& PushAvailable() { return nudges->pushAvailable; }
std::function<Task<bool>()>& RefreshFriends() { return nudges->refreshFriends; }
std::function<void(const CustomFields&, const EventSteps&)>& TrackEvent() { return nudges->track; }

// All three are asked on each call, so a switch that changes during the run takes effect at the
// next refresh.
bool Enabled() { return !FriendsService::Unavailable() && nudges->remoteEnabled() && nudges->pushAvailable(); }

// Returns a copy of the entry, which stays usable when the list is refreshed; an empty uuid
// matches nobody.
std::optional<FriendEntry> FriendOf(const std::string& uuid) {
  if (uuid.empty()) return std::nullopt;
  for (const FriendEntry& entry : FriendsService::State().Get(FriendListKind::Friends)) {
    if (entry.uuid == uuid) return entry;
  }
  return std::nullopt;
}

// The order of the tests matters: a friend without a public id is hidden because there is nothing
// to send, and a running call shows as busy whatever the times say. The throttle is left out, so a
// throttled player still sees Ready and gets a message on the click.
NudgeButtonState StateOf(const std::string& uuid) {
  if (!Enabled() || FriendsService::RelationOf(uuid) != FriendRelation::Friend) return NudgeButtonState::Hidden;
  const std::optional<FriendEntry> entry = FriendOf(uuid);
  if (!entry || entry->public_id.empty()) return NudgeButtonState::Hidden;
  const std::string key = Key(uuid);
  if (nudges->busy.contains(key)) return NudgeButtonState::Busy;
  const std::optional<DateTime> local = LocalTime(key);
  // Both sources must agree. The list may still hold the time from before the last nudge, so a
  // local mark of 18:00 keeps the button cooling until 18:00 exactly, even if the list would allow
  // it.
  if (entry->CanNudge(Now()) && (!local || *local <= Now())) return NudgeButtonState::Ready;
  return NudgeButtonState::Cooldown;
}

std::optional<DateTime> NextAt(const std::string& uuid) {
  const std::optional<DateTime> server = ServerTime(uuid);
  const std::optional<DateTime> local = LocalTime(Key(uuid));
  if (!local) return server;
  // A list time of 12:00 and a local one of 18:00 give 18:00.
  return server ? std::max(*local, *server) : *local;
}

bool IsPlaying(const std::string& uuid) {
  const DateTime now = Now();
  const std::optional<DateTime> server = ServerTime(uuid);
  const std::string key = Key(uuid);
  const std::optional<DateTime> local = LocalTime(key);
  // The last answer is believed while its time is ahead and no earlier than the list's. With 18:00
  // local and 12:00 from the list, playingKeys decides at 13:00; from 18:00 on the list entry
  // does.
  if (local && *local > now && (!server || *local >= *server)) return nudges->playingKeys.contains(key);
  const std::optional<FriendEntry> entry = FriendOf(uuid);
  return entry && entry->IsPlaying(now);
}

Task<NudgeOutcome> Nudge(std::string uuid, std::string source) {
  NudgeState& state = *nudges;
  // Checked again here because a button's state may be old. Anything but Ready, a second call for
  // a busy friend included, ends with an empty outcome and no event.
  if (StateOf(uuid) != NudgeButtonState::Ready) co_return NudgeOutcome{};
  if (state.throttledUntil && state.clock() < *state.throttledUntil) {
    Track(source, "throttledLocally");
    // Answers without calling the server until the wait is over.
    co_return NudgeOutcome{.Status = FriendStatus::Throttled, .MessageTerm = "Friends/Msg/Throttled"};
  }
  if (!state.api->Ready()) {
    Track(source, "offline");
    co_return NudgeOutcome{.MessageTerm = "General/Message/CheckInternet"};
  }
  // Built once, before the wait, so that the busy mark and the answer go to the account that sent
  // the nudge even if another signs in meanwhile.
  const std::string key = Key(uuid);
  // Ready already required an entry with a public id, so there is a value to read.
  const std::string publicId = FriendOf(uuid)->public_id;
  // Marked before the event, so that the buttons it refreshes find the pair busy.
  state.busy.insert(key);
  RaiseChanged();
  NudgeOutcome outcome;
  std::optional<NudgeResult> result;
  bool failed = false;
  try {
    // This copy keeps the api alive through the wait if Api() is given another one.
    const std::shared_ptr<INudgeApi> api = state.api;
    result = co_await api->Nudge(publicId);
  } catch (const std::exception& error) {
    failed = true;
    MyDebug::LogWarning("[Friends] Nudge failed: {}", error.what());
    const auto* pelm = dynamic_cast<const Pelm::Core::PelmException*>(&error);
    // A refusal by the server gets the general error message; any other exception is treated as a
    // connection problem.
    const bool forbidden = pelm && pelm->ErrorCode == Pelm::Core::PelmExceptionErrorCode::Forbidden;
    Track(source, forbidden ? "forbidden" : "offline");
    outcome.MessageTerm = forbidden ? "Msg/SomeThingWentWrong" : "General/Message/CheckInternet";
  }
  if (!failed) outcome = co_await Settle(result, key, source);
  // Erased after Settle has stored the new time and before the event, so buttons go from Busy
  // straight to Cooldown and do not flash Ready.
  nudges->busy.erase(key);
  RaiseChanged();
  co_return outcome;
}

Event<>& Changed() { return nudges->changed; }

// Leaves the replaceable functions and the api as the test set them.
void ResetForTests() {
  NudgeState& state = *nudges;
  state.nextTimes.clear();
  state.playingKeys.clear();
  state.busy.clear();
  state.throttledUntil.reset();
  state.changed.Clear();
}

}  // namespace FriendNudgeService

std::function<void(const std::string&)>& FriendNudgeButton::ShowToast() {
  static PerRun<std::function<void(const std::string&)>> show{[] {
    return std::function<void(const std::string&)>(
        [](const std::string& term) { Ui::ShowToast({.message = term, .hideDelay = 2}); });
  }};
  return *show;
}

void FriendNudgeButton::OnActivated() {
  FriendNudgeService::Changed().Add({this, &FriendNudgeButton::Refresh});
  _wiring.button.onClick.Add({this, &FriendNudgeButton::OnClick});
}

void FriendNudgeButton::OnDeactivated() {
  FriendNudgeService::Changed().Remove({this, &FriendNudgeButton::Refresh});
  _wiring.button.onClick.Remove({this, &FriendNudgeButton::OnClick});
  CancelCalls("Refresh");
}

void FriendNudgeButton::Bind(std::string uuid) {
  _uuid = std::move(uuid);
  Refresh();
}

void FriendNudgeButton::Refresh() {
  // At most one timed refresh is waiting: each refresh drops the previous one before it may plan
  // its own.
  CancelCalls("Refresh");
  _state = FriendNudgeService::StateOf(_uuid);
  GetNode().SetActive(_state != NudgeButtonState::Hidden);
  if (_state == NudgeButtonState::Hidden) return;
  const bool cooling = _state == NudgeButtonState::Cooldown;
  _wiring.button.SetInteractable(_state == NudgeButtonState::Ready);
  _wiring.visual.SetOpacity(cooling ? DimmedAlpha : 1);
  if (_wiring.captionInside) {
    if (_wiring.icon) _wiring.icon->SetActive(!cooling);
    if (_wiring.caption) _wiring.caption->GetNode().SetActive(cooling);
  }
  const std::optional<DateTime> next = FriendNudgeService::NextAt(_uuid);
  if (!cooling || !next) return ShowCaption(LabelTerm);

  const DateTime now = FriendNudgeService::UtcNow()().ToUtc();
  if (FriendNudgeService::IsPlaying(_uuid)) {
    ShowCaption(PlayingTerm);
  } else if (next->ToLocal().Date() != now.ToLocal().Date()) {
    ShowCaption(TomorrowTerm);
  } else {
    ShowCaption({}, next->ToLocal().ToString("HH:mm"));
  }
  const double remaining = (*next - now).TotalSeconds();
  constexpr double kDay = 86400;
  if (remaining < kDay && IsActiveAndEnabled()) {
    // One second is added so that the refresh lands after the cooldown: 90 seconds left means 91.
    // If the time has passed but the list still refuses, it looks again every second. With a day
    // or more left nothing is planned.
    CallLater(std::max(remaining, 0.0) + 1, {this, &FriendNudgeButton::Refresh}, "Refresh");
  }
}

/// A plain text first takes the term away, so that localisation leaves the label alone.
void FriendNudgeButton::ShowCaption(std::string_view term, std::optional<std::string> text) {
  if (!_wiring.caption) return;
  _wiring.caption->SetTerm(term);
  if (!text) return;
  // Keeps a time such as 18:30 in left-to-right order, whatever language the caption was set up
  // for.
  _wiring.caption->GetLabel().SetRightToLeft(false);
  _wiring.caption->GetLabel().SetText(*text);
}

void FriendNudgeButton::OnClick() {
  if (_state == NudgeButtonState::Ready) Send().Forget();
}

Task<> FriendNudgeButton::Send() {
  const NudgeOutcome outcome = co_await FriendNudgeService::Nudge(_uuid, _wiring.source);
  // The toast needs nothing from this component, so it appears even if the row has gone during the
  // wait; only the refresh needs a living button.
  if (outcome.MessageTerm) ShowToast()(*outcome.MessageTerm);
  if (IsAlive()) Refresh();
}

}  // namespace Brackenhold::Social::Friends
