// Where a link, a push or a screen asks duels to go: one route, which the hub keeps until the menu can follow it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "duels/core/duel_records.h"
#include "engine/core/enum_names.h"

namespace Brackenhold::Duels {

enum class DuelRouteKind { None = 0, Lobby = 1, Match = 2, AcceptInvite = 3, JoinCode = 4 };
LURBIN_ENUM_NAMES(DuelRouteKind, None, Lobby, Match, AcceptInvite, JoinCode);

struct DuelRoute {
  DuelRouteKind Kind = DuelRouteKind::None;
  /// The match to open, or the invited match.
  std::string MatchId;
  std::string InviterPublicId;
  /// The version a push announced.
  std::optional<int> Version;
  /// "link", "push", "foreground", "typed", "round" or "rematch".
  std::string Source;
  std::string Token;
  /// Normalised.
  std::string JoinCode;

  static DuelRoute None() { return {}; }
  static DuelRoute ForJoinCode(std::string code, std::string source);
  bool IsNone() const { return Kind == DuelRouteKind::None; }
  /// Not set by the round or rematch screens, so it may have to wait for the gate.
  bool FromOutside() const;
  /// The source takes no part.
  bool operator==(const DuelRoute& other) const;
  /// For the log.
  std::string ToText() const;
};

struct DuelInviteLink {
  /// The code under the invite path.
  std::string Inviter;
  std::string Token;
  std::string MatchId;
};

namespace DuelLinks {

/// The invite a duel link carries, with its token and match read as the matches client reads them.
std::optional<DuelInviteLink> ParseInviteLink(std::string_view url);
/// A short code starts a join; a player's id, or a link with a token or a match, opens an invite.
DuelRoute RouteFor(std::string_view url);

}  // namespace DuelLinks

namespace DuelPushRoute {

bool IsDuelKind(std::string_view kindName);
DuelRoute FromPush(std::string_view kindName, const std::optional<std::string>& reference,
                   const std::map<std::string, std::string>* data, bool opened);
/// The toast for a duel push that arrives while the game is in front.
std::optional<std::string_view> ForegroundTerm(std::string_view kindName, Core::DuelOrigin origin);

}  // namespace DuelPushRoute

}  // namespace Brackenhold::Duels
