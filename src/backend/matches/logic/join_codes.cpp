/*
 * Parses and builds the texts by which players reach a match: typed codes, code links, invite
 * links and push data. Code links and invite links have the same shape, the root plus one more
 * path segment, so JoinCodes::ParseLink reads that segment through ParseInviter and then uses the
 * token to tell them apart. The parsers answer none for input that doesn't fit, while the two link
 * builders throw. Nothing here keeps state between calls.
 */
#include "backend/matches/logic/join_codes.h"

#include <algorithm>
#include <vector>

#include "backend/matches/logic/matches_results.h"
#include "engine/core/text.h"
#include "engine/core/unicode.h"
#include "engine/net/url.h"

namespace Brackenhold::Pelm::Matches::Logic {
namespace {

/// Unicode's dash punctuation, with the minus sign.
constexpr char16_t kDashes[] = {u'-',      u'\u058A', u'\u05BE', u'\u1400', u'\u1806', u'\u2010', u'\u2011',
                                u'\u2012', u'\u2013', u'\u2014', u'\u2015', u'\u2E17', u'\u2E1A', u'\u2E3A',
                                u'\u2E3B', u'\u2E40', u'\u2E5D', u'\u301C', u'\u3030', u'\u30A0', u'\uFE31',
                                u'\uFE32', u'\uFE58', u'\uFE63', u'\uFF0D', u'\u2212'};

// Maps by distance from the block's zero: U+06F4 lies 4 after U+06F0 and becomes '4'. The two
// ranges are the Persian and the Arabic digits; other units pass unchanged.
char16_t AsciiDigit(char16_t unit) {
  if (unit >= u'\u06F0' && unit <= u'\u06F9') return static_cast<char16_t>(u'0' + (unit - u'\u06F0'));
  if (unit >= u'\u0660' && unit <= u'\u0669') return static_cast<char16_t>(u'0' + (unit - u'\u0660'));
  return unit;
}

// The Format category covers invisible marks such as the zero-width joiner and the direction
// marks, which tend to come along when text is copied from a right-to-left message.
bool IsDropped(char16_t unit) {
  return Unicode::IsWhiteSpace(unit) || std::ranges::find(kDashes, unit) != std::end(kDashes) ||
         Unicode::CategoryOf(unit) == Unicode::Category::Format;
}

std::optional<Url> AbsoluteUrl(std::string_view text) {
  const std::string trimmed = Text::Trim(text);
  if (trimmed.empty()) return std::nullopt;
  return Url::Parse(trimmed);
}

/// The path's segments; a custom-scheme link's host counts as its first.
std::vector<std::string> Segments(const Url& url) {
  // With a custom scheme, host "invite" and path "/ab_1" give {"invite", "ab_1"}. A web link's
  // host is left out here, which is why ParseInviter compares it separately.
  std::vector<std::string> segments;
  if (!url.IsWeb() && !url.host.empty()) segments.push_back(url.host);
  const std::string path = Text::Trim(url.path, "/");
  if (!path.empty()) {
    for (std::string& segment : Text::Split(path, "/")) segments.push_back(std::move(segment));
  }
  return segments;
}

std::vector<std::string> QueryParts(const Url& url) {
  return url.query.empty() ? std::vector<std::string>{} : Text::Split(url.query, "&");
}

std::string WithSlash(std::string_view root) {
  std::string trimmed = Text::Trim(root);
  if (!trimmed.ends_with('/')) trimmed += '/';
  return trimmed;
}

}  // namespace

std::optional<std::string> JoinCodes::Normalize(std::string_view value) {
  if (Text::IsBlank(value)) return std::nullopt;
  std::string code;
  for (char16_t unit : Text::ToUtf16(value)) {
    unit = AsciiDigit(unit);
    if (IsDropped(unit)) continue;
    const char32_t upper = Unicode::ToUpper(unit);
    // The range test has to come before the cast: U+0141 cut down to a char would be 0x41 and pass
    // as 'A'.
    if (upper > 0x7F || Alphabet.find(static_cast<char>(upper)) == std::string_view::npos) return std::nullopt;
    code += static_cast<char>(upper);
  }
  if (std::ssize(code) < MinLength || std::ssize(code) > MaxLength) return std::nullopt;
  return code;
}

std::string JoinCodes::Link(std::string_view root, std::string_view code) {
  if (Text::IsBlank(root)) throw ArgumentError("The link root is not set", "root");
  const std::optional<std::string> normalized = Normalize(code);
  if (!normalized) throw ArgumentError("Not a join code", "code");
  return WithSlash(root) + *normalized;
}

// Looks for the token's name alone, so "t", "t=" and a token that IsToken would refuse all count.
bool JoinCodes::HasToken(std::string_view link) {
  const std::optional<Url> url = AbsoluteUrl(link);
  if (!url) return false;
  return std::ranges::any_of(QueryParts(*url), [](const std::string& part) {
    return part == MatchInviteLinks::TokenQuery || part.starts_with("t=");
  });
}

std::optional<std::string> JoinCodes::ParseLink(std::string_view link, std::string_view root) {
  // The code stands where an invite link has its inviter.
  const std::optional<std::string> segment = MatchInviteLinks::ParseInviter(link, root);
  if (!segment) return std::nullopt;
  const std::optional<MatchInvite> invite = MatchInviteLinks::ParseInvite(link, root);
  // ParseInvite keeps only a well-formed token, so HasToken is needed as well: otherwise an invite
  // link with a damaged token would have its inviter read as a join code.
  if ((invite && invite->Token) || HasToken(link)) return std::nullopt;
  return Normalize(*segment);
}

bool MatchInviteLinks::IsPublicId(std::string_view text) {
  return !text.empty() && std::ssize(text) <= MaxIdLength && std::ranges::all_of(text, [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

bool MatchInviteLinks::IsToken(std::string_view text) {
  return !text.empty() && std::ssize(text) <= MaxTokenLength &&
         std::ranges::all_of(text, [](char c) { return c >= '!' && c <= '~'; });
}

// Puts the token before the match: inviter "ab_1", match "m7" and token "x" end in
// "/ab_1?t=x&match=m7". A blank token or match is left out, and the question mark goes with the
// last of them.
std::string MatchInviteLinks::Build(std::string_view baseUrl, std::string_view publicId, std::string_view matchId,
                                    std::string_view token) {
  if (Text::IsBlank(baseUrl)) throw ArgumentError("The invite link base is not set", "baseUrl");
  const std::string inviter = Text::Trim(publicId);
  if (!IsPublicId(inviter)) throw ArgumentError("Not a public id", "publicId");
  std::string query;
  if (!Text::IsBlank(token)) query = "t=" + EscapeUrlData(Text::Trim(token));
  if (!Text::IsBlank(matchId)) {
    const std::string match = Text::Trim(matchId);
    if (!IsPublicId(match)) throw ArgumentError("Not a match id", "matchId");
    if (!query.empty()) query += '&';
    query += "match=" + EscapeUrlData(match);
  }
  const std::string link = WithSlash(baseUrl) + EscapeUrlData(inviter);
  return query.empty() ? link : link + "?" + query;
}

// Accepts a link only if it is the base plus exactly one segment. For a base path "/i", the path
// "/i/ab_1" gives "ab_1", while "/i" and "/i/ab_1/x" give none. Scheme, host and base segments are
// compared without regard to case; the inviter keeps its case.
std::optional<std::string> MatchInviteLinks::ParseInviter(std::string_view link, std::string_view baseUrl) {
  const std::optional<Url> url = AbsoluteUrl(link);
  const std::optional<Url> base = AbsoluteUrl(baseUrl);
  if (!url || !base) return std::nullopt;
  const std::vector<std::string> segments = Segments(*url);
  const std::vector<std::string> baseSegments = Segments(*base);
  // This also keeps the loop below within bounds, as the link is now known to have more segments
  // than the base.
  if (segments.size() != baseSegments.size() + 1) return std::nullopt;
  for (size_t i = 0; i < baseSegments.size(); ++i) {
    if (!Text::EqualsIgnoreCase(baseSegments[i], segments[i])) return std::nullopt;
  }
  if (!Text::EqualsIgnoreCase(url->scheme, base->scheme)) return std::nullopt;
  if (base->IsWeb() && !Text::EqualsIgnoreCase(url->host, base->host)) return std::nullopt;
  // Decoding comes after the split, so a slash that it brings out stays inside the segment and is
  // refused by IsPublicId.
  std::string inviter = Text::Trim(UnescapeUrlData(segments.back()));
  if (!IsPublicId(inviter)) return std::nullopt;
  return inviter;
}

std::optional<MatchInvite> MatchInviteLinks::ParseInvite(std::string_view link, std::string_view baseUrl) {
  std::optional<std::string> inviter = ParseInviter(link, baseUrl);
  if (!inviter) return std::nullopt;
  MatchInvite invite{.Inviter = std::move(*inviter)};
  // The link can be dereferenced because ParseInviter has already parsed it with success.
  for (const std::string& part : QueryParts(*AbsoluteUrl(link))) {
    const size_t equals = part.find('=');
    if (equals == std::string::npos) continue;
    const std::string_view name = std::string_view(part).substr(0, equals);
    std::string value = Text::Trim(UnescapeUrlData(std::string_view(part).substr(equals + 1)));
    // A bad value is skipped and doesn't spoil the invite. If a name occurs twice, the last valid
    // value wins.
    if (name == MatchQuery && IsPublicId(value)) {
      invite.MatchId = std::move(value);
    } else if (name == TokenQuery && IsToken(value)) {
      invite.Token = std::move(value);
    }
  }
  return invite;
}

MatchPushKind MatchPushHint::ParseKind(const std::optional<std::string>& kind) {
  const std::string word = Text::ToLower(Text::Trim(kind.value_or("")));
  if (word == "match_turn") return MatchPushKind::Turn;
  if (word == "match_nudge") return MatchPushKind::Nudge;
  if (word == "match_invite") return MatchPushKind::Invite;
  return MatchPushKind::Unknown;
}

// The arguments take precedence over the data's members, and a given but empty kind does not fall
// back to "kind". The match id has one more source: when the reference is blank, "group_key" is
// tried, where "matches:m42" gives "m42".
std::optional<MatchPushHint> MatchPushHint::FromData(const std::optional<std::string>& kind,
                                                     const std::optional<std::string>& reference,
                                                     const std::map<std::string, std::string>* data, bool opened) {
  const auto member = [data](const std::string& name) -> std::optional<std::string> {
    if (!data) return std::nullopt;
    const auto found = data->find(name);
    return found == data->end() ? std::nullopt : std::optional(found->second);
  };
  const std::optional<std::string> kindText = kind ? kind : member("kind");
  // Only the prefix is required, so an unfamiliar "match_" kind still yields a hint, with Kind
  // Unknown and its own text in KindName.
  if (!kindText || !Text::ToLower(Text::Trim(*kindText)).starts_with(KindPrefix)) return std::nullopt;
  std::string matchId = Text::Trim(reference ? *reference : member("ref").value_or(""));
  if (matchId.empty()) {
    const std::string groupKey = Text::Trim(member("group_key").value_or(""));
    // 8 is the length of "matches:".
    if (groupKey.starts_with("matches:")) matchId = Text::Trim(groupKey.substr(8));
  }
  if (matchId.empty()) return std::nullopt;
  const std::optional<std::string> source = member("source");
  return MatchPushHint{.Kind = ParseKind(kindText),
                       .KindName = Text::Trim(*kindText),
                       .MatchId = std::move(matchId),
                       .Version = Text::ParseInt(member("version").value_or("")),
                       .Opened = opened,
                       .Ruleset = source ? std::optional(Text::Trim(*source)) : std::nullopt};
}

}  // namespace Brackenhold::Pelm::Matches::Logic
