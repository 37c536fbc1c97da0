/*
 * Each function here builds one control by adding nodes and components under a parent, and returns
 * references to the parts that its caller will fill or listen to. The row controls start from
 * `AddListRow` and append to its node, so the order of the calls is the order along the row. The
 * tap lands on the row's own node, which carries the toggle, button or dropdown. Components that
 * refer to other parts are added after those parts exist. `AddStarRow` and `FillStars` share an
 * unwritten layout: child 0 of a star is the filled icon and child 1 the outline.
 */
#include "ui/kit/controls.h"

#include <utility>

#include "engine/ui/fitters.h"
#include "engine/ui/mask.h"
#include "ui/framework/buttons/handle_button_press_animation.h"
#include "ui/kit/arrange.h"
#include "ui/kit/surfaces.h"
#include "ui/kit/texts.h"
#include "ui/widgets/toggle_visual_handler.h"

namespace Brackenhold::Ui::Kit {
namespace {

using namespace Theme;

constexpr Vec2 kSwitchSize{156, 88};

// Draws the whole switch in one state. `AddToggleRow` calls it twice on the same slot, so the "On"
// and "Off" faces lie over each other, and hands both to the handler that chooses between them.
Node& AddSwitchFace(Node& slot, bool isOn) {
  constexpr float kRim = 9;
  Node& track = slot.AddChild(isOn ? "On" : "Off").Stretch();
  const Color offColor = IsOnLight(slot) ? kDisabled : kGrey;
  track.Add<Shape>({.color = isOn ? kGreen : offColor, .corners = Corners::Round()});
  // The knob is 88 - 2 * 9 = 70 across, so the rim of 9 that `Pin` leaves at its end also remains
  // above and below.
  Node& knob = track.AddChild("Knob").SetSize(Vec2(kSwitchSize.y - 2 * kRim));
  knob.Add<Shape>({.color = kCream, .corners = Corners::Round()});
  Pin(knob, isOn ? Anchor::kRight : Anchor::kLeft, {isOn ? -kRim : kRim, 0});
  return track;
}

/// Shows one of two icons, or of two drawings, on a row's icon, as its switch stands.
class ToggleIcon final : public Component {
 public:
  struct Wiring {
    Toggle& toggle;
    Graphic& icon;
    Symbol on;
    Symbol off;
  };

  // The wiring holds references to the toggle and the icon, so both must live as long as this
  // component. The two symbols are kept by value.
  explicit ToggleIcon(const Wiring& wiring) : _wiring(wiring) {
    wiring.toggle.stateChanged.Add({this, &ToggleIcon::ShowState});
  }

 private:
  // Covers the state that the toggle has before its first change, and changes made before the row
  // is shown.
  void OnActivated() override { ShowState(); }

  void ShowState() const {
    const Symbol& shown = _wiring.toggle.IsOn() ? _wiring.on : _wiring.off;
    // Text can only go into a label and a sprite only into a picture. If the symbol and the
    // graphic differ in kind, the cast gives null and the icon stays as it was.
    if (const auto* glyph = std::get_if<Glyph>(&shown)) {
      if (auto* label = dynamic_cast<Label*>(&_wiring.icon)) label->SetText(glyph->text);
    } else if (const auto* artwork = std::get_if<Artwork>(&shown)) {
      if (auto* picture = dynamic_cast<Picture*>(&_wiring.icon)) picture->SetSprite(*artwork);
    }
  }

