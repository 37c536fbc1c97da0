#include "ads/house/logic/ad_models.h"

#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Ads::House;

using AdModelsTest = EngineTest;

TEST_F(AdModelsTest, TheSelectionBodyNamesTheFormatAndBothListsInOrder) {
  EXPECT_EQ(SelectRequestBody("rewarded", {"g1", "g2"}, {}),
            R"({"format":"rewarded","previous_ad_groups":["g1","g2"],"previous_campaigns":[]})");
}

TEST_F(AdModelsTest, AnEmptyOrNullGroupAnswerMeansNoGroup) {
  for (const char* body : {"", "  ", R"({"ad_group":null,"selection_reason":"random"})"}) {
    const auto response = ReadSelectResponse(body);
    ASSERT_TRUE(response) << body;
    EXPECT_FALSE(response->ad_group) << body;
  }
  EXPECT_EQ(ReadSelectResponse("")->selection_reason, SelectionReason::only_eligible);
  EXPECT_FALSE(ReadSelectResponse("null"));
}

TEST_F(AdModelsTest, AnUnknownReasonMakesTheWholeAnswerUnreadableWhateverTheGroup) {
  EXPECT_THROW(ReadSelectResponse(R"({"ad_group":{"id":"g"},"selection_reason":"newest"})"), JsonError);
  EXPECT_THROW(ReadSelectResponse("<html>"), JsonError);
  const auto response = ReadSelectResponse(R"({"ad_group":{"id":"g","extra":1},"selection_reason":"ROUND_ROBIN"})");
  ASSERT_TRUE(response && response->ad_group);
  EXPECT_EQ(response->ad_group->id, "g");
  EXPECT_EQ(response->selection_reason, SelectionReason::round_robin);
  EXPECT_EQ(ReadSelectResponse(R"({"ad_group":null})")->selection_reason, SelectionReason::performance_optimized);
}

TEST_F(AdModelsTest, AllAdsIsACopyInListOrderAndTheStoredFormCarriesIt) {
  AdGroup group{
      .id = "g", .video_ads = std::vector<Ad>{{.id = "v1"}, {.id = "v2"}}, .native_ads = std::vector<Ad>{{.id = "n"}}};
  auto all = group.AllAds();
  ASSERT_EQ(all.size(), 3U);
  EXPECT_EQ(all[0].id, "v1");
  EXPECT_EQ(all[2].id, "n");
  all.clear();
  EXPECT_EQ(group.AllAds().size(), 3U);

  const std::string stored = ToJsonText(group);
  EXPECT_NE(stored.find(R"("allAds":[{"id":"v1")"), std::string::npos) << stored;
  const auto back = FromJsonText<AdGroup>(stored);
  EXPECT_EQ(back.AllAds().size(), 3U);
  EXPECT_FALSE(back.image_ads);
}

}  // namespace
}  // namespace Brackenhold::Testing
