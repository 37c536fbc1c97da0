/*
 * Keeps the friend lists and their counts, and changes them as answers come in. SetList stores a
 * fetched list with the counts that came with it, and Apply turns an action's status into changes
 * through MoveTo and Remove. A kind with no fetched list keeps the people moved into it in
 * _unlisted and its number in _counts; once fetched, the list itself gives the number. Changes to
 * a fetched list also shift the counts kept with it, which IsOutdated compares with the latest
 * reported ones.
 */
#include "social/friends/friends_state.h"

#include <algorithm>

#include "engine/core/date_time.h"

namespace Brackenhold::Social::Friends {
namespace {

/// Any other kind reads `blocked`.
int FriendCounts::* FieldOf(FriendListKind kind) {
  switch (kind) {
    case FriendListKind::Friends: return &FriendCounts::friends;
    case FriendListKind::Incoming: return &FriendCounts::incoming;
    case FriendListKind::Outgoing: return &FriendCounts::outgoing;
    default: return &FriendCounts::blocked;
  }
}

// The result says whether anyone was removed; Remove changes a count only then.
bool RemoveFrom(std::vector<FriendEntry>& entries, const std::string& uuid) {
  return std::erase_if(entries, [&](const FriendEntry& entry) { return entry.uuid == uuid; }) > 0;
}

bool Holds(const std::vector<FriendEntry>& entries, const std::string& uuid) {
  return std::ranges::any_of(entries, [&](const FriendEntry& entry) { return entry.uuid == uuid; });
}

}  // namespace

// A kind with no fetched list gives the empty one, even when _unlisted holds people for it. The
// static keeps the returned reference valid after the call.
const std::vector<FriendEntry>& FriendsState::Get(FriendListKind kind) const {
  static const std::vector<FriendEntry> kNone;
  const auto found = _lists.find(kind);
  return found == _lists.end() ? kNone : found->second;
}

// A fetched list wins over the reported count: with 3 users in the list and 5 in _counts, the
// answer is 3.
int FriendsState::Count(FriendListKind kind) const {
  if (const auto list = _lists.find(kind); list != _lists.end()) return static_cast<int>(list->second.size());
  const auto count = _counts.find(kind);
  return count == _counts.end() ? 0 : count->second;
}

void FriendsState::SetList(FriendListKind kind, const FriendList& list) {
  _lists[kind] = list.users;
  if (kind == FriendListKind::Friends) _showsOnline = list.presence;
  // The fetched list takes the place of the people gathered while there was none; keeping them
  // would leave two sources for one kind.
  _unlisted.erase(kind);
  // Stored even when the answer had no counts, which clears the old expectation, so IsOutdated
  // then has nothing to compare and answers false for this kind.
  _reportedWithList[kind] = list.counts;
  if (!list.counts) return;
  _reported = list.counts;
  // The counts that come with one list refresh the numbers of the other kinds too, which Count
  // uses for those not fetched yet.
  for (const FriendListKind each : Kinds) _counts[each] = ReportedCount(*list.counts, each);
  _hasCounts = true;
}

// A missing list is outdated, but a list with no counts to compare is not. If Incoming was set
// with a count of 2 and a later answer reports 3, Incoming is outdated; a changed Friends count
// does not affect it.
bool FriendsState::IsOutdated(FriendListKind kind) const {
  if (!HasList(kind)) return true;
  const auto expected = _reportedWithList.find(kind);
  if (!_reported || expected == _reportedWithList.end() || !expected->second) return false;
  return ReportedCount(*_reported, kind) != ReportedCount(*expected->second, kind);
}

int FriendsState::ReportedCount(const FriendCounts& counts, FriendListKind kind) { return counts.*FieldOf(kind); }

FriendRelation FriendsState::RelationOf(const std::string& uuid, const std::optional<std::string>& selfUuid) const {
  if (uuid.empty()) return FriendRelation::None;
  if (selfUuid && uuid == *selfUuid) return FriendRelation::Self;
  // The first list that holds the uuid decides, so someone in both Friends and Blocked would read
  // as Friend.
  constexpr std::pair<FriendListKind, FriendRelation> kOrder[] = {{FriendListKind::Friends, FriendRelation::Friend},
                                                                  {FriendListKind::Incoming, FriendRelation::Incoming},
                                                                  {FriendListKind::Outgoing, FriendRelation::Outgoing},
                                                                  {FriendListKind::Blocked, FriendRelation::Blocked}};
  for (const auto& [kind, relation] : kOrder) {
    if (Contains(kind, uuid)) return relation;
  }
  return FriendRelation::None;
}

// The status decides what changes; the action matters only for the two "not found" answers.
// Applying the same answer twice changes nothing the second time, because MoveTo stops at a person
// already in place and Remove at one who is not there.
void FriendsState::Apply(FriendAction action, FriendStatus status, const FriendEntry& target,
                         const std::optional<std::string>& now) {
  if (target.uuid.empty()) return;
  const std::string& uuid = target.uuid;
  switch (status) {
    case FriendStatus::FriendshipExists:
    case FriendStatus::FriendshipCreated: return MoveTo(FriendListKind::Friends, target, now);
    case FriendStatus::FriendshipDeleted: return Remove(FriendListKind::Friends, uuid);
    case FriendStatus::FriendNotFound:
      // A Send that finds nobody leaves the lists alone. After another action the answer means
      // that the person is gone, so each list drops them.
      if (action == FriendAction::Send) return;
      for (const FriendListKind kind : Kinds) Remove(kind, uuid);
      return;
    case FriendStatus::RequestSent: return MoveTo(FriendListKind::Outgoing, target, now);
    case FriendStatus::RequestDeclined: return Remove(FriendListKind::Incoming, uuid);
    case FriendStatus::RequestCancelled: return Remove(FriendListKind::Outgoing, uuid);
    case FriendStatus::RequestNotFound:
      // Only the list that the action worked on is corrected: accepting and declining deal with
      // incoming requests, cancelling with outgoing ones.
      if (action == FriendAction::Accept || action == FriendAction::Decline) Remove(FriendListKind::Incoming, uuid);
      if (action == FriendAction::Cancel) Remove(FriendListKind::Outgoing, uuid);
      return;
    case FriendStatus::UserBlocked:
    case FriendStatus::FriendBlocked: return MoveTo(FriendListKind::Blocked, target, now);
    case FriendStatus::UserUnblocked: return Remove(FriendListKind::Blocked, uuid);
    default: return;
  }
}

// _unlisted is read only when the kind has no fetched list. It holds just the people moved there
// by MoveTo, so false does not rule out someone whom a fetched list would show.
bool FriendsState::Contains(FriendListKind kind, const std::string& uuid) const {
  if (const auto list = _lists.find(kind); list != _lists.end()) return Holds(list->second, uuid);
  const auto unlisted = _unlisted.find(kind);
  return unlisted != _unlisted.end() && Holds(unlisted->second, uuid);
}

void FriendsState::MoveTo(FriendListKind kind, const FriendEntry& target, const std::optional<std::string>& now) {
  // The person leaves the other lists first, so that they stand in one relation at a time and the
  // counts of both kinds follow.
  for (const FriendListKind other : Kinds) {
    if (other != kind) Remove(other, target.uuid);
  }
  if (Contains(kind, target.uuid)) return;
  if (const auto list = _lists.find(kind); list != _lists.end()) {
    // New entries go to the front of a fetched list.
    list->second.insert(list->second.begin(), ToEntry(target, now));
    ExpectReported(kind, +1);
    return;
  }
  // With no fetched list, Count reads _counts, since _unlisted knows only the people moved here. A
  // reported 4 becomes 5 even if _unlisted then holds a single entry.
  const int count = Count(kind);
  _unlisted[kind].push_back(ToEntry(target, now));
  _counts[kind] = count + 1;
}

void FriendsState::Remove(FriendListKind kind, const std::string& uuid) {
  if (const auto list = _lists.find(kind); list != _lists.end()) {
    if (RemoveFrom(list->second, uuid)) ExpectReported(kind, -1);
  } else if (const auto unlisted = _unlisted.find(kind); unlisted != _unlisted.end()) {
    // Someone absent from _unlisted leaves the count as it is, because nothing here shows whether
    // the count included them. The lower bound keeps it from going negative when a later report
    // has already brought it to 0.
    if (RemoveFrom(unlisted->second, uuid)) _counts[kind] = std::max(0, Count(kind) - 1);
  }
}

// Shifts the count kept with the list by a change made here, so that a later report including that
// change matches. A list set with 5 friends and given one more expects 6, and a reported 6 does
// not mark it outdated. Without counts there is nothing to shift.
void FriendsState::ExpectReported(FriendListKind kind, int delta) {
  const auto expected = _reportedWithList.find(kind);
  if (expected == _reportedWithList.end() || !expected->second) return;
  FriendCounts moved = *expected->second;
  moved.*FieldOf(kind) += delta;
  expected->second = moved;
}

FriendEntry FriendsState::ToEntry(const FriendEntry& target, const std::optional<std::string>& now) {
  FriendEntry entry = target;
  // A time already on the entry is kept. Otherwise `now` is used, and the device's UTC clock when
  // that is missing too.
  if (entry.since.empty()) entry.since = now.value_or(DateTime::UtcNow().ToString());
  return entry;
}

}  // namespace Brackenhold::Social::Friends
