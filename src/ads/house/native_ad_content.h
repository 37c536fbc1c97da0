// A loaded house native ad as the game draws it: its texts and its decoded pictures. The client owns the pictures;
// the game only borrows them, and a new ad or picture is always a new content.
#pragma once

#include <optional>
#include <string>

#include "engine/render/sprite.h"

namespace Brackenhold::Ads::House {

struct NativeAdContent {
  std::optional<std::string> AdId;
  std::optional<std::string> Title;
  std::optional<std::string> Description;
  std::optional<std::string> CallToAction;
  std::optional<std::string> ClickUrl;
  Sprite Icon;
  Sprite MainImage;

  bool HasMainImage() const { return static_cast<bool>(MainImage); }
};

}  // namespace Brackenhold::Ads::House
