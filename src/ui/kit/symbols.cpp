/*
 * Builds icons and drawings, and the larger pieces made from them. `AddSymbol` picks the builder
 * by what the variant holds, and `AddEmblem` stacks two stars and a symbol, which the spinner
 * reuses without a symbol.
 */
#include "ui/kit/symbols.h"

#include "ui/kit/arrange.h"
#include "ui/kit/surfaces.h"
#include "ui/widgets/object_rotator.h"

namespace Brackenhold::Ui::Kit {
namespace {

class SteadyRotator final : public Ui::ObjectRotator {
 public:
  using ObjectRotator::ObjectRotator;

 private:
  // Starts on every activation, so a node that was hidden turns again when it comes back.
  void OnActivated() override { StartRotation(); }
};

void KeepTurning(Node& node, float degreesPerSecond) { node.Add<SteadyRotator>({.rotationSpeed = degreesPerSecond}); }

}  // namespace

Label& AddIcon(Node& parent, Glyph glyph, float size, std::optional<Color> color) {
  Node& node = Fix(parent.AddChild("Icon"), Vec2(size));
  auto& icon = node.Add<Label>({.text = std::string(glyph.text),
                                .color = color.value_or(TextColorOn(parent)),
                                .style = {.size = size, .font = Font::Icons, .mayOverflow = true}});
  if (glyph.mirrors) {
    // This sets the whole scale of the node, so a scale given to the icon itself is lost when it
    // runs; scale a parent instead.
    FollowDirection(node, {&icon, [&node](bool rightToLeft) { node.SetScale({rightToLeft ? -1.0f : 1.0f, 1}); }});
  }
  return icon;
}

Picture& AddPicture(Node& parent, const Sprite& sprite, float size, Color tint) {
  return Fix(parent.AddChild("Picture"), Vec2(size))
      .Add<Picture>({.sprite = sprite, .color = tint, .keepAspect = true, .blocksTouch = false});
}

Graphic* AddSymbol(Node& parent, const Symbol& symbol, float size, std::optional<Color> color) {
  if (const auto* glyph = std::get_if<Glyph>(&symbol)) return &AddIcon(parent, *glyph, size, color);
  if (const auto* artwork = std::get_if<Artwork>(&symbol)) return &AddPicture(parent, *artwork, size);
  return nullptr;
}

Node& AddEmblem(Node& parent, const Symbol& symbol, float size, Color color) {
  // A gold star keeps its ring in a deeper gold, or the two would read as one flat shape.
  const Color ring = color == Theme::kGold ? Theme::Lip(Theme::kGold) : Theme::kGold;
  // The outer star is the emblem's own node and the rest are its children, so moving or turning it
  // carries them all. At size 100 the inner star is 78, a glyph 42 and an artwork 48.
  Node& emblem = AddPicture(parent, Art::kStar, size, ring).GetNode();
  emblem.SetName("Emblem");
  AddPicture(emblem, Art::kStar, 0.78f * size, color);
  AddSymbol(emblem, symbol, (std::holds_alternative<Artwork>(symbol) ? 0.48f : 0.42f) * size, Theme::kCream);
  return emblem;
}

Picture& AddShowpiece(Node& parent, const Sprite& sprite, float size) {
  Node& stage = Fix(parent.AddChild("Showpiece"), Vec2(size));
  KeepTurning(AddPicture(stage, Art::kRays, 1.15f * size, Theme::kGold).GetNode(), -14);
  // The caller gets the drawing, not the stage: to place the whole piece, use the drawing's
  // parent. At size 200 the rays are 230 and the drawing 110.
  return AddPicture(stage, sprite, 0.55f * size);
}

Node& AddSpinner(Node& parent, float size) {
  Node& spinner = AddEmblem(parent, {}, size, Theme::kTurquoise);
  spinner.SetName("Spinner");
  // A full turn takes 360 / 150 = 2.4 seconds.
  KeepTurning(spinner, -150);
  return spinner;
}

}  // namespace Brackenhold::Ui::Kit
