// Three small rule sets beside the wire protocol: join codes that a player types or shares, invite links with the
// inviter's public id, a token and a match, and the pushes by which the service says that a match changed.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Brackenhold::Pelm::Matches::Logic {

namespace JoinCodes {

/// The capital letters without I, L and O, and the digits 2 to 9: nothing a player could misread.
inline constexpr std::string_view Alphabet = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
inline constexpr int MinLength = 4;
inline constexpr int MaxLength = 10;

/// The canonical code of what a player typed: Persian and Arabic digits become ASCII, blanks, dashes and invisible
/// marks go, letters become capitals. None when that is not a code.
std::optional<std::string> Normalize(std::string_view value);
/// Throws ArgumentError for a blank root or a text that is not a code.
std::string Link(std::string_view root, std::string_view code);
/// The code of a code link, or none; an invite link (with a token) is not a code link.
std::optional<std::string> ParseLink(std::string_view link, std::string_view root);
bool HasToken(std::string_view link);

}  // namespace JoinCodes

struct MatchInvite {
  std::string Inviter;
  std::optional<std::string> MatchId;
  std::optional<std::string> Token;
};

namespace MatchInviteLinks {

inline constexpr int MaxIdLength = 64;
inline constexpr int MaxTokenLength = 512;
inline constexpr std::string_view MatchQuery = "match";
inline constexpr std::string_view TokenQuery = "t";

/// 1 to 64 of A-Z, a-z, 0-9, "_" and "-".
bool IsPublicId(std::string_view text);
/// 1 to 512 printable ASCII characters, no blank.
bool IsToken(std::string_view text);

/// Throws ArgumentError for a blank base, a bad public id or a bad match id.
std::string Build(std::string_view baseUrl, std::string_view publicId, std::string_view matchId = {},
                  std::string_view token = {});
std::optional<std::string> ParseInviter(std::string_view link, std::string_view baseUrl);
std::optional<MatchInvite> ParseInvite(std::string_view link, std::string_view baseUrl);

}  // namespace MatchInviteLinks

enum class MatchPushKind { Unknown = 0, Turn = 1, Nudge = 2, Invite = 3 };

/// What a push of the matches service says.
struct MatchPushHint {
  static constexpr std::string_view KindPrefix = "match_";

  MatchPushKind Kind = MatchPushKind::Unknown;
  std::string KindName;
  std::string MatchId;
  std::optional<int> Version;
  /// The player opened the push, rather than it arriving while the game was in front.
  bool Opened = false;
  std::optional<std::string> Ruleset;

  /// None for a push that is not the matches service's or names no match.
  static std::optional<MatchPushHint> FromData(const std::optional<std::string>& kind,
                                               const std::optional<std::string>& reference,
                                               const std::map<std::string, std::string>* data, bool opened);
  static MatchPushKind ParseKind(const std::optional<std::string>& kind);
};

}  // namespace Brackenhold::Pelm::Matches::Logic
