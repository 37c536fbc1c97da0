// The pure rules of planning the ad cache: which ad to cache, which keys are missing or stale, which files a new group
// retires, and the safe pieces of file names and asset addresses.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Brackenhold::Ads::House::AssetCachePlan {

inline constexpr std::size_t MaxIdLength = 64;
inline constexpr std::size_t MaxExtensionLength = 8;

using CachedScore = std::function<int(const std::string&)>;
using RandomBelow = std::function<int(int)>;

/// The first ad with the strictly best positive score, else a random one, else the first; -1 for none.
int PickCandidate(const std::vector<std::string>& candidateAdIds, const CachedScore& cachedScore,
                  const RandomBelow& random);
/// Keys to download, in order, each once.
std::vector<std::string> Missing(const std::vector<std::optional<std::string>>& requiredKeys,
                                 const std::function<bool(const std::string&)>& isCachedAndValid);
/// Cached keys that the plan no longer needs; all of them without a plan.
std::vector<std::string> Stale(const std::vector<std::optional<std::string>>& cachedKeys,
                               const std::set<std::string>* requiredKeys);
/// Old paths that the new set does not keep, each once.
std::vector<std::string> Retired(const std::vector<std::string>& oldPaths, const std::vector<std::string>& newPaths);

bool IsAsciiLetterOrDigit(char c);
/// Letters, digits, "-" and "_" only; true for the empty text.
bool IsSafe(std::string_view value);
/// The id itself when short and safe, "default" for none, else "h" and 32 hex digits of its digest.
std::string SafeFileId(std::string_view id);
/// "." and 1 to 8 letters or digits, in lower case; else empty.
std::string SafeExtension(std::string_view extension);
std::string SafeExtension(std::string_view extension, std::string_view fallback);

bool IsAbsoluteHttpUrl(std::optional<std::string_view> url);
/// A relative address on the base's scheme and authority; a protocol-relative one takes the base's scheme.
std::string ResolveAssetUrl(std::string_view url, std::string_view baseDomain);

}  // namespace Brackenhold::Ads::House::AssetCachePlan
