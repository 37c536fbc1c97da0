// The picture of a monthly badge, as every badge screen shows it: the month's icon on its tier's face, and a frame
// over it for a Plus badge.
#pragma once

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/picture.h"
#include "meta/daily/badges/daily_challenge_collectible_tier.h"

namespace Brackenhold::Meta::Daily {

class Badge final : public Component {
 public:
  struct Wiring {
    Picture& badgeImage;
    Graphic& background;
    /// Over the badge; shown for a Plus badge only.
    Graphic& plusFrame;
  };

  explicit Badge(const Wiring& wiring) : _wiring(wiring) {}

  /// The icon's picture; none leaves the face bare.
  void SetBadge(const std::string& icon);
  /// The tier's face in its metal, and the Plus frame when `isPlus`.
  void UpdateMaterial(bool isPlus, DailyChallengeCollectibleTier tier);
  /// Icon, face and frame drawn with `material`; none draws them plain.
  void SetMaterial(const Material* material);

  /// Draws the same badge as `other`.
  void CopyFrom(const Badge& other);

  Picture& BadgeImage() const { return _wiring.badgeImage; }
  Node& backgroundRect() const { return _wiring.background.GetNode(); }

 private:
  Wiring _wiring;
  DailyChallengeCollectibleTier _tier = DailyChallengeCollectibleTier::Bronze;
  bool _isPlus = false;
};

/// The face of a tier's badges, and of its empty frame in the album.
Color TierColor(DailyChallengeCollectibleTier tier);

/// A badge of that size under `parent`.
Badge& AddBadgePicture(Node& parent, std::string name, float size);

}  // namespace Brackenhold::Meta::Daily
