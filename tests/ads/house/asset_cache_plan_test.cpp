/*
 * Pins the pure rules behind the asset cache: which ad is picked, which keys are missing, stale or
 * retired, how ids and extensions become file names, and how addresses resolve. Callbacks are
 * passed in as plain functions, so no files or requests are involved.
 */
#include "ads/house/logic/asset_cache_plan.h"

#include <map>

#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Ads::House;

using AssetCachePlanTest = EngineTest;

TEST_F(AssetCachePlanTest, TheAdWithTheBestCachedScoreIsPickedElseARandomOne) {
  const std::vector<std::string> ids{"a", "b", "c"};
  auto scores = [](std::map<std::string, int> table) {
    return [table](const std::string& id) { return table.contains(id) ? table.at(id) : 0; };
  };
  // A tie goes to the earlier ad: b and c both score 3, so index 1 wins.
  EXPECT_EQ(AssetCachePlan::PickCandidate(ids, scores({{"b", 3}, {"c", 3}}), nullptr), 1);
  EXPECT_EQ(AssetCachePlan::PickCandidate(ids, scores({{"a", 3}, {"c", 1001}}), nullptr), 2);
  // No ad has a score, so the random function decides; its 5 lies outside the three ads and gives
  // 0.
  EXPECT_EQ(AssetCachePlan::PickCandidate(ids, scores({}), [](int) { return 5; }), 0);
  EXPECT_EQ(AssetCachePlan::PickCandidate(ids, nullptr, [](int) { return 2; }), 2);
  // With no ads the answer is -1, and neither function is needed.
  EXPECT_EQ(AssetCachePlan::PickCandidate({}, nullptr, nullptr), -1);
}

TEST_F(AssetCachePlanTest, MissingStaleAndRetiredKeepTheirOrder) {
  // The empty entry is skipped, k2 is cached already and the second k1 is a repeat, which leaves
  // k1 and k3.
  const std::vector<std::optional<std::string>> required{"k1", std::nullopt, "k2", "k1", "k3"};
  EXPECT_EQ(AssetCachePlan::Missing(required, [](const std::string& key) { return key == "k2"; }),
            (std::vector<std::string>{"k1", "k3"}));
  const std::set<std::string> plan{"k1"};
  // Stale keys keep their repeats, and a null plan makes the key stale. Retired paths lose
  // repeats, empty ones and those still in use.
  EXPECT_EQ(AssetCachePlan::Stale({"k2", "k1", "k2"}, &plan), (std::vector<std::string>{"k2", "k2"}));
  EXPECT_EQ(AssetCachePlan::Stale({"k1"}, nullptr), std::vector<std::string>{"k1"});
  EXPECT_EQ(AssetCachePlan::Retired({"/a", "", "/b", "/a", "/c"}, {"/b", ""}), (std::vector<std::string>{"/a", "/c"}));
}

TEST_F(AssetCachePlanTest, FileIdsAndExtensionsAreSafeOrReplaced) {
  const std::string longest(64, 'a');
  EXPECT_EQ(AssetCachePlan::SafeFileId(longest), longest);
  EXPECT_EQ(AssetCachePlan::SafeFileId("ad-1_x"), "ad-1_x");
  EXPECT_EQ(AssetCachePlan::SafeFileId(""), "default");
  // One character too many, a path separator, a space or a dot each make the id unsafe; it is
  // replaced by an h and 32 further characters.
  for (const std::string& id : {longest + "a", std::string("../x"), std::string("a b"), std::string("a.b")}) {
    const std::string safe = AssetCachePlan::SafeFileId(id);
    EXPECT_EQ(safe.size(), 33U) << id;
    EXPECT_TRUE(safe.starts_with('h') && AssetCachePlan::IsSafe(safe)) << id;
  }
  EXPECT_EQ(AssetCachePlan::SafeExtension(".JPG"), ".jpg");
  // No leading dot, nothing after the dot, nine letters, and a hyphen: each is refused, giving the
  // fallback, which is empty by default.
  for (const char* bad : {"jpg", ".", ".abcdefghi", ".we-bp"}) EXPECT_EQ(AssetCachePlan::SafeExtension(bad), "") << bad;
  EXPECT_EQ(AssetCachePlan::SafeExtension(".we-bp", ".img"), ".img");
}

TEST_F(AssetCachePlanTest, RelativeAddressesResolveAgainstTheBase) {
  // Exactly one slash joins the two, whichever side brings it.
  EXPECT_EQ(AssetCachePlan::ResolveAssetUrl("/media/a.png", "http://127.0.0.1:8000/"),
            "http://127.0.0.1:8000/media/a.png");
  EXPECT_EQ(AssetCachePlan::ResolveAssetUrl("media/a.png", "https://lurbin.example"),
            "https://lurbin.example/media/a.png");
  // An address without a scheme takes the base's, or https when there is no base.
  EXPECT_EQ(AssetCachePlan::ResolveAssetUrl("//cdn.example/a.png", "http://host"), "http://cdn.example/a.png");
  EXPECT_EQ(AssetCachePlan::ResolveAssetUrl("//cdn.example/a.png", ""), "https://cdn.example/a.png");
  EXPECT_EQ(AssetCachePlan::ResolveAssetUrl("HTTPS://x/a", "http://host"), "HTTPS://x/a");
  EXPECT_FALSE(AssetCachePlan::IsAbsoluteHttpUrl("file:///etc/passwd"));
}

}  // namespace
}  // namespace Brackenhold::Testing
