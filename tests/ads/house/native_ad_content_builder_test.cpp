/*
 * Checks how a native ad's content is put together from a list of assets: the icon gives the texts
 * and the ad, the image is looked up for that ad, and a missing required piece gives an error of
 * its own. `Icon` and `Image` make valid assets, which the tests then spoil one property at a
 * time.
 */
#include "ads/house/logic/native_ad_content_builder.h"

#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Ads::House;

using NativeAdContentBuilderTest = EngineTest;

NativeAdAssetInfo Icon(const char* id, int side, std::int64_t bytes = 1000) {
  return {.Id = id,
          .Kind = NativeAdAssetKind::Icon,
          .Width = side,
          .Height = side,
          .SizeBytes = bytes,
          .ClickUrl = "https://lurbin.example/icon",
          .AdId = "A",
          .TitleText = "Lurbin",
          .DescriptionText = "",
          .CallToActionText = "Play"};
}

// Images carry no texts, so any title in a built model comes from the icon.
NativeAdAssetInfo Image(const char* id, const char* adId, int width = 1200, int height = 628) {
  return {.Id = id,
          .Kind = NativeAdAssetKind::MainImage,
          .Width = width,
          .Height = height,
          .SizeBytes = 5000,
          .ClickUrl = "https://lurbin.example/image",
          .AdId = adId};
}

TEST_F(NativeAdContentBuilderTest, TheSizeRulesOfIconsAndImages) {
  using namespace NativeAdAssetSpec;
  // An icon may be up to 2000 pixels a side and must be square. A side of zero passes, as 0 by 50
  // shows, but the limit on bytes holds even then.
  EXPECT_TRUE(IsValidIcon(2000, 2000, IconMaxSizeBytes));
  EXPECT_FALSE(IsValidIcon(2001, 2001, 10));
  EXPECT_FALSE(IsValidIcon(100, 90, 10));
  EXPECT_FALSE(IsValidIcon(0, 0, IconMaxSizeBytes + 1));
  EXPECT_TRUE(IsValidIcon(0, 50, 10));
  EXPECT_TRUE(IsValidImage(1200, 628, ImageMaxSizeBytes));
  // One pixel less in height than the accepted 1200 by 628 is refused.
  EXPECT_FALSE(IsValidImage(1200, 627, 10));
  EXPECT_FALSE(IsValidImage(0, 0, ImageMaxSizeBytes + 1));
  EXPECT_TRUE(IsValidImage(1200, 628, 0));
}

TEST_F(NativeAdContentBuilderTest, TheFirstValidIconCarriesTheTextsAndFindsTheImageOfItsAd) {
  NativeAdContentError error{};
  // The 2001 pixel icon is passed over for the 512 one, whose ad is A. Of the images, "other"
  // belongs to B and "bad" is too small, so "main" is taken.
  const auto model = NativeAdContentBuilder::Build(
      {Image("other", "B"), Icon("big", 2001), Icon("icon", 512), Image("bad", "A", 100, 100), Image("main", "A")},
      error);
  ASSERT_TRUE(model);
  EXPECT_EQ(error, NativeAdContentError::None);
  EXPECT_EQ(model->IconAssetId, "icon");
  EXPECT_EQ(model->MainImageAssetId, "main");
  EXPECT_EQ(model->Title, "Lurbin");
  EXPECT_EQ(model->ClickUrl, "https://lurbin.example/icon");

  auto refused = Icon("icon", 512);
  // The icon's link comes first, but only a web address is accepted. The image's link steps in
  // here, and the image matches although it names no ad.
  refused.ClickUrl = "javascript:alert(1)";
  EXPECT_EQ(NativeAdContentBuilder::Build({refused, Image("main", "")}, error)->ClickUrl,
            "https://lurbin.example/image");
  // Without an image the content is still built, only with no link.
  EXPECT_FALSE(NativeAdContentBuilder::Build({refused}, error)->ClickUrl);
  EXPECT_FALSE(NativeAdContentBuilder::Build({refused}, error)->HasMainImage());
}

TEST_F(NativeAdContentBuilderTest, EachMissingPieceHasItsOwnError) {
  NativeAdContentError error{};
  auto untitled = Icon("icon", 512);
  // An empty title and an absent call to action both count as missing.
  untitled.TitleText = "";
  auto noAction = Icon("icon", 512);
  noAction.CallToActionText.reset();
  const std::pair<std::vector<NativeAdAssetInfo>, NativeAdContentError> cases[] = {
      {{}, NativeAdContentError::NoAssets},
      {{Image("main", "A")}, NativeAdContentError::MissingIcon},
      {{Icon("big", 2001)}, NativeAdContentError::OffSpecIcon},
      {{untitled}, NativeAdContentError::MissingTitle},
      {{noAction}, NativeAdContentError::MissingCallToAction},
  };
  for (const auto& [assets, expected] : cases) {
    EXPECT_FALSE(NativeAdContentBuilder::Build(assets, error));
    EXPECT_EQ(error, expected);
  }
}

}  // namespace
}  // namespace Brackenhold::Testing
