/*
 * Builds a shard's button as a small tree of nodes and returns handles to the parts that change
 * later. BuildShardButton sets the fixed look; SetAmount and SetSelected then restyle the button
 * through those handles, one for stock and the other for selection. Both can be repeated in either
 * order, since they write different properties.
 */
#include "meta/mosaic/board/views/shard_button_parts.h"

#include <fmt/format.h>

#include "engine/ui/layout_hints.h"

namespace Brackenhold::Meta::Mosaic {
namespace {

// The board's inventory row keeps a look of its own, dark tile on dark, apart from the kit.
constexpr Vec2 kButtonSize{122, 146};
constexpr Color kFace{0.075f, 0.11f, 0.18f, 1};
constexpr Color kEmptyFace{0.04f, 0.055f, 0.08f, 1};
constexpr Color kRim{0.98f, 0.78f, 0.33f, 1};
constexpr Color kNameColor{0.88f, 0.92f, 0.98f, 1};
constexpr float kRimWidth = 2;
constexpr float kNameSize = 16;
constexpr float kAmountSize = 18;
/// How far an empty shard's swatch moves towards opaque black.
constexpr float kEmptyDarkening = 0.7f;

Color Darkened(Color color) {
  const float keep = 1 - kEmptyDarkening;
  return {color.r * keep, color.g * keep, color.b * keep, color.a + (1 - color.a) * kEmptyDarkening};
}

// With zero offsets the label fills exactly the part of the parent between the two anchors, given
// as fractions of its size.
Label& AddText(Node& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, TextStyle style, Color color) {
  Node& node = parent.AddChild(name).SetAnchors(anchorMin, anchorMax).SetOffsets({0, 0}, {0, 0});
  return node.Add<Label>({.color = color, .style = style});
}

}  // namespace

ShardButtonParts BuildShardButton(Node& parent, const TileShardSO& shard, bool showIcon) {
  Node& node = parent.AddChild(shard.DisplayName() + "Button").SetSize(kButtonSize);
  node.Add<LayoutHints>({.preferredWidth = kButtonSize.x, .preferredHeight = kButtonSize.y});
  // Asking for an icon the shard lacks falls back to the colour swatch. SetAmount reads the stored
  // result, so it must match the kind of graphic built below.
  ShardButtonParts parts{.shard = &shard, .showsIcon = showIcon && shard.Icon()};
  // The rim has its width from the start but is transparent, so selecting changes only its colour.
  parts.background = &node.Add<Shape>({.color = kFace, .outlineWidth = kRimWidth, .outlineColor = kRim.WithAlpha(0)});
  // Face and rim are one Shape: SetAmount writes its fill, SetSelected its outline.
  parts.outline = parts.background;
  parts.button = &node.Add<Button>();

  const Vec2 swatchSize = parts.showsIcon ? Vec2(82, 72) : Vec2(48, 48);
  Node& swatch = node.AddChild("ColorSwatch").SetAnchors({0.5f, 0.63f}, {0.5f, 0.63f}).SetSize(swatchSize);
  if (parts.showsIcon) {
    parts.swatch = &swatch.Add<Picture>({.sprite = shard.Icon(), .keepAspect = true, .blocksTouch = false});
  } else {
    parts.swatch = &swatch.Add<Shape>({.color = shard.VisualColor(), .corners = 8, .blocksTouch = false});
  }
  AddText(node, "ShardName", {0.05f, 0.27f}, {0.95f, 0.54f},
          {.size = kNameSize, .font = Font::Medium, .wrap = true, .mayOverflow = true}, kNameColor)
      .SetText(shard.DisplayName());
  // The label has no text until SetAmount is called, which ShardButtonRow::Build does on each view
  // it creates.
  parts.amountText = &AddText(node, "Amount", {0.05f, 0.04f}, {0.95f, 0.27f},
                              {.size = kAmountSize, .font = Font::Bold, .latinDigits = false}, kRim);
  return parts;
}

void ShardButtonParts::SetAmount(int amount) const {
  if (amountText) amountText->SetText(fmt::format("×{}", amount));
  if (button) button->SetInteractable(amount > 0);
  if (background) background->SetColor(amount > 0 ? kFace : kEmptyFace);
  if (!swatch || !shard) return;
  // Starting from the shard's own colour, not the one on show, keeps repeated calls with 0 from
  // darkening it further. White leaves an icon untinted.
  const Color base = showsIcon ? Color::White() : shard->VisualColor();
  swatch->SetColor(amount < 1 ? Darkened(base) : base);
}

void ShardButtonParts::SetSelected(bool selected) const {
  if (outline) outline->SetOutlineColor(kRim.WithAlpha(selected ? 1 : 0));
}

}  // namespace Brackenhold::Meta::Mosaic
