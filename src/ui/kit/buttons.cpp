/*
 * Builds the game's buttons in layers. The text buttons share `AddTextButton`, which sizes the
 * node, has `Dress` give it a face, and then fills the content row with an icon and a text.
 * `AddPriceButton` extends a finished green button with a cost, and `AddIconButton` stacks a
 * symbol and an optional caption in a column instead. `Dress` also adds the look for each state
 * and the click feedback, so each button made here reacts to a tap alike.
 */
#include "ui/kit/buttons.h"

#include <algorithm>
#include <utility>

#include "ui/framework/buttons/handle_button_haptic.h"
#include "ui/framework/buttons/handle_button_press_animation.h"
#include "ui/framework/buttons/handle_button_sound.h"
#include "ui/kit/arrange.h"
#include "ui/kit/button_look.h"
#include "ui/kit/surfaces.h"
#include "ui/kit/texts.h"

namespace Brackenhold::Ui::Kit {
namespace {

using namespace Theme;

/// Outside a row or column.
constexpr float kLooseWidth = 600;

// A button lower than `kButtonHeight` gets the body size; icons and prices scale from the same
// number.
float TextSizeFor(const ButtonOptions& options) { return options.height < kButtonHeight ? kTextBody : kTextButton; }

TextButtonParts AddTextButton(Node& parent, std::string name, const ButtonOptions& options, Color usualColor) {
  Node& node = Fix(parent.AddChild(std::move(name)), {options.width.value_or(kLooseWidth), options.height});
  // `Fix` has just set the loose width, which counts where no row lays the button out; `Grow`
  // replaces only the width hint, so in a row it shares the spare room.
  if (!options.width) Grow(node);
  // A low button gets a smaller radius: at a height of 50 it is at most 15.
  const float radius = std::min(kRadiusButton, 0.3f * options.height);
  const Color color = options.color.value_or(usualColor);
  const ButtonParts parts = Dress(node.Add<Button>(), {.color = color, .radius = radius, .sound = options.sound});
  // On a face, a long text shrinks before it reaches the rounded sides, where it would seem to touch the edge.
  const float inset = color.a > 0 ? radius : kStep;
  MakeRow(parts.content, {.spacing = 0.75f * kStep, .padding = {.left = inset, .right = inset}});
  // Null when there is no symbol to show, so check `icon` before using it.
  Graphic* icon = AddSymbol(parts.content, options.icon, 1.25f * TextSizeFor(options));
  return {parts, AddText(parts.content, options.term, {.size = TextSizeFor(options)}), icon};
}

}  // namespace

TextButtonParts AddButton(Node& parent, std::string name, const ButtonOptions& options) {
  return AddTextButton(parent, std::move(name), options, kGreen);
}

TextButtonParts AddSecondaryButton(Node& parent, std::string name, const ButtonOptions& options) {
  return AddTextButton(parent, std::move(name), options, IsOnLight(parent) ? kCard : kLine);
}

TextButtonParts AddAdButton(Node& parent, std::string name, ButtonOptions options) {
  // Replaces any icon the caller gave, which is why the options are taken by value.
  options.icon = Icon::kVideo;
  return AddTextButton(parent, std::move(name), options, kOrange);
}

TextButtonParts AddLinkButton(Node& parent, std::string name, std::string term) {
  // The clear face leaves only the text to be seen, while the height still gives a finger enough
  // to hit.
  const TextButtonParts link =
      AddTextButton(parent, std::move(name), {.term = std::move(term), .height = kTouchSize}, Color::Clear());
  link.text.GetLabel().SetColor(SecondaryColorOn(parent));
  return link;
}

PriceButtonParts AddPriceButton(Node& parent, std::string name, const ButtonOptions& options) {
  const TextButtonParts parts = AddButton(parent, std::move(name), options);
  // With no term the text is switched off rather than left out, so the returned `text` is still
  // there to be filled and switched on later.
  parts.text.GetNode().SetActive(!options.term.empty());
  Node& cost = AddRow(parts.content, "Cost", {.spacing = kStep / 2});
  Picture& currency = AddPicture(cost, Art::kCoin, 1.2f * TextSizeFor(options));
  return {parts, parts.text, currency, AddLabel(cost, "Price", {.size = TextSizeFor(options)})};
}

IconButtonParts AddIconButton(Node& parent, std::string name, const Symbol& icon, const IconButtonOptions& options) {
  Node& node = Fix(parent.AddChild(std::move(name)), Vec2(options.size));
  const ButtonParts parts = Dress(node.Add<Button>(), {.color = options.color,
                                                       .radius = std::min(kRadiusButton, 0.3f * options.size),
                                                       .lip = options.size == kButtonHeight ? kLipButton : kLipTile,
                                                       .sound = options.sound});
  node.Add<Ui::HandleButtonPressAnimation>({.pressedScale = Vec2(0.94f)});
  MakeColumn(parts.content, {.spacing = 0, .padding = {.left = kStep / 3, .right = kStep / 3}});
  // Alone on a button of size 100, an artwork is 68 and another symbol 56; above a caption either
  // is 50.
  const float aloneShare = std::holds_alternative<Artwork>(icon) ? 0.68f : 0.56f;
  const float iconSize = (options.caption ? 0.5f : aloneShare) * options.size;
  Graphic* symbol = AddSymbol(parts.content, icon, iconSize, options.iconColor);
  // An empty picture stands in for a missing symbol, so the returned reference is valid and a
  // sprite can be set later.
  if (!symbol) symbol = &AddPicture(parts.content, {}, iconSize);
  // The caption is null when none was asked for.
  return {parts, *symbol, options.caption ? &AddText(parts.content, *options.caption, {.size = kTextSmall}) : nullptr};
}

ButtonParts Dress(Button& button, const FaceOptions& options) {
  Node& node = button.GetNode();
  // Takes over the face's alpha, so a button with a clear face stays clear when it is off.
  const Color disabledColor = (IsOnLight(node) ? kDisabled : kGrey).WithAlpha(options.color.a);
  // A face of the very colour it stands on would show only its lip, as a dent: it stands out a shade lighter.
  const Color color = options.color == SurfaceColorOn(node) ? kLine : options.color;
  auto& face = node.Add<Shape>({.color = color, .corners = options.radius, .lip = options.lip});
  // The content ends above the lip, so that it is centred on the face and not on the whole node.
  Node& content = node.AddChild("Content").Stretch({.bottom = options.lip});
  node.Add<ButtonLook>({.control = button,
                        .face = face,
                        .content = content.Add<Group>(),
                        .disabledColor = disabledColor,
                        .greysWhenOff = options.greysWhenOff});
  AddClickFeedback(button, options.sound);
  return {node, button, face, content};
}

void AddClickFeedback(Button& button, SoundClip sound) {
  // An empty clip adds no sound component, but the haptic is added either way.
  if (sound) button.GetNode().Add<Ui::HandleButtonSound>({.clickSound = sound});
  button.GetNode().Add<Ui::HandleButtonHaptic>();
}

}  // namespace Brackenhold::Ui::Kit
