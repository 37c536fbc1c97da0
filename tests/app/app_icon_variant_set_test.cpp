/*
 * Checks how icon keys are validated, cleaned and turned into alternate icon names, and that
 * variants lacking a usable key or a picture are filtered out.
 */
#include "app/icons/app_icon_variant_set.h"

#include <gtest/gtest.h>

namespace Brackenhold::Testing {
namespace {

using App::AppIconVariant;
using App::AppIconVariantSet;

TEST(AppIconVariantSetTest, KeysAreCheckedCleanedAndNamed) {
  EXPECT_TRUE(AppIconVariantSet::IsValidKey("Night_2-b"));
  for (const char* bad : {"", " ab ", "a b", "nuit\xC3\xA9"}) EXPECT_FALSE(AppIconVariantSet::IsValidKey(bad)) << bad;
  EXPECT_EQ(AppIconVariantSet::SanitizeKey(" ab "), "ab");
  EXPECT_EQ(AppIconVariantSet::SanitizeKey("a b"), "a-b");
  // The accented letter is two UTF-8 bytes but leaves a single dash.
  EXPECT_EQ(AppIconVariantSet::SanitizeKey("nuit\xC3\xA9"), "nuit-");
  EXPECT_EQ(AppIconVariantSet::AlternateIconNameFor(" Night "), "AppIcon-Night");
  // Blanks clean to an empty key, which gives no name instead of a bare "AppIcon-".
  EXPECT_EQ(AppIconVariantSet::AlternateIconNameFor("  "), std::nullopt);
}

TEST(AppIconVariantSetTest, OnlyVariantsWithAKeyAndAPictureAreUsable) {
  // The second entry falls out for its blank key and the third for its missing master, so one of
  // three remains.
  const AppIconVariantSet set{.variants = {{.key = "Night", .master = "art/app_icon_night.svg"},
                                           {.key = " ", .master = "art/app_icon.svg"},
                                           {.key = "Gold"}}};
  const auto usable = set.UsableVariants();
  ASSERT_EQ(usable.size(), 1U);
  EXPECT_EQ(usable[0].AlternateIconName(), "AppIcon-Night");
  EXPECT_TRUE(AppIconVariantSet{}.UsableVariants().empty());
}

}  // namespace
}  // namespace Brackenhold::Testing