  Wiring _wiring;
};

// Turns a finished list row into a button. The chevron is added here, so whatever must stand
// before it has to be on the row already. The returned `icon` is the chevron, not the row's own
// icon, and `content` is the row itself.
TextButtonParts MakeButtonRow(const ListRowParts& row) {
  Label& chevron = AddIcon(row.node, Icon::kChevronRight, 72, SecondaryColorOn(row.node));
  auto& button = row.node.Add<Button>();
  AddClickFeedback(button);
  row.node.Add<Ui::HandleButtonPressAnimation>({.pressedScale = Vec2(0.97f), .useOvershoot = false});
  return {{row.node, button, row.face, row.node}, row.text, &chevron};
}

// The dropdown calls this for its items. The text serves as the node's name and is written
// straight to the label, with no term, because the choices are names that are not translated.
Button& AddDropdownItem(Node& parent, const std::string& text, bool isChosen) {
  const TextButtonParts item = AddSecondaryButton(
      parent, text, {.color = isChosen ? std::optional(kGreen) : std::nullopt, .height = kTouchSize});
  item.text.GetLabel().SetText(text);
  return item.button;
}

}  // namespace

Dropdown& AddDropdownRow(Node& parent, std::string name, const ListRowOptions& options) {
  const ListRowParts row = AddListRow(parent, std::move(name), options);
  Label& caption = AddLabel(row.node, "Choice");
  AddIcon(row.node, Icon::kChevronDown, 72, SecondaryColorOn(row.node));

  // Under the row, as wide as it, and as tall as its items.
  Node& list = AddCard(row.node, "List", kCream).GetNode();
  // Anchoring to both bottom corners with a width delta of 0 ties the list's width to the row's.
  // The pivot at its top makes it grow downwards as the fitter below sets its height.
  list.SetAnchors(Anchor::kBottomLeft, Anchor::kBottomRight).SetPivot(Anchor::kTop).SetSizeDelta({0, 0});
  MakeColumn(list, {.spacing = kStep / 2, .padding = Insets::All(kStep / 2)});
  list.Add<SizeFitter>({.height = true});
  return row.node.Add<Dropdown>(
      Dropdown::Wiring{.caption = caption, .list = list, .items = list, .buildItem = &AddDropdownItem});
}

Toggle& AddToggleRow(Node& parent, std::string name, const ListRowOptions& options, const Symbol& offIcon) {
  const ListRowParts parts = AddListRow(parent, std::move(name), options);
  Node& row = parts.node;
  Node& slot = Fix(row.AddChild("Switch"), kSwitchSize);
  auto& toggle = row.Add<Toggle>();
  row.Add<Ui::ToggleVisualHandler>({.toggle = toggle,
                                    .activeVisual = AddSwitchFace(slot, true),
                                    .inactiveVisual = AddSwitchFace(slot, false),
                                    .clickSound = Sounds::kToggle});
  // `ToggleIcon` can only swap like for like, so it is added only when the row has an icon and
  // both symbols are of the same kind. Otherwise the row's icon stays the same in both states.
  if (parts.icon && offIcon.index() == options.icon.index()) {
    row.Add<ToggleIcon>({.toggle = toggle, .icon = *parts.icon, .on = options.icon, .off = offIcon});
  }
  return toggle;
}

TextButtonParts AddButtonRow(Node& parent, std::string name, const ListRowOptions& options) {
  return MakeButtonRow(AddListRow(parent, std::move(name), options));
}

ValueRowParts AddValueRow(Node& parent, std::string name, const ListRowOptions& options) {
  const ListRowParts row = AddListRow(parent, std::move(name), options);
  // Added before `MakeButtonRow` appends the chevron, which puts the value to the left of it in a
  // left-to-right row.
  Label& value = AddLabel(row.node, "Value");
  return {MakeButtonRow(row), value};
}

TabBar& AddTabs(Node& parent, std::string name, const std::vector<TabOptions>& tabs) {
  Node& bar = AddWell(parent, std::move(name), kRadiusButton).GetNode();
  MakeRow(bar, {.spacing = 0, .padding = Insets::All(kStep / 3)});
  // The bar's own surface decides the resting colour, so this is read after `AddWell` has made the
  // bar.
  TabBar::Wiring wiring{.restingTextColor = SecondaryColorOn(bar)};
  for (const TabOptions& tab : tabs) {
    const TextButtonParts parts = AddButton(bar, tab.name, {.term = tab.term, .height = kTouchSize});
    wiring.tabs.push_back({parts.button, parts.face, parts.text.GetLabel()});
  }
  return bar.Add<TabBar>(std::move(wiring));
}

TextField& AddTextField(Node& parent, std::string name, const FieldOptions& options) {
  const bool multiLine = options.lines > 1;
  // One line gives just the touch size. Each further line adds 1.4 times the body text size, so
  // three lines add 2.8 times.
  const float height = kTouchSize + 1.4f * kTextBody * static_cast<float>(options.lines - 1);
  Node& node = Grow(Fix(parent.AddChild(std::move(name)), {kDialogContentWidth, height}));
  node.Add<Shape>({.color = Color::White(), .corners = kRadiusTile, .outlineWidth = kOutline, .outlineColor = kMute});
  Node& window = node.AddChild("Window").Stretch({1.5f * kStep, 1.5f * kStep, kStep, kStep});
  window.Add<Mask>();

  TextOptions look{.align = Side::Start, .wrap = multiLine, .latinDigits = options.latinDigits};
  Label& label = AddLabel(window, "Entry", look);
  // The entry label has already been made with the shared look, so this colour reaches the
  // placeholder alone.
  look.color = kDisabled;
  Label& placeholder = AddText(window, options.placeholder, look).GetLabel();
  for (Label* text : {&label, &placeholder}) {
    TextStyle style = text->Style();
    if (multiLine) style.verticalAlign = VerticalAlign::Top;
    if (text == &label) style.minSize = 0;
    text->SetStyle(style);
    text->GetNode().Stretch();
  }
  return node.Add<TextField>({.label = label,
                              .placeholder = &placeholder,
                              .multiLine = multiLine,
                              .caretColor = kTurquoise,
                              .selectsAllOnFocus = options.selectsAllOnFocus && !multiLine});
}

StarRow AddStarRow(Node& parent, const StarRowOptions& options) {
  Node& holder = parent.AddChild("Stars");
  auto& layout = holder.Add<RowLayout>({.spacing = kStep / 2});
  // The row is reversed when either condition holds: `fromTheRight` keeps it reversed in both
  // directions, and without it the language decides. The flag is copied into the callback because
  // `options` may be gone when the direction changes.
  FollowDirection(holder, {&layout, [&layout, fromTheRight = options.fromTheRight](bool rightToLeft) {
                             layout.SetReversed(rightToLeft || fromTheRight);
                           }});
  StarRow row{.holder = holder, .stars = {}, .buttons = {}};
  for (int i = 0; i < 5; ++i) {
    Node& star = Fix(holder.AddChild("Star_" + std::to_string(i)), Vec2(options.size));
    // The filled star must be added before the outline, since `FillStars` finds them by index.
    Pin(AddIcon(star, Icon::kStar, options.size, kGold).GetNode(), Anchor::kCenter);
    Pin(AddIcon(star, Icon::kStarOutline, options.size, kMute).GetNode(), Anchor::kCenter);
    row.stars.push_back(&star);
    if (options.tappable) {
      CatchTouches(star);
      auto& button = star.Add<Button>();
      AddClickFeedback(button);
      row.buttons.push_back(&button);
    }
  }
  FillStars(holder, 0);
  return row;
}

// With a count of 3, stars 0 to 2 show the filled icon and 3 and 4 the outline. A count of 0 or
// less fills none, and one above the number of stars fills them all. Every child of the holder is
// treated as a star, so nothing else may be added to it.
void FillStars(Node& holder, int count) {
  const std::vector<Node*> stars = holder.Children();
  for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
    stars[i]->Child(0).SetActive(i < count);
    stars[i]->Child(1).SetActive(i >= count);
  }
}

Node& AddListContent(Node& parent, std::string name, float spacing) {
  Node& viewport = GrowTall(parent.AddChild(std::move(name)));
  CatchTouches(viewport);
  viewport.Add<Mask>();
  // The content must remain a direct child of the viewport, because `AddScrollList` puts the
  // scroll view on `content.Parent()`. The fitter lets it grow taller than the mask.
  Node& content = DockTop(AddColumn(viewport, "Content", {.spacing = spacing, .align = Anchor::kTop}), 0, 0, 0);
  content.Add<SizeFitter>({.height = true});
  return content;
}

}  // namespace Brackenhold::Ui::Kit
