// The signed-in player's friends as the game holds them: the four lists of the backend, the counts it reported with
// them, and the player's relation to anyone. The friends service owns one per account and edits it at once from the
// answers of actions, so screens show an action's result before the next fetch.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backend/socialization/logic/friends_protocol.h"
#include "engine/core/enum_names.h"

namespace Brackenhold::Social::Friends {

using Pelm::Socialization::Logic::FriendCounts;
using Pelm::Socialization::Logic::FriendEntry;
using Pelm::Socialization::Logic::FriendList;
using Pelm::Socialization::Logic::FriendListKind;
using Pelm::Socialization::Logic::FriendProfile;
using Pelm::Socialization::Logic::FriendStatus;

/// What the player asks for; the names also name analytics events.
enum class FriendAction { Send = 0, Accept = 1, Decline = 2, Cancel = 3, Remove = 4, Block = 5, Unblock = 6 };
LURBIN_ENUM_NAMES(FriendAction, Send, Accept, Decline, Cancel, Remove, Block, Unblock);

/// Incoming: the other asked me; Outgoing: I asked them; Blocked: I blocked them.
enum class FriendRelation { None = 0, Self = 1, Friend = 2, Incoming = 3, Outgoing = 4, Blocked = 5 };

/// What every friend action answers: the server's status (none when no answer came), whether it succeeded, and the
/// term to show the player (none shows nothing).
struct FriendActionOutcome {
  std::optional<FriendStatus> Status;
  bool Succeeded = false;
  std::optional<std::string> MessageTerm;

  bool operator==(const FriendActionOutcome&) const = default;
};

class FriendsState {
 public:
  static constexpr std::array Kinds = {FriendListKind::Friends, FriendListKind::Incoming, FriendListKind::Outgoing,
                                       FriendListKind::Blocked};

  bool HasList(FriendListKind kind) const { return _lists.contains(kind); }
  /// Empty for a kind not loaded, whatever was added to it meanwhile.
  const std::vector<FriendEntry>& Get(FriendListKind kind) const;
  int Count(FriendListKind kind) const;
  void SetList(FriendListKind kind, const FriendList& list);
  /// Whether the kind's list should be fetched again: the counts of a newer answer of any kind differ from what its
  /// own answer and the player's edits since make expected.
  bool IsOutdated(FriendListKind kind) const;
  static int ReportedCount(const FriendCounts& counts, FriendListKind kind);
  FriendRelation RelationOf(const std::string& uuid, const std::optional<std::string>& selfUuid) const;

  /// The edit that an action's answer makes. A target whose `since` is set is inserted as it is; one without gets
  /// `now`, or the current time.
  void Apply(FriendAction action, FriendStatus status, const FriendEntry& target,
             const std::optional<std::string>& now = std::nullopt);
  bool Contains(FriendListKind kind, const std::string& uuid) const;
  void MoveTo(FriendListKind kind, const FriendEntry& target, const std::optional<std::string>& now);
  void Remove(FriendListKind kind, const std::string& uuid);
  void ExpectReported(FriendListKind kind, int delta);
  static FriendEntry ToEntry(const FriendEntry& target, const std::optional<std::string>& now);

  bool HasCounts() const { return _hasCounts; }
  /// The last friends list said that the server shows who is online.
  bool ShowsOnline() const { return _showsOnline; }

 private:
  /// A kind is loaded or has entries added before it was, never both.
  std::map<FriendListKind, std::vector<FriendEntry>> _lists;
  std::map<FriendListKind, int> _counts;
  std::map<FriendListKind, std::vector<FriendEntry>> _unlisted;
  std::optional<FriendCounts> _reported;
  /// What the server should report now for each loaded kind: its answer's counts, moved by the edits since.
  std::map<FriendListKind, std::optional<FriendCounts>> _reportedWithList;
  bool _hasCounts = false;
  bool _showsOnline = false;
};

}  // namespace Brackenhold::Social::Friends
