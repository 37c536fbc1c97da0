/*
 * Builds the panel as a column of three parts, a header of fixed height, a stage that takes the
 * remaining room and a strip of actions, then hands their widgets to the SpinnerView. The wheel is
 * laid out at one fixed size and scaled down as a whole when the stage is smaller.
 */
#include "meta/mosaic/screens/spinner/spinner_view_layout.h"

#include <algorithm>

#include "meta/shop/services/wheel/views/prize_wheel.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Mosaic {
namespace {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

constexpr float kWheelSize = 1000;
constexpr float kHeaderHeight = 130;
// Room for the note, a gap of kStep and the button, with the note as tall as a button.
constexpr float kActionsHeight = 2 * kButtonHeight + kStep;

/// Shrinks its one child, designed at a size of its own, to fit the room it is given.
class ShrinkToFit final : public Component {
 public:
  explicit ShrinkToFit(Vec2 designSize) : _designSize(designSize) {}

 private:
  void OnActivated() override { Fit(); }
  void OnRectResized() override { Fit(); }

  // The tighter side decides, and 1 is the upper limit, so the child never grows past its design.
  // For a design of 1000 x 1000, a room of 800 x 900 gives min(1, 0.8, 0.9) = 0.8, and one of 1200
  // x 1500 gives 1.
  void Fit() {
    if (GetNode().ChildCount() == 0) return;
    const Vec2 room = GetNode().Size();
    GetNode().Child(0).SetScale(std::min({1.f, room.x / _designSize.x, room.y / _designSize.y}));
  }

  Vec2 _designSize;
};

// Both texts grow, so they share the row; the alignment then sets the count at its start and the
// timer at its end.
LocalizedLabel& AddHeaderText(Node& row, std::string name, std::string term, Side align) {
  LocalizedLabel& text = AddText(row, std::move(term), {.type = Type::Body, .align = align, .color = kCream});
  text.GetNode().SetName(std::move(name));
  Grow(text.GetNode());
  return text;
}

}  // namespace

SpinnerView& BuildSpinnerView(Node& parent, const Shop::PrizeSpinnerRewardDatabase& database) {
  const Page page = AddPage(parent, "SpinnerView", "Spinner/Title");

  Shape& header = AddWell(page.body, "Header");
  FixHeight(header.GetNode(), kHeaderHeight);
  MakeRow(header.GetNode(),
          {.spacing = kStep, .padding = {.left = 2 * kStep, .right = 2 * kStep, .top = kStep, .bottom = kStep}});
  LocalizedLabel& count = AddHeaderText(header.GetNode(), "FreeSpinCount", "Spinner/FreeSpins", Side::Start);
  LocalizedLabel& timer = AddHeaderText(header.GetNode(), "NextFreeSpin", "Spinner/NextFreeSpin", Side::End);

  Node& stage = GrowTall(page.body.AddChild("Stage"));
  // ShrinkToFit scales child 0 of the stage, so this holder has to stay the first child.
  Node& holder = Pin(Fix(stage.AddChild("WheelHolder"), Vec2(kWheelSize)), Anchor::kCenter);
  const Shop::PrizeWheel wheel = Shop::BuildPrizeWheel(holder, {.size = kWheelSize, .database = &database});
  stage.Add<ShrinkToFit>(Vec2(kWheelSize));

  // The free spin and the spin for coins take turns in one place, the latter with a word on why it costs.
  Node& actions = FixHeight(page.body.AddChild("Actions"), kActionsHeight);
  // The height left is 2 x kButtonHeight + kStep - kButtonHeight - kStep, which is one
  // kButtonHeight.
  Node& texts = DockTop(actions.AddChild("PaidSpinTexts"), kActionsHeight - kButtonHeight - kStep, 0, 0);
  AddText(texts, "Spinner/PaidSpinNote", {.type = Type::Paragraph, .color = kMute}).GetNode().Stretch();
  Node& place = DockBottom(actions.AddChild("SpinButtons"), kButtonHeight, 0, 0);
  // Both buttons are centred in the same place and overlap. The view's UpdateHeaderState shows at
  // most one of them at a time.
  Button& free = AddButton(place, "FreeSpinButton", {.term = "Spinner/FreeSpin", .width = kDialogContentWidth});
  Pin(free.GetNode(), Anchor::kCenter);
  const PriceButtonParts paid =
      AddPriceButton(place, "PaidSpinButton", {.term = "Spinner/Spin", .width = kDialogContentWidth});
  Pin(paid.node, Anchor::kCenter);

  // Passing the wheel's controllers spares the view its search in OnCreated. The note's node is
  // the textsParent, so it appears and disappears with the paid button.
  return page.root.Add<SpinnerView>({.frame = page.frame,
                                     .spinnerController = &wheel.controller,
                                     .spinnerAnimationController = &wheel.animation,
                                     .freeSpinButton = free,
                                     .paidSpinButton = paid.button,
                                     .timerText = &timer,
                                     .freeSpinCountText = count,
                                     .textsParent = texts,
                                     .priceText = paid.price});
}

}  // namespace Brackenhold::Meta::Mosaic
