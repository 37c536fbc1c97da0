// The share links of duels and friends, on one web host, and the app's own links: their host, how they are written
// and the code each carries.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/net/url.h"

namespace Brackenhold::Duels::DuelLinks {

inline constexpr std::string_view AppScheme = "com.brackenhold.lurbin";
inline constexpr std::string_view InvitePath = "d";
inline constexpr std::string_view FriendPath = "f";
inline constexpr std::string_view TokenKey = "t";
inline constexpr std::string_view MatchKey = "match";
inline constexpr std::size_t MinCodeLength = 4;
inline constexpr std::size_t MaxCodeLength = 32;
inline constexpr std::size_t PlayerIdLength = 8;
inline constexpr std::size_t MaxJoinCodeLength = 7;

bool IsJoinCodeLength(std::size_t length);
/// Trimmed, lower-cased, without a leading "https://" or trailing '/': 3 to 253 letters, digits, '-' and '.', with
/// a '.' that neither starts nor ends it. None otherwise.
std::optional<std::string> NormalizeHost(std::string_view value);
/// The built-in host, a setting of the build.
std::string DefaultHost();
/// Set by tests in place of the configured host.
std::optional<std::string>& ShareHostOverride();
/// The configured host, else the built-in one; never empty.
std::string ShareHost();
/// "https://" + host + "/d/".
std::string ShareRoot();
/// The invite link of a player, or none for a blank public id.
std::optional<std::string> InviteUrl(std::string_view publicId, std::string_view token, std::string_view matchId);
/// The code of an invite link, or none.
std::optional<std::string> ParseInvite(std::string_view url);
/// The code that a link carries under a path: the app's own link with the path as its host, or a web link on the
/// share host whose path is [path, code], or [path] with the code in the query ("id" for friends, "code" else).
/// Answered upper-cased: 4 to 32 ASCII letters and digits.
std::optional<std::string> CodeUnder(const Url& url, std::string_view path);
/// The first non-empty value of the key in the query, still escaped.
std::optional<std::string> QueryValue(const Url& url, std::string_view key);

}  // namespace Brackenhold::Duels::DuelLinks
