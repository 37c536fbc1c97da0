/*
 * Holds the signed-in player's friend lists in one per-run state and keeps them in step with the
 * backend. Lists arrive through Refresh, Fetch, FetchOne and ApplyList; actions go through Act or
 * SendByCode and end in Settle. Both paths note the account before they wait and compare it after
 * EnsureAccount, so an answer for a previous player does not reach the new one's lists. Settle
 * also raises a mutation count, which lets FetchOne recognise a list answer that is older than an
 * action. Applied lists and actions then update stored sets of uuids, from which received and
 * accepted requests are announced.
 */
#include "social/friends/service/friends_service.h"

#include <map>
#include <set>

#include "backend/core/errors/pelm_exception.h"
#include "backend/core/pelm_services.h"
#include "backend/socialization/socialization_exception.h"
#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "engine/storage/prefs.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/logging/my_debug.h"
#include "social/friends/friends_analytics.h"
#include "social/friends/player_code.h"

namespace Brackenhold::Social::Friends::FriendsService {
namespace {

using Pelm::Core::PelmException;
using Pelm::Core::PelmExceptionErrorCode;

/// How a set of uuids is stored.
struct SavedRequests {
  std::vector<std::string> uuids;

  LURBIN_JSON(uuids)
};

// All mutable state sits in this one value, so Reset returns everything to its initial value by
// assigning a new one, the replaceable hooks and the events included.
struct ServiceState {
  std::shared_ptr<IFriendsApi> api = std::make_shared<PelmFriendsApi>();
  std::function<double()> clock = &Time::RealtimeSinceStartup;
  std::function<DateTime()> utcNow = &DateTime::UtcNow;
  std::function<void(const CustomFields&, const EventSteps&)> track =
      [](const CustomFields& fields, const EventSteps& steps) { AnalyticsManager::DesignEvent(fields, steps); };

  FriendsState lists;
  /// Empty: nobody signed in.
  std::string account;
  /// Action answers applied to the lists; a list answer that started before one is dropped.
  int mutations = 0;
  // The running fetch of a kind. Later callers await the same task, and the FetchOne that owns the
  // entry removes it.
  std::map<FriendListKind, TaskSource<bool>> inFlight;
  // Clock reading when a list was last applied. An answer that was dropped does not move it.
  std::map<FriendListKind, double> fetchedAt;
  // Counts applied lists per kind. Refresh compares the count before and after to tell a newly
  // applied list from one that was merely recent enough.
  std::map<FriendListKind, int> fetchedVersions;
  std::set<std::string> busy;
  // Set by a Forbidden answer. EnsureAccount leaves it alone, so it outlasts a change of account.
  bool unavailable = false;
  // One value for all kinds: whichever fetch ends last overwrites it.
  std::optional<int> retryAfterSeconds;

  // Who asked whom, so that each request and acceptance is announced once.
  std::set<std::string> pendingRequests;
  // Players whose requests came in. A friendship with one of them was confirmed on this player's
  // side, so it is not announced as an acceptance.
  std::set<std::string> requesters;
  /// "uuid:since" of the incoming requests seen last.
  std::set<std::string> SeenIncomingRequests;
  /// Friendships that an action of this run made or confirmed.
  std::set<std::string> madeHere;
  // The latest friendship time seen in a friends list. Later ones are candidates for an
  // announcement.
  std::optional<DateTime> newestFriendship;
  // While set, the next incoming list announces only fresh requests; that list clears it.
  bool incomingBaseline = false;
  // While set, the next friends list updates the bookkeeping but announces nothing; that list
  // clears it.
  bool acceptedBaseline = false;

