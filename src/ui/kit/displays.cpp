/*
 * Assembles display pieces from nodes, shapes and labels, and hands back the parts whose text or
 * value the caller sets later. Colours are often chosen from the surface beneath, so a face has to
 * be on its node before text colours are asked for. Both kinds of tile go through `AddTileOf`, and
 * `SpellWord` rebuilds a row of them for each word. `AddListRow` is the base to which other
 * controls append their own ends.
 */
#include "ui/kit/displays.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/text.h"
#include "engine/ui/fitters.h"
#include "engine/ui/mask.h"
#include "ui/kit/arrange.h"
#include "ui/kit/surfaces.h"
#include "ui/kit/texts.h"

namespace Brackenhold::Ui::Kit {
namespace {

using namespace Theme;

// `AddWordRow` spaces the tiles by this and `SpellWord` counts on it when sizing them, so both
// must use the same value.
constexpr float kTileGap = kStep / 2;
constexpr float kLargestWordTile = 150;

// Proportions follow the size: at 100 the letter is 56 high and may shrink to 28, and the corner
// radius is at most 22. Touches pass through the face.
TileParts AddTileOf(Node& parent, Shape::Wiring look, float size) {
  Node& node = parent.AddChild("Tile").SetSize(Vec2(size));
  look.corners = std::min(kRadiusTile, 0.22f * size);
  look.blocksTouch = false;
  auto& face = node.Add<Shape>(look);
  const float letterSize = std::round(0.56f * size);
  auto& letter = node.AddChild("Letter")
                     .Stretch({.bottom = look.lip})
                     .Add<Label>({.color = TextColorOn(node),
                                  .style = {.size = letterSize, .minSize = letterSize / 2, .opticalCenter = true}});
  return {node, face, letter};
}

}  // namespace

TileParts AddTile(Node& parent, std::string_view letter, Color color, float size) {
  const TileParts tile = AddTileOf(parent, {.color = color, .lip = kLipTile}, size);
  tile.letter.SetText(letter);
  return tile;
}

TileParts AddEmptyTile(Node& parent, float size) {
  const Color outline = IsOnLight(parent) ? kDisabled : kLine;
  return AddTileOf(parent, {.color = WellColorOn(parent), .outlineWidth = kOutline, .outlineColor = outline}, size);
}

Node& AddWordRow(Node& parent, std::string name) { return AddRow(parent, std::move(name), {.spacing = kTileGap}); }

void SpellWord(Node& row, std::string_view word, Color color, float width) {
  // The old tiles go first, so the function can be called again for another word. An empty word
  // leaves the row empty, and the division below is never reached.
  row.DestroyChildren();
  const std::u16string letters = Text::ToUtf16(Text::ToUpper(word));
  for (const char16_t letter : letters) {
    // Solves n tiles plus n - 1 gaps = width. With a width of 800, a gap of 10 and 9 letters, the
    // size is 810 / 9 - 10 = 80, and 9 * 80 + 8 * 10 = 800. Short words stop at the largest tile
    // and leave room over.
    const float size = std::min(kLargestWordTile, (width + kTileGap) / static_cast<float>(letters.size()) - kTileGap);
    AddTile(row, Text::ToUtf8(std::u16string(1, letter)), color, size);
  }
}

AmountParts AddPill(Node& parent, std::string name, const Sprite& icon, float width) {
  constexpr float kHeight = 96;
  Node& node = Fix(parent.AddChild(std::move(name)), {width, kHeight});
  node.Add<Shape>({.color = kDeep, .corners = Corners::Round()});
  MakeRow(node, {.spacing = kStep / 3, .padding = {.left = 6, .right = kStep}});
  // The icon is 96 - 12 = 84 high, which leaves 6 above and below, the same as the left padding,
  // so it sits evenly in the round end.
  Picture& picture = AddPicture(node, icon, kHeight - 12);
  Label& amount = AddLabel(node, "Amount");
  Grow(amount.GetNode());
  return {node, picture, amount};
}

AmountParts AddAmount(Node& parent, std::string name, const Sprite& icon) {
  Node& node = Grow(Fix(AddWell(parent, std::move(name)).GetNode(), {380, kTouchSize}));
  MakeRow(node, {.spacing = 0.75f * kStep, .padding = {.left = kStep, .right = kStep}});
  Picture& picture = AddPicture(node, icon, 88);
  return {node, picture, AddLabel(node, "Amount", {.type = Type::Action})};
}

BadgeParts AddBadge(Node& parent, Color color, float size) {
  Node& node = Pin(Fix(parent.AddChild("Badge"), Vec2(size)), Anchor::kTopRight, Vec2(0.35f * size));
  // The fitter below sets the width from the count, and this minimum keeps a single digit from
  // making the badge narrower than it is high. At 68 the padding takes 13.6 on each side, so a
  // count wider than 40.8 starts to stretch it.
  node.Get<LayoutHints>()->SetWidth({.min = size});
  auto& face = node.Add<Shape>({.color = color, .corners = Corners::Round(), .blocksTouch = false});
  MakeRow(node, {.padding = {.left = size / 5, .right = size / 5}});
  node.Add<SizeFitter>({.width = true});
  return {node, face, AddLabel(node, "Count", {.size = std::round(0.6f * size)})};
}

Label& AddStat(Node& parent, std::string name, std::string captionTerm) {
  Node& column = Grow(AddColumn(parent, std::move(name), {.spacing = 0}));
  Label& figure = AddLabel(column, "Figure", {.type = Type::Heading});
  AddText(column, std::move(captionTerm), {.type = Type::Caption});
  return figure;
}

// Builds the plain figure first, then puts the localized label on that same node, so the term
// writes into the figure.
LocalizedLabel& AddStat(Node& parent, std::string name, std::string captionTerm, std::string figureTerm) {
  Label& figure = AddStat(parent, std::move(name), std::move(captionTerm));
  return figure.GetNode().Add<LocalizedLabel>({.label = figure, .term = std::move(figureTerm)});
}

Ui::ExtendedSlider& AddProgressBar(Node& parent, std::string name, const BarOptions& options) {
  Node& node = Grow(Fix(parent.AddChild(std::move(name)), {kDialogContentWidth, options.height}));
  // The figures are cream, which needs a dark track on a dialog too; a sand well's track is the dialog's cream.
  const Color trackOnLight = options.showsValue ? kSlate : SurfaceColorOn(parent) == kSand ? kCream : kSand;
  node.Add<Shape>(
      {.color = IsOnLight(parent) ? trackOnLight : kDeep, .corners = Corners::Round(), .blocksTouch = false});
  // Cuts the fill to the track's rounded outline, so a nearly empty bar does not stick out at its
  // end.
  node.Add<Mask>({.shaped = true});
  Node& fill = node.AddChild("Fill").Stretch();
  fill.Add<Shape>({.color = options.color, .corners = Corners::Round(), .blocksTouch = false});

  // Added after the fill so that the figures lie over it. It stays null when no value is shown,
  // and the slider then gets no text to write.
  Label* value = options.showsValue ? &AddLabel(node, "Value", {.type = Type::Caption, .color = kCream}) : nullptr;
  if (value) value->GetNode().Stretch();
  auto& bar =
      node.Add<Ui::ExtendedSlider>({.slider = {.fill = &fill, .wholeNumbers = options.showsValue}, .valueText = value});
  // The callback sets the side from which the bar fills, again whenever the direction changes.
  FollowDirection(node,
                  {&bar, [&bar](bool rightToLeft) {
                     bar.SetDirection(rightToLeft ? Slider::Direction::RightToLeft : Slider::Direction::LeftToRight);
                   }});
  return bar;
}

ListRowParts AddListRow(Node& parent, std::string name, const ListRowOptions& options) {
  Shape& face = AddWell(parent, std::move(name));
  Node& row = face.GetNode();
  // As tall as its lines with their margins, and never below a touch target.
  row.Add<LayoutHints>({.minHeight = kTouchSize + kStep / 2});
  MakeRow(row, {.padding = {1.5f * kStep, 1.5f * kStep, kStep, kStep}});
  Graphic* icon = AddSymbol(row, options.icon, 72, options.iconColor);
  // The lines take the spare width, which pushes whatever is added to the row later to its end.
  // The icon comes before them for the same reason of order.
  Node& lines = Grow(AddColumn(row, "Lines", {.spacing = 0}));
  LocalizedLabel& text = AddText(lines, options.term, {.align = Side::Start});
  LocalizedLabel* detail =
      options.detailTerm ? &AddText(lines, *options.detailTerm, {.type = Type::Note, .align = Side::Start}) : nullptr;
  return {row, face, text, detail, icon};
}

}  // namespace Brackenhold::Ui::Kit
