// What the game and the backend say to each other about pushes: the groups a player can switch off, the kinds of
// push, what a registration or a received push carries, and the phone's channels.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/json.h"

namespace Brackenhold::Pelm::Push::Logic {

/// The kinds of push a player can switch off; stored and sent by their wire names.
enum class PushGroup { Friends = 0, Rewards = 1, Competition = 2, News = 3, Matches = 4 };
LURBIN_ENUM_NAMES(PushGroup, Friends, Rewards, Competition, News, Matches);

enum class PushKind {
  Unknown = 0,
  FriendRequest = 1,
  FriendAccepted = 2,
  LeaderboardPrize = 3,
  ReferralReward = 4,
  Test = 5,
  Reward = 6,
  Nudge = 7,
  TierDrop = 8,
  Broadcast = 9,
  MatchTurn = 10,
  MatchNudge = 11,
  MatchInvite = 12,
};
LURBIN_ENUM_NAMES(PushKind, Unknown, FriendRequest, FriendAccepted, LeaderboardPrize, ReferralReward, Test, Reward,
                  Nudge, TierDrop, Broadcast, MatchTurn, MatchNudge, MatchInvite);

/// What the push client must do.
enum class PushAction { None = 0, Register = 1, Unregister = 2 };
LURBIN_ENUM_NAMES(PushAction, None, Register, Unregister);

/// What to do with the opened reports that wait.
enum class PushOpenedAction { None = 0, Send = 1, Skip = 2 };
LURBIN_ENUM_NAMES(PushOpenedAction, None, Send, Skip);

/// The backend's codes inside an answer's "detail".
enum class PushStatus { Registered = 0, Unregistered = 1, InvalidRequest = 2, Throttled = 3, PushError = 4 };
LURBIN_ENUM_NAMES(PushStatus, Registered, Unregistered, InvalidRequest, Throttled, PushError);

/// One received push.
struct PushMessage {
  /// Sent by the backend's push service.
  bool IsPelm = false;
  /// Unknown whenever the push is not the backend's.
  PushKind Kind = PushKind::Unknown;
  std::optional<std::string> KindName;
  /// "matches:" and a match id, for a match's pushes.
  std::optional<std::string> GroupKey;
  /// The id of what the push is about.
  std::optional<std::string> Ref;
  std::optional<std::string> Title;
  std::optional<std::string> Body;
  std::optional<std::string> Link;
  std::optional<std::string> Source;
  std::optional<PushGroup> Group;
  std::optional<std::string> MessageId;
  /// The player opened the game by tapping it, rather than receiving it while playing.
  bool Opened = false;
  std::map<std::string, std::string> Data;
};

/// The last registration that the backend confirmed. Absent texts are written as null.
struct PushRegistrationRecord {
  std::optional<std::string> token;
  std::optional<std::string> language;
  std::optional<std::string> muted;
  /// The player's uuid.
  std::optional<std::string> user;
  /// The groups in use, as known text.
  std::optional<std::string> groups;
  /// The answer listed the groups it stored.
  bool confirmed = false;
  /// Unix seconds of the attempt.
  std::int64_t at = 0;

  LURBIN_JSON(token, language, muted, user, groups, confirmed, at)
};

struct PushStatusDetail {
  int code = 0;
  std::string message;

  PushStatus Status() const { return static_cast<PushStatus>(code); }
  LURBIN_JSON(code, message)
};

struct PushRegisterResult {
  PushStatusDetail detail;
  bool push_enabled = false;
  std::optional<std::vector<std::string>> groups;

  PushStatus Status() const { return detail.Status(); }
  bool Succeeded() const { return Status() == PushStatus::Registered; }
  LURBIN_JSON(detail, push_enabled, groups)
};

/// An Android notification channel.
struct PushChannel {
  std::string Id;
  std::string Name;
  std::string Description;
  /// Android's notification importance.
  int Importance = 3;
};

}  // namespace Brackenhold::Pelm::Push::Logic
