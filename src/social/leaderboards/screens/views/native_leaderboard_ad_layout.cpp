/*
 * Builds one ad row as high as a board row: icon, two texts, a call to action and a second
 * picture, all under one Content node. The component sits on the outer row and receives Content as
 * the part to hide, so hiding does not deactivate the component itself.
 */
#include "social/leaderboards/screens/views/leaderboard_element.h"
#include "social/leaderboards/screens/views/native_leaderboard_ad.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Social::Leaderboards {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

NativeLeaderboardAd& BuildNativeLeaderboardAd(Node& parent) {
  constexpr float kIconSize = 104;
  Node& row = FixHeight(parent.AddChild("NativeLeaderboardAd"), kLeaderboardRowHeight);
  Node& content = row.AddChild("Content").Stretch();
  content.Add<Shape>({.color = kNight, .corners = kRadiusTile, .outlineWidth = kOutline, .outlineColor = kOrange});
  MakeRow(content, {.spacing = kStep / 2, .padding = {.left = kStep, .right = kStep}});
  Picture& icon = AddPicture(content, Art::kAppIcon, kIconSize);
  // The texts take the width left by the fixed parts, and the ellipsis cuts advertisers' texts
  // that are longer.
  Node& words = Grow(AddColumn(content, "Words", {.spacing = 0}));
  Label& title = AddLabel(words, "AdTitle", {.type = Type::Body, .align = Side::Start, .ellipsis = true});
  Label& description =
      AddLabel(words, "AdDescription", {.type = Type::Caption, .align = Side::Start, .ellipsis = true});
  Node& cta = Fix(content.AddChild("AdCallToAction"), {240, 96});
  cta.Add<Shape>({.color = kOrange, .corners = kRadiusButton, .blocksTouch = false});
  Label& ctaText = AddLabel(cta, "AdCallToActionText", {.type = Type::Action, .size = kTextSmall});
  ctaText.GetNode().Stretch();
  Picture& image = AddPicture(content, Art::kAppIcon, kIconSize);
  // The app icon only fills the picture until an ad brings its own, so the node stays off until
  // then.
  image.GetNode().SetActive(false);
  return row.Add<NativeLeaderboardAd>({.titleText = &title,
                                       .descriptionText = &description,
                                       .ctaText = &ctaText,
                                       .iconImage = &icon,
                                       .adImage = &image,
                                       .contentRoot = &content});
}

}  // namespace Brackenhold::Social::Leaderboards
