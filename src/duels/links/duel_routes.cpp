/*
 * Turns links and pushes into a DuelRoute, a plain value that says where to go; nothing here opens
 * a screen. A link is first reduced to its code, then the matches client's parser reads its token
 * and match, and those decide between joining and accepting an invite. A push becomes a route to
 * its match, or to the lobby when its hint is missing or of an unknown kind. Input that is no
 * duel's gives the None route.
 */
#include "duels/links/duel_routes.h"

#include <fmt/format.h>

#include "backend/matches/logic/join_codes.h"
#include "duels/links/duel_links.h"
#include "engine/core/text.h"

namespace Brackenhold::Duels {

namespace Wire = Pelm::Matches::Logic;

DuelRoute DuelRoute::ForJoinCode(std::string code, std::string source) {
  return {.Kind = DuelRouteKind::JoinCode, .Source = std::move(source), .JoinCode = std::move(code)};
}

// Sources are compared as exact strings, so a source not named here, even an empty one, counts as
// outside.
bool DuelRoute::FromOutside() const { return Kind != DuelRouteKind::None && Source != "round" && Source != "rematch"; }

bool DuelRoute::operator==(const DuelRoute& other) const {
  return Kind == other.Kind && MatchId == other.MatchId && InviterPublicId == other.InviterPublicId &&
         Version == other.Version && Token == other.Token && JoinCode == other.JoinCode;
}

std::string DuelRoute::ToText() const {
  return fmt::format("{0} {1}{2}{3} v{4} ({5})", EnumName(Kind), MatchId, InviterPublicId, JoinCode,
                     Version ? std::to_string(*Version) : "", Source);
}

namespace DuelLinks {

std::optional<DuelInviteLink> ParseInviteLink(std::string_view url) {
  const std::optional<std::string> code = ParseInvite(url);
  if (!code) return std::nullopt;
  // Read on the built-in host whatever host it came on, so that the client's parser sees a link it knows.
  const std::optional<Url> parsed = Url::Parse(std::string(Text::Trim(url)));
  const std::string base = "https://" + DefaultHost() + "/" + std::string(InvitePath) + "/";
  const std::string query = parsed && !parsed->query.empty() ? "?" + parsed->query : "";
  // The client's parser may find no invite although a code was found. Token and match are then
  // left empty and the code still stands as the inviter.
  const std::optional<Wire::MatchInvite> invite = Wire::MatchInviteLinks::ParseInvite(base + *code + query, base);
  return DuelInviteLink{.Inviter = *code,
                        .Token = invite && invite->Token ? *invite->Token : "",
                        .MatchId = invite && invite->MatchId ? *invite->MatchId : ""};
}

DuelRoute RouteFor(std::string_view url) {
  const std::optional<DuelInviteLink> link = ParseInviteLink(url);
  if (!link) return DuelRoute::None();
  // A token or a match makes the link an invite whatever the length of its code. With neither, the
  // normalised length decides: 4 to 7 characters start a join, while 8, the length of a player's
  // id, goes on to the invite below.
  if (link->Token.empty() && link->MatchId.empty()) {
    const std::optional<std::string> joinCode = Wire::JoinCodes::Normalize(link->Inviter);
    if (joinCode && IsJoinCodeLength(joinCode->size())) return DuelRoute::ForJoinCode(*joinCode, "link");
  }
  return {.Kind = DuelRouteKind::AcceptInvite,
          .MatchId = link->MatchId,
          .InviterPublicId = link->Inviter,
          .Source = "link",
          .Token = link->Token};
}

}  // namespace DuelLinks

namespace DuelPushRoute {

bool IsDuelKind(std::string_view kindName) { return kindName.starts_with(Wire::MatchPushHint::KindPrefix); }

DuelRoute FromPush(std::string_view kindName, const std::optional<std::string>& reference,
                   const std::map<std::string, std::string>* data, bool opened) {
  if (!IsDuelKind(kindName)) return DuelRoute::None();
  const std::optional<Wire::MatchPushHint> hint =
      Wire::MatchPushHint::FromData(std::string(kindName), reference, data, opened);
  // An unknown kind opens the lobby without a match id, but the version from the hint is still
  // passed on.
  const bool known = hint && hint->Kind != Wire::MatchPushKind::Unknown;
  return {.Kind = known ? DuelRouteKind::Match : DuelRouteKind::Lobby,
          .MatchId = known ? hint->MatchId : "",
          .Version = hint ? hint->Version : std::nullopt,
          .Source = opened ? "push" : "foreground"};
}

std::optional<std::string_view> ForegroundTerm(std::string_view kindName, Core::DuelOrigin origin) {
  if (kindName == "match_turn") return "Duels/Toast/YourTurn";
  if (kindName == "match_nudge") return "Duels/Toast/Nudged";
  if (kindName == "match_invite") {
    // Every origin other than Random reads as an accepted invite.
    return origin == Core::DuelOrigin::Random ? "Duels/Toast/OpponentFound" : "Duels/Toast/InviteAccepted";
  }
  return std::nullopt;
}

}  // namespace DuelPushRoute

}  // namespace Brackenhold::Duels
