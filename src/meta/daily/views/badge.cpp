/*
 * Builds and dresses the badge picture: a round face in the tier's colour, the icon on it and a
 * ring for Plus. AddBadgePicture makes the nodes and wires them to the component; SetBadge then
 * chooses the icon, and UpdateMaterial the face, ring and metal. The tier and the Plus flag are
 * remembered so that CopyFrom can repeat them on another badge.
 */
#include "meta/daily/views/badge.h"

#include "engine/scene/node.h"
#include "meta/daily/badges/daily_challenge_collectible_database.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Daily {
namespace {

using namespace Ui::Kit;

/// The faces of the tiers, in the order of their numbers.
constexpr Color kTierColors[] = {Color::Hex(0xC7844B), Color::Hex(0xB9C3D6), Theme::kGold};

}  // namespace

// The tier's number is the index, so the table needs a colour for each tier, in the same order.
Color TierColor(DailyChallengeCollectibleTier tier) { return kTierColors[static_cast<int>(tier)]; }

void Badge::SetBadge(const std::string& icon) {
  _wiring.badgeImage.GetNode().SetActive(!icon.empty());
  if (!icon.empty()) _wiring.badgeImage.SetSprite(Sprite::Load(icon));
}

// The material is looked up again from the tier, so one put on the other badge through SetMaterial
// is not carried over.
void Badge::CopyFrom(const Badge& other) {
  _wiring.badgeImage.SetSprite(other._wiring.badgeImage.GetSprite());
  _wiring.badgeImage.GetNode().SetActive(other._wiring.badgeImage.GetNode().IsActiveSelf());
  UpdateMaterial(other._isPlus, other._tier);
}

void Badge::UpdateMaterial(bool isPlus, DailyChallengeCollectibleTier tier) {
  _tier = tier;
  _isPlus = isPlus;
  _wiring.background.SetColor(TierColor(tier));
  _wiring.plusFrame.GetNode().SetActive(isPlus);
  SetMaterial(DailyChallengeCollectibleDatabase::GetBadgeMaterial(tier));
}

void Badge::SetMaterial(const Material* material) {
  // Holds a copy of the material, so the caller's own may be a local.
  const std::optional<Material> drawn = material ? std::optional(*material) : std::nullopt;
  _wiring.badgeImage.SetMaterial(drawn);
  _wiring.background.SetMaterial(drawn);
  _wiring.plusFrame.SetMaterial(drawn);
}

Badge& AddBadgePicture(Node& parent, std::string name, float size) {
  Node& node = Fix(parent.AddChild(std::move(name)), Vec2(size));
  Shape& background = node.Add<Shape>({.color = kTierColors[0], .corners = Corners::Round()});
  Picture& image = AddPicture(node, Art::kMedalBronze, 0.7f * size);
  Pin(Float(image.GetNode()), Anchor::kCenter);
  Node& frame = Float(node.AddChild("PlusFrame")).Stretch();
  Shape& ring =
      frame.Add<Shape>({.color = Theme::kPlum, .corners = Corners::Round(), .outlineWidth = 12, .hollow = true});
  return node.Add<Badge>({.badgeImage = image, .background = background, .plusFrame = ring});
}

}  // namespace Brackenhold::Meta::Daily
