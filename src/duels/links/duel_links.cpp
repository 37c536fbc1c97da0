/*
 * Writes invite links from a player's id and reads codes back out of links. Writing builds up from
 * the host to the root to the full URL, escaping each part. Reading parses the URL, checks its
 * scheme and host, and takes the code from the path or the query. Both directions get the share
 * host from the same function, so a link written on the configured host is recognised when it
 * comes back.
 */
#include "duels/links/duel_links.h"

#include <algorithm>

#include "backend/data/config/share_urls_config.h"
#include "engine/core/per_run.h"
#include "engine/core/text.h"
#include "engine/storage/settings.h"

namespace Brackenhold::Duels::DuelLinks {
namespace {

PerRun<std::optional<std::string>> hostOverride;

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Spelled out as ranges so that neither the locale nor a negative char takes part, as they would
// with std::isalnum.
bool IsAsciiAlphanumeric(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::optional<std::string> AsCode(std::string_view escaped) {
  // Unescaping comes before the checks, so the limits count decoded characters: "%41bc" is five
  // characters long but decodes to "Abc", three letters, and is refused.
  std::string code = Text::Trim(UnescapeUrlData(escaped));
  if (code.size() < MinCodeLength || code.size() > MaxCodeLength || !std::ranges::all_of(code, IsAsciiAlphanumeric)) {
    return std::nullopt;
  }
  std::ranges::transform(code, code.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return code;
}

bool IsShareHost(std::string_view host) {
  std::string bare = Lower(host);
  if (bare.starts_with("www.")) bare.erase(0, 4);
  return bare == DefaultHost() || bare == ShareHost();
}

}  // namespace

bool IsJoinCodeLength(std::size_t length) { return length >= MinCodeLength && length <= MaxJoinCodeLength; }

std::optional<std::string> NormalizeHost(std::string_view value) {
  if (Text::IsBlank(value)) return std::nullopt;
  std::string host = Lower(Text::Trim(value));
  if (host.starts_with("https://")) host.erase(0, 8);
  while (host.ends_with('/')) host.pop_back();
  constexpr std::size_t kShortest = 3;
  constexpr std::size_t kLongest = 253;
  const bool allowed = std::ranges::all_of(host, [](char c) { return IsAsciiAlphanumeric(c) || c == '-' || c == '.'; });
  // The length is tested first, so front() and back() are not reached with an empty string.
  if (host.size() < kShortest || host.size() > kLongest || !allowed || host.find('.') == std::string::npos ||
      host.front() == '.' || host.back() == '.') {
    return std::nullopt;
  }
  return host;
}

std::string DefaultHost() {
  return NormalizeHost(Settings::Section("links")["shareHost"].AsString().value_or("")).value_or("lurbin.example");
}

std::optional<std::string>& ShareHostOverride() { return *hostOverride; }

std::string ShareHost() {
  const std::string configured =
      hostOverride->value_or(Pelm::Config::ShareUrlsConfigPrefs::CurrentInstance().duelLinkHost);
  // A configured host that does not normalise counts as missing, so a bad value falls back instead
  // of ending up in links.
  return NormalizeHost(configured).value_or(DefaultHost());
}

std::string ShareRoot() { return "https://" + ShareHost() + "/" + std::string(InvitePath) + "/"; }

std::optional<std::string> InviteUrl(std::string_view publicId, std::string_view token, std::string_view matchId) {
  if (Text::IsBlank(publicId)) return std::nullopt;
  std::string url = ShareRoot() + EscapeUrlData(Text::Trim(publicId));
  std::vector<std::string> parts;
  if (!Text::IsBlank(token)) parts.push_back(std::string(TokenKey) + "=" + EscapeUrlData(Text::Trim(token)));
  if (!Text::IsBlank(matchId)) parts.push_back(std::string(MatchKey) + "=" + EscapeUrlData(Text::Trim(matchId)));
  // A blank token or match leaves no trace in the query: id "ab12cd34" with only match "m7" ends
  // in "/d/ab12cd34?match=m7".
  if (!parts.empty()) url += "?" + Text::Join(parts, "&");
  return url;
}

std::optional<std::string> ParseInvite(std::string_view url) {
  if (Text::IsBlank(url)) return std::nullopt;
  const std::optional<Url> parsed = Url::Parse(Text::Trim(url));
  return parsed ? CodeUnder(*parsed, InvitePath) : std::nullopt;
}

std::optional<std::string> CodeUnder(const Url& url, std::string_view path) {
  const std::string wanted = Lower(path);
  std::vector<std::string> segments = Text::Split(Text::Trim(url.path, "/"), "/");
  // Empties the list for a path that is empty or all slashes, so the size checks below do not
  // depend on what splitting an empty string gives.
  if (url.path.find_first_not_of('/') == std::string::npos) segments.clear();
  if (url.scheme == AppScheme) {
    return url.host == wanted && segments.size() == 1 ? AsCode(segments[0]) : std::nullopt;
  }
  if (!url.IsWeb() || !IsShareHost(url.host)) return std::nullopt;
  if (segments.size() == 2 && Lower(segments[0]) == wanted) return AsCode(segments[1]);
  if (segments.size() == 1 && Lower(segments[0]) == wanted) {
    const std::optional<std::string> value = QueryValue(url, wanted == FriendPath ? "id" : "code");
    return value ? AsCode(*value) : std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::string> QueryValue(const Url& url, std::string_view key) {
  for (const std::string& part : Text::Split(url.query, "&")) {
    const std::size_t equals = part.find('=');
    if (equals == std::string::npos) continue;
    // An empty value does not end the search: "code=&code=abcd" gives "abcd". Keys are compared
    // exactly, case included.
    if (std::string_view(part).substr(0, equals) == key && equals + 1 < part.size()) return part.substr(equals + 1);
  }
  return std::nullopt;
}

}  // namespace Brackenhold::Duels::DuelLinks
