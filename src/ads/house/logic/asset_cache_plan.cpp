/*
 * Plans the asset cache without touching disk or network: which ad to pick, which keys are missing
 * or no longer needed, and which file names and addresses to use. What is cached and what is
 * random come in as callbacks, and the resulting lists keep the order of their input.
 */
#include "ads/house/logic/asset_cache_plan.h"

#include <algorithm>

#include "engine/core/crypto.h"
#include "engine/core/text.h"

namespace Brackenhold::Ads::House::AssetCachePlan {

// Gives an index, or -1 for an empty list. Only a strictly higher score replaces the best, so ties
// go to the earlier candidate: scores 0, 3, 3 pick index 1. Scores of 0 or less never win, and if
// none is higher the choice is random.
int PickCandidate(const std::vector<std::string>& candidateAdIds, const CachedScore& cachedScore,
                  const RandomBelow& random) {
  const int count = static_cast<int>(candidateAdIds.size());
  if (count == 0) return -1;
  if (cachedScore) {
    int best = -1;
    int bestScore = 0;
    for (int i = 0; i < count; ++i) {
      if (candidateAdIds[i].empty()) continue;
      if (const int score = cachedScore(candidateAdIds[i]); score > bestScore) {
        best = i;
        bestScore = score;
      }
    }
    if (best >= 0) return best;
  }
  if (!random) return 0;
  const int r = random(count);
  // A callback result outside the list falls back to the first candidate.
  return r < 0 || r >= count ? 0 : r;
}

std::vector<std::string> Missing(const std::vector<std::optional<std::string>>& requiredKeys,
                                 const std::function<bool(const std::string&)>& isCachedAndValid) {
  std::vector<std::string> missing;
  for (const auto& key : requiredKeys) {
    // Without a check function, every key that is present counts as missing.
    if (!key || (isCachedAndValid && isCachedAndValid(*key))) continue;
    if (std::ranges::find(missing, *key) == missing.end()) missing.push_back(*key);
  }
  return missing;
}

std::vector<std::string> Stale(const std::vector<std::optional<std::string>>& cachedKeys,
                               const std::set<std::string>* requiredKeys) {
  std::vector<std::string> stale;
  for (const auto& key : cachedKeys) {
    // A null set means that nothing is required, so every key present is stale. Repeated keys are
    // kept here, unlike in Missing.
    if (key && !(requiredKeys && requiredKeys->contains(*key))) stale.push_back(*key);
  }
  return stale;
}

std::vector<std::string> Retired(const std::vector<std::string>& oldPaths, const std::vector<std::string>& newPaths) {
  const std::set<std::string> kept(newPaths.begin(), newPaths.end());
  std::vector<std::string> retired;
  for (const std::string& path : oldPaths) {
    // Old paths a, b, b and new path a retire b once.
    if (path.empty() || kept.contains(path) || std::ranges::find(retired, path) != retired.end()) continue;
    retired.push_back(path);
  }
  return retired;
}

// Plain ranges do not depend on the locale, and negative char values simply fail them.
bool IsAsciiLetterOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

bool IsSafe(std::string_view value) {
  return std::ranges::all_of(value, [](char c) { return IsAsciiLetterOrDigit(c) || c == '-' || c == '_'; });
}

std::string SafeFileId(std::string_view id) {
  if (id.empty()) return "default";
  if (id.size() <= MaxIdLength && IsSafe(id)) return std::string(id);
  // The whole id is hashed, so long ids with the same beginning still get different names, and the
  // same id gets the same name each time.
  return "h" + Sha256Hex(id).substr(0, 32);
}

// The leading dot is required and no other is allowed, so "jpg" and ".tar.gz" both give empty
// text.
std::string SafeExtension(std::string_view extension) {
  if (!extension.starts_with('.')) return "";
  const std::string_view rest = extension.substr(1);
  if (rest.empty() || rest.size() > MaxExtensionLength || !std::ranges::all_of(rest, IsAsciiLetterOrDigit)) return "";
  return "." + Text::ToLower(rest);
}

std::string SafeExtension(std::string_view extension, std::string_view fallback) {
  std::string safe = SafeExtension(extension);
  // The fallback passes the same rules, so the result can still be empty.
  return safe.empty() ? SafeExtension(fallback) : safe;
}

bool IsAbsoluteHttpUrl(std::optional<std::string_view> url) {
  if (!url) return false;
  auto startsWith = [&](std::string_view prefix) {
    return url->size() >= prefix.size() && Text::EqualsIgnoreCase(url->substr(0, prefix.size()), prefix);
  };
  return startsWith("http://") || startsWith("https://");
}

std::string ResolveAssetUrl(std::string_view url, std::string_view baseDomain) {
  if (url.empty() || IsAbsoluteHttpUrl(url)) return std::string(url);
  const std::string base = Text::TrimEnd(baseDomain, "/");
  // Slashes are trimmed on both sides of the join, so exactly one separates base and path.
  if (!url.starts_with("//")) return base + "/" + Text::TrimStart(url, "/");
  // An address starting with two slashes names its own host and takes only the scheme from the
  // base, or https if the base has none.
  const size_t schemeEnd = base.find("://");
  const std::string scheme = schemeEnd != std::string::npos && schemeEnd > 0 ? base.substr(0, schemeEnd) : "https";
  return scheme + ":" + std::string(url);
}

}  // namespace Brackenhold::Ads::House::AssetCachePlan