  Event<> changed;
  Event<FriendProfile> received;
  Event<FriendProfile> accepted;
};

PerRun<ServiceState> service;

/// Every subscriber runs, whatever an earlier one threw.
template <class... Args>
void RaiseEach(const Event<Args...>& event, const Args&... args) {
  // Handlers may subscribe or unsubscribe while they run, so the loop walks a snapshot and not the
  // live list.
  const auto subscriptions = event.Snapshot();
  if (!subscriptions) return;
  for (const auto& subscription : *subscriptions) {
    // The flag is read just before the call, so a subscription removed by an earlier handler in
    // this round is skipped.
    if (!subscription->removed) Contain([&] { subscription->delegate(args...); });
  }
}

void RaiseChanged() { RaiseEach(service->changed); }

// Stored bookkeeping.

std::string KeyOf(std::string_view prefix) { return std::string(prefix) + service->account; }

/// Whether the key existed, whatever it held.
bool RestoreRequests(std::string_view prefix, std::set<std::string>& set) {
  const std::string key = KeyOf(prefix);
  // RestoreAccount turns this false into the incoming baseline, which keeps a device with no
  // stored set from announcing every old request.
  if (!Prefs::HasKey(key)) return false;
  try {
    const std::string text = Prefs::GetString(key);
    if (!text.empty()) {
      for (std::string& uuid : FromJsonText<SavedRequests>(text, kLightJson).uuids) {
        if (!uuid.empty()) set.insert(std::move(uuid));
      }
    }
  } catch (const std::exception& error) {
    MyDebug::LogWarning("[Friends] Could not restore requests: {}", error.what());
  }
  return true;
}

void SaveRequests(std::string_view prefix, const std::set<std::string>& set) {
  // Without an account the key would be the bare prefix, which belongs to no player.
  if (service->account.empty()) return;
  const std::string text = ToJsonText(SavedRequests{.uuids = {set.begin(), set.end()}}, kLightJson);
  // A std::set iterates in sorted order, so equal sets give equal text and an unchanged set costs
  // no write.
  if (Prefs::GetString(KeyOf(prefix)) != text) Prefs::SetString(KeyOf(prefix), text);
}

void SavePendingRequests() { SaveRequests(PendingRequestsKeyPrefix, service->pendingRequests); }

std::optional<DateTime> ParseTime(const std::string& text) {
  return Pelm::Socialization::Logic::FriendsProtocol::ParseTime(text);
}

// The fraction must survive storage. If 10:00:00.5 were saved as 10:00:00, the same friendship
// would look newer than the stored mark after a restart and could be announced.
std::string TimeText(DateTime utc) { return utc.ToString("yyyy-MM-dd'T'HH:mm:ss.fffffff") + "+00:00"; }

// The limit is inclusive: an age of 600 seconds is fresh, 601 is not. A time that cannot be parsed
// is not fresh, while one ahead of the device's clock has a negative age and is.
bool IsFresh(const std::string& since) {
  const std::optional<DateTime> time = ParseTime(since);
  return time && (service->utcNow().ToUtc() - *time).TotalSeconds() <= FreshRequestSeconds;
}

void RestoreAccount(bool switched) {
  ServiceState& state = *service;
  RestoreRequests(PendingRequestsKeyPrefix, state.pendingRequests);
  RestoreRequests(RequestersKeyPrefix, state.requesters);
  state.newestFriendship = ParseTime(Prefs::GetString(KeyOf(NewestFriendshipKeyPrefix)));
  state.incomingBaseline = !RestoreRequests(SeenIncomingKeyPrefix, state.SeenIncomingRequests);
  // After a switch during the run both baselines hold, even if the new player has stored sets, so
  // a backlog is not announced at the moment of switching.
  if (switched) state.incomingBaseline = state.acceptedBaseline = true;
}

/// A change of signed-in player starts everything afresh for the new one.
void EnsureAccount() {
  ServiceState& state = *service;
  std::string uuid = state.api ? state.api->SelfUuid() : "";
  // The usual case. This early return makes it cheap to call EnsureAccount at every entry point
  // and after every wait.
  if (uuid == state.account) return;
  // False for the first sign-in of the run, so requests accepted while the game was closed can
  // still be announced then.
  const bool switched = !state.account.empty();
  state.account = std::move(uuid);
  state.lists = FriendsState();
  // Fetches of the previous player go on running. Each still completes its own TaskSource, so its
  // waiters are released.
  state.inFlight.clear();
  state.fetchedAt.clear();
  state.fetchedVersions.clear();
  state.busy.clear();
  state.pendingRequests.clear();
  state.requesters.clear();
  state.SeenIncomingRequests.clear();
  state.madeHere.clear();
  state.newestFriendship.reset();
  state.incomingBaseline = state.acceptedBaseline = false;
  if (!state.account.empty()) RestoreAccount(switched);
}

// Announcements.

void DetectIncomingRequests() {
  // A request counts as new when its "uuid:since" key was not in the previous list. If the same
  // player asks again later, since differs, the key is new and the request is announced again.
  ServiceState& state = *service;
  std::set<std::string> current;
  std::vector<FriendEntry> candidates;
  bool pendingChanged = false;
  bool requestersChanged = false;
  for (const FriendEntry& entry : state.lists.Get(FriendListKind::Incoming)) {
    if (entry.uuid.empty() || entry.uuid == state.account) continue;
    // Once the other player is the one asking, a later friendship must not be read as their
    // acceptance of this player's request.
    pendingChanged |= state.pendingRequests.erase(entry.uuid) > 0;
    requestersChanged |= state.requesters.insert(entry.uuid).second;
    const std::string key = entry.uuid + ":" + entry.since;
    // The insert into current also drops an entry that the list holds twice.
    if (current.insert(key).second && !state.SeenIncomingRequests.contains(key)) candidates.push_back(entry);
  }
  // Replaced, not merged: requests that left the list are forgotten, so the stored set grows no
  // larger than the list.
  state.SeenIncomingRequests = std::move(current);
  SaveRequests(SeenIncomingKeyPrefix, state.SeenIncomingRequests);
  if (pendingChanged) SavePendingRequests();
  // Above the limit only players with a request still listed are kept: 501 requesters of whom two
  // are in the incoming list shrink to those two.
  if (state.requesters.size() > MaxRequesters) {
    std::erase_if(state.requesters, [&](const std::string& uuid) {
      return std::ranges::none_of(state.SeenIncomingRequests,
                                  [&](const std::string& key) { return key.starts_with(uuid + ":"); });
    });
    SaveRequests(RequestersKeyPrefix, state.requesters);
  } else if (requestersChanged) {
    SaveRequests(RequestersKeyPrefix, state.requesters);
  }
  // The exchange spends the baseline even when there are no candidates.
  if (std::exchange(state.incomingBaseline, false)) {
    std::erase_if(candidates, [](const FriendEntry& entry) { return !IsFresh(entry.since); });
  }
  // Raised last, from a local vector, so a handler that calls back into the service finds the
  // bookkeeping already updated and saved.
  for (const FriendEntry& entry : candidates) RaiseEach(state.received, static_cast<const FriendProfile&>(entry));
}

// Announces a friend on either of two grounds: a request to them was pending, or the friendship is
// later than the stored mark and neither made in this run nor asked for by them. With a mark of
// 10:00, an unknown friend since 10:05 is announced, but the same friend found in requesters is
// not.
void DetectAcceptedRequests() {
  ServiceState& state = *service;
  // Kept fixed during the loop. Two new friendships are both compared with the old mark; comparing
  // with newest would make the result depend on the list's order.
  const std::optional<DateTime> previous = state.newestFriendship;
  std::optional<DateTime> newest = previous;
  std::vector<FriendEntry> accepted;
  bool requestersChanged = false;
  bool pendingChanged = false;
  for (const FriendEntry& entry : state.lists.Get(FriendListKind::Friends)) {
    if (entry.uuid.empty()) continue;
    const std::optional<DateTime> since = ParseTime(entry.since);
    if (since && (!newest || *since > *newest)) newest = since;
    // The erase both tests and consumes the entry, as do the two below: each record explains one
    // friendship and is then done.
    const bool wasRequester = state.requesters.erase(entry.uuid) > 0;
    requestersChanged |= wasRequester;
    const bool wasMadeHere = state.madeHere.erase(entry.uuid) > 0;
    // A pending request is proof enough, so this case needs no readable time and no earlier mark.
    if (state.pendingRequests.erase(entry.uuid) > 0) {
      pendingChanged = true;
      // Catches acceptances of requests that this device did not record, such as one sent from
      // elsewhere. Without an earlier mark every old friend would qualify, so previous is
      // required.
      accepted.push_back(entry);
    } else if (previous && since && *since > *previous && !wasMadeHere && !wasRequester) {
      accepted.push_back(entry);
    }
  }
  if (newest != previous) {
    state.newestFriendship = newest;
    if (!state.account.empty()) {
      newest ? Prefs::SetString(KeyOf(NewestFriendshipKeyPrefix), TimeText(*newest))
             : Prefs::DeleteKey(KeyOf(NewestFriendshipKeyPrefix));
    }
  }
  if (requestersChanged) SaveRequests(RequestersKeyPrefix, state.requesters);
  if (pendingChanged) SavePendingRequests();
  // Read before the early return, so the baseline is spent even by a list without acceptances.
  const bool baseline = std::exchange(state.acceptedBaseline, false);
  // Three acceptances are announced one by one, four are not announced at all. Their records are
  // already updated, so they do not come up again with the next list.
  if (baseline || accepted.empty() || accepted.size() > MaxAcceptedAnnouncements) return;
  for (const FriendEntry& entry : accepted) RaiseEach(state.accepted, static_cast<const FriendProfile&>(entry));
}

void RememberOutgoingRequests() {
  ServiceState& state = *service;
  for (const FriendEntry& entry : state.lists.Get(FriendListKind::Outgoing)) {
    // The two lists can come from different moments. Storing a player who is already a friend as
    // pending would make the next friends list announce them as a new acceptance.
    if (state.lists.RelationOf(entry.uuid, state.account) != FriendRelation::Friend) {
      state.pendingRequests.insert(entry.uuid);
    }
  }
  SavePendingRequests();
}

/// What an action's answer teaches the bookkeeping; may announce an acceptance.
void NoteAction(FriendAction action, FriendStatus status, const FriendProfile& profile) {
  ServiceState& state = *service;
  const std::string& uuid = profile.uuid;
  bool announce = false;
  switch (status) {
    case FriendStatus::FriendshipExists:
    case FriendStatus::FriendshipCreated:
      // The next friends list will show this friendship with a later time than the mark. This
      // entry stops it from being announced there.
      state.madeHere.insert(uuid);
      // An answer to Send that reports a friendship while a request was pending means the other
      // player has accepted. For Accept the player did it themselves, so there is nothing to
      // announce.
      announce = action != FriendAction::Accept && state.pendingRequests.erase(uuid) > 0;
      break;
    case FriendStatus::RequestSent: state.pendingRequests.insert(uuid); break;
    case FriendStatus::FriendshipDeleted:
    case FriendStatus::RequestCancelled:
    case FriendStatus::UserBlocked:
    case FriendStatus::FriendBlocked: state.pendingRequests.erase(uuid); break;
    case FriendStatus::RequestNotFound:
      // Only Cancel is about this player's own request. For other actions the missing request says
      // nothing about the pending one.
      if (action == FriendAction::Cancel) state.pendingRequests.erase(uuid);
      break;
    case FriendStatus::FriendNotFound:
      if (action != FriendAction::Send) state.pendingRequests.erase(uuid);
      break;
    default: break;
  }
  SavePendingRequests();
  // The declined or blocked request can no longer explain a later friendship, so the player stops
  // counting as a requester.
  if ((status == FriendStatus::UserBlocked || status == FriendStatus::RequestDeclined) &&
      state.requesters.erase(uuid) > 0) {
    SaveRequests(RequestersKeyPrefix, state.requesters);
  }
  // Raised after the sets are saved, so handlers see the finished state.
  if (announce) RaiseEach(state.accepted, profile);
}

// Failures and analytics.

void OnFailure(const std::exception& error, std::string_view what) {
  MyDebug::LogWarning("[Friends] Failed {}: {}", what, error.what());
  const auto* pelm = dynamic_cast<const PelmException*>(&error);
  // The last condition makes the change raise Changed once, not with every further refusal.
  if (pelm && pelm->ErrorCode == PelmExceptionErrorCode::Forbidden && !service->unavailable) {
    service->unavailable = true;
    RaiseChanged();
  }
}

// Exceptions stop here because Settle calls this before it applies the answer. One that escaped
// would make Act report a successful action as failed and leave the lists unchanged.
void Track(FriendAction action, std::string_view outcome, bool succeeded) {
  try {
    for (const auto& [fields, steps] : FriendsAnalytics::ForAction(action, outcome, succeeded)) {
      if (service->track) service->track(fields, steps);
    }
  } catch (const std::exception& error) {
    MyDebug::LogWarning("[Friends] Analytics failed: {}", error.what());
  }
}

FriendActionOutcome Settle(FriendAction action, const std::optional<FriendActionResult>& result,
                           const FriendEntry& target, const std::string& account) {
  if (!result) return {.MessageTerm = "Msg/SomeThingWentWrong"};
  const FriendStatus status = result->Status();
  Track(action, EnumName(status), result->Succeeded());
  EnsureAccount();
  // The player may have changed while the backend answered. The outcome is still returned to the
  // caller, but the new player's lists stay untouched.
  if (account == service->account) {
    FriendEntry profile = target;
    // The backend's profile replaces the caller's. For a request by code it is the only source of
    // the uuid.
    if (result->user) profile = FriendEntry{*result->user};
    service->lists.Apply(action, status, profile);
    // Outdates every list fetch started before this point; FetchOne compares the count it was
    // given.
    ++service->mutations;
    // A request by code whose answer names no user leaves the uuid empty, and an empty uuid must
    // not enter the stored sets.
    if (!profile.uuid.empty()) NoteAction(action, status, profile);
    RaiseChanged();
  }
  return {.Status = status, .Succeeded = result->Succeeded(), .MessageTerm = FriendActionMessages::For(action, status)};
}

void ApplyList(FriendListKind kind, const FriendList& list) {
  ServiceState& state = *service;
  // The list goes in first, since the detection below reads it from the state and not from the
  // argument.
  state.lists.SetList(kind, list);
  state.fetchedAt[kind] = state.clock();
  ++state.fetchedVersions[kind];
  if (kind == FriendListKind::Friends) DetectAcceptedRequests();
  if (kind == FriendListKind::Incoming) DetectIncomingRequests();
  if (kind == FriendListKind::Outgoing) RememberOutgoingRequests();
}

// The parameters are taken by value because the coroutine outlives the call. The account and
// mutation count are those at the start of the fetch.
Task<> FetchOne(FriendListKind kind, std::string account, int mutations, TaskSource<bool> done) {
  bool succeeded = false;
  bool applied = false;
  try {
    const std::shared_ptr<IFriendsApi> api = service->api;
    if (!api) throw std::runtime_error("The friends API returned no list.");
    const FriendList list = co_await api->GetList(kind);
    EnsureAccount();
    service->retryAfterSeconds.reset();
    if (account == service->account) {
      succeeded = true;
      // The fetch succeeded, but its list may predate an action. If it started at count 4 and an
      // accept raised that to 5, the list could lack the new friend and undo the accept on screen,
      // so it is dropped.
      if (mutations == service->mutations) {
        ApplyList(kind, list);
        applied = true;
      }
    }
  } catch (const std::exception& error) {
    const auto* failure = dynamic_cast<const Pelm::Socialization::Data::SocializationException*>(&error);
    service->retryAfterSeconds = failure ? failure->RetryAfterSeconds : std::nullopt;
    OnFailure(error, "fetching " + std::string(EnumName(kind)));
  }
  // After a change of account this kind may have a newer fetch registered. Comparing tasks removes
  // only the entry that belongs to this one.
  const auto running = service->inFlight.find(kind);
  if (running != service->inFlight.end() && running->second.GetTask() == done.GetTask()) {
    service->inFlight.erase(running);
  }
  // Completed after the entry is gone, so a waiter that fetches again at once starts a new fetch
  // and does not join this finished one.
  done.SetResult(succeeded);
  if (applied) RaiseChanged();
}

int VersionOf(FriendListKind kind) {
  const auto found = service->fetchedVersions.find(kind);
  return found == service->fetchedVersions.end() ? 0 : found->second;
}

}  // namespace

std::shared_ptr<IFriendsApi>& Api() { return service->api; }
std::function<double()>& Clock() { return service->clock; }
std::function<DateTime()>& UtcNow() { return service->utcNow; }
std::function<void(const CustomFields&, const EventSteps&)>& TrackEvent() { return service->track; }

bool Ready() { return !service->unavailable && service->api && service->api->Ready(); }
bool Unavailable() { return service->unavailable; }
std::optional<int> RetryAfterSeconds() { return service->retryAfterSeconds; }

// The reference is to the live lists: later answers and a change of account show through it. A
// caller that needs a fixed view must copy.
const FriendsState& State() {
  EnsureAccount();
  return service->lists;
}

std::string SelfUuid() { return service->api ? service->api->SelfUuid() : ""; }
std::string SelfCode() { return service->api ? service->api->SelfCode() : ""; }
int IncomingCount() { return State().Count(FriendListKind::Incoming); }
FriendRelation RelationOf(const std::string& uuid) { return State().RelationOf(uuid, SelfUuid()); }
bool IsBusy(const std::string& uuid) { return !uuid.empty() && service->busy.contains(uuid); }

std::string UnreadyMessage() {
  return service->unavailable ? "Friends/Msg/Unavailable" : "General/Message/CheckInternet";
}

Task<bool> Fetch(FriendListKind kind, bool force) {
  EnsureAccount();
  ServiceState& state = *service;
  // A forced call joins a running fetch too, so there is at most one registered per kind.
  if (const auto running = state.inFlight.find(kind); running != state.inFlight.end()) {
    co_return co_await running->second.GetTask();
  }
  const auto fetched = state.fetchedAt.find(kind);
  // A list applied at second 100 is served as it is at 110 and fetched again at 115, since the
  // comparison is strict. A recent time alone is not enough: the list must also be loaded.
  if (!force && state.lists.HasList(kind) && fetched != state.fetchedAt.end() &&
      state.clock() - fetched->second < MinRefreshSeconds) {
    co_return true;
  }
  const TaskSource<bool> done;
  // Registered before FetchOne is called. If that finished without waiting, it would find no entry
  // to remove and a completed one would stay behind, blocking later fetches of the kind.
  state.inFlight.emplace(kind, done);
  FetchOne(kind, state.account, state.mutations, done).Forget();
  co_return co_await done.GetTask();
}

Task<bool> Refresh(bool force, std::vector<FriendListKind> kinds) {
  if (!Ready()) co_return false;
  EnsureAccount();
  const std::string account = service->account;
  // This and the versions below are noted before any fetch starts, so the check at the end can
  // tell whether both lists were replaced with no action in between.
  const int mutations = service->mutations;
  const int friendsVersion = VersionOf(FriendListKind::Friends);
  const int outgoingVersion = VersionOf(FriendListKind::Outgoing);
  std::vector<Task<bool>> fetches;
  for (const FriendListKind kind : kinds) fetches.push_back(Fetch(kind, force));
  // Waits for every kind even if one fails, so no fetch is still running when the result is read.
  co_await WhenAll(std::vector<AnyTask>(fetches.begin(), fetches.end()));
  if (std::ranges::any_of(fetches, [](const Task<bool>& fetch) { return !fetch.Result(); })) co_return false;
  const auto asks = [&](FriendListKind kind) { return std::ranges::find(kinds, kind) != kinds.end(); };
  // Both lists are needed: a request absent from the outgoing list may have been accepted or
  // refused, and only an equally new friends list tells which.
  if (account == service->account && mutations == service->mutations && asks(FriendListKind::Friends) &&
      asks(FriendListKind::Outgoing) && VersionOf(FriendListKind::Friends) != friendsVersion &&
      VersionOf(FriendListKind::Outgoing) != outgoingVersion) {
    // Both lists are new: requests the server no longer lists are forgotten.
    DetectAcceptedRequests();
    // Must follow the detection above. Cleared earlier, a pending request that had become a
    // friendship would lose its announcement.
    service->pendingRequests.clear();
    RememberOutgoingRequests();
  }
  co_return true;
}

Task<bool> RefreshAll(bool force) {
  co_return co_await Refresh(force, {FriendsState::Kinds.begin(), FriendsState::Kinds.end()});
}

Task<FriendActionOutcome> Act(FriendAction action, FriendEntry target) {
  if (target.uuid.empty()) co_return FriendActionOutcome{.MessageTerm = "Msg/SomeThingWentWrong"};
  if (!Ready()) co_return FriendActionOutcome{.MessageTerm = UnreadyMessage()};
  EnsureAccount();
  const std::string uuid = target.uuid;
  // The empty outcome has no MessageTerm, so a double tap shows nothing.
  if (service->busy.contains(uuid)) co_return FriendActionOutcome{};
  // Marked before the first wait, so a second call for the same player meets the check above.
  service->busy.insert(uuid);
  const std::string account = service->account;
  RaiseChanged();
  FriendActionOutcome outcome;
  try {
    const std::shared_ptr<IFriendsApi> api = service->api;
    const FriendActionResult result = co_await api->Act(action, uuid);
    outcome = Settle(action, result, target, account);
  } catch (const std::exception& error) {
    OnFailure(error, EnumName(action));
    Track(action, "Error", false);
    // Chosen after OnFailure, so a Forbidden answer already yields the unavailable message and not
    // the connection one.
    outcome = {.MessageTerm = UnreadyMessage()};
  }
  // Placed after the try block so that success and failure both release the player.
  service->busy.erase(uuid);
  RaiseChanged();
  co_return outcome;
}

// The code is checked before readiness, so a malformed code or the player's own is reported even
// when the backend cannot be called. No busy mark is set, because the uuid is unknown until the
// answer.
Task<FriendActionOutcome> SendByCode(std::string rawCode) {
  const std::optional<std::string> code = PlayerCode::Normalize(rawCode);
  if (!code) co_return FriendActionOutcome{.MessageTerm = std::string(FriendActionMessages::InvalidCodeTerm)};
  if (PlayerCode::IsSame(*code, SelfCode())) {
    co_return FriendActionOutcome{.Status = FriendStatus::FriendshipIllegalSelf,
                                  .MessageTerm = std::string(FriendActionMessages::OwnCodeTerm)};
  }
  if (!Ready()) co_return FriendActionOutcome{.MessageTerm = UnreadyMessage()};
  EnsureAccount();
  const std::string account = service->account;
  try {
    const std::shared_ptr<IFriendsApi> api = service->api;
    const FriendActionResult result = co_await api->SendByCode(*code);
    co_return Settle(FriendAction::Send, result, result.user ? FriendEntry{*result.user} : FriendEntry{}, account);
  } catch (const std::exception& error) {
    OnFailure(error, "sending by code");
    Track(FriendAction::Send, "Error", false);
  }
  co_return FriendActionOutcome{.MessageTerm = UnreadyMessage()};
}

Event<>& Changed() { return service->changed; }
Event<FriendProfile>& RequestReceived() { return service->received; }
Event<FriendProfile>& RequestAccepted() { return service->accepted; }

namespace {

void SyncAccount() {
  // A copy, because EnsureAccount overwrites the account that the test below needs.
  const std::string previous = service->account;
  if ((service->api ? service->api->SelfUuid() : "") == previous) return;
  EnsureAccount();
  if (previous.empty()) return;  // The first sign-in of the run: the poller fetches.
  RaiseChanged();
  // Needs no force: EnsureAccount has just emptied the lists and fetch times, so nothing counts as
  // recent.
  Refresh(false, {FriendListKind::Incoming, FriendListKind::Friends, FriendListKind::Outgoing}).Forget();
}

}  // namespace

void ListenForAccountChanges() {
  // Removing first keeps a repeated call from subscribing twice.
  Pelm::Core::PelmServices::OnServicesReady->Remove(&SyncAccount);
  Pelm::Core::PelmServices::OnServicesReady->Add(&SyncAccount);
}

// The subscription to OnServicesReady lies outside this state and stays in place.
void Reset() { *service = ServiceState(); }

}  // namespace Brackenhold::Social::Friends::FriendsService

