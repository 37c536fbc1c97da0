// A request to share, which any screen raises, and where it came from.
//
//   shareRequestGameEvent->Raise({.messageTerm = "Share/Journey/Message", .placement = SharingPlacement::Journey});
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/enum_names.h"
#include "foundation/events/game_event.h"
#include "platform/share_sheet.h"

namespace Brackenhold::inline Foundation {

/// The names go to analytics.
enum class SharingPlacement {
  LeaderboardInviteFriends,
  ProfileInviteFriends,
  Rewarded,
  Leaderboard,
  Profile,
  Journey,
  Marathon,
  DailyChallenge,
  DailyChallengeCalendar,
  JourneyRewardedShare,
  LevelUp,
  JourneyAskFriend,
  MarathonAskFriend,
  DailyChallengeAskFriend,
  RankUp,
  DuelInvite,
  DuelRound,
};
LURBIN_ENUM_NAMES(SharingPlacement, LeaderboardInviteFriends, ProfileInviteFriends, Rewarded, Leaderboard, Profile,
                  Journey, Marathon, DailyChallenge, DailyChallengeCalendar, JourneyRewardedShare, LevelUp,
                  JourneyAskFriend, MarathonAskFriend, DailyChallengeAskFriend, RankUp, DuelInvite, DuelRound);

enum class SharingPhase { Started, Completed, FacedError };
LURBIN_ENUM_NAMES(SharingPhase, Started, Completed, FacedError);

/// Called with the share sheet's answer, or with `Unknown` and no app when the share failed before the sheet opened.
using ShareCompleteCallback = std::function<void(Platform::ShareResult result, const std::string& targetApp)>;

struct ShareRequestData {
  std::string messageTerm;
  std::string subjectTerm = "ShareSubject";
  SharingPlacement placement = SharingPlacement::Journey;
  /// Appends the store links as the link argument.
  bool shareOnly = false;
  bool attacheScreenshot = false;
  std::string DcDay;
  std::string DcMonth;
  /// Carried for the daily challenge's own use.
  std::string DcPlus;
  std::vector<std::string> messageArguments;
  /// Runs just before the screen is captured and the sheet opens.
  Callback actionBeforeShare;
  ShareCompleteCallback onShareComplete;
};

/// Shares a screenshot of the board with a message that asks a friend for help.
struct AskFriendRequestData {
  std::string messageTerm;
  SharingPlacement placement = SharingPlacement::JourneyAskFriend;
  std::string subjectTerm = "ShareSubject";
  bool shareOnly = false;
  bool attacheScreenshot = false;
  Callback actionBeforeShare;
  ShareCompleteCallback onShareComplete;
};

using ShareRequestGameEvent = GameEventGeneric<ShareRequestData>;
using AskFriendRequestGameEvent = GameEventGeneric<AskFriendRequestData>;

inline PerRun<ShareRequestGameEvent> shareRequestGameEvent;
inline PerRun<AskFriendRequestGameEvent> askFriendRequestGameEvent;
/// A shared game result, with the placement's name.
inline PerRun<GameEventString> onGameResultShared;

}  // namespace Brackenhold::inline Foundation