namespace Brackenhold::Social::Friends::FriendActionMessages {

std::optional<std::string> For(FriendAction action, FriendStatus status) {
  switch (status) {
    case FriendStatus::FriendshipExists:
      // Silent for other actions: only a player who tried to send a request needs to hear that the
      // friendship already exists.
      return action == FriendAction::Send ? std::optional<std::string>("Friends/Msg/AlreadyFriends") : std::nullopt;
    case FriendStatus::FriendshipCreated: return "Friends/Msg/NowFriends";
    case FriendStatus::FriendshipDeleted: return "Friends/Msg/Removed";
    case FriendStatus::FriendNotFound:
      // The same status reads differently by action: a wrong code for Send, nothing worth telling
      // for Remove since the friend is gone anyway, and a vanished request for the rest.
      if (action == FriendAction::Send) return "Friends/Msg/CodeNotFound";
      if (action == FriendAction::Remove) return std::nullopt;
      return "Friends/Msg/RequestGone";
    case FriendStatus::FriendshipIllegalSelf: return std::string(OwnCodeTerm);
    case FriendStatus::Throttled:
    case FriendStatus::RequestCooldown: return "Friends/Msg/Throttled";
    case FriendStatus::RequestSent: return "Friends/Msg/RequestSent";
    case FriendStatus::RequestDeclined:
    case FriendStatus::RequestCancelled: return std::nullopt;
    case FriendStatus::RequestNotFound: return "Friends/Msg/RequestGone";
    case FriendStatus::UserBlocked: return "Friends/Msg/Blocked";
    case FriendStatus::UserUnblocked: return "Friends/Msg/Unblocked";
    case FriendStatus::FriendBlocked: return "Friends/Msg/UnblockFirst";
    case FriendStatus::FriendLimitReached: return "Friends/Msg/FriendLimit";
    case FriendStatus::RequestLimitReached: return "Friends/Msg/RequestLimit";
    case FriendStatus::BlockLimitReached: return "Friends/Msg/BlockLimit";
    case FriendStatus::SocializationRestricted: return "Friends/Msg/Unavailable";
    // A status without a case of its own still gets a message, so a newly added one is not silent.
    default: return "Msg/SomeThingWentWrong";
  }
}

}  // namespace Brackenhold::Social::Friends::FriendActionMessages
