/*
 * Paints a round slot from its state: SetState records the round, state, style and score, then
 * derives the fill, the label, the check mark and the ring, so each call replaces the whole look.
 * A part that is not wired is skipped. Flash animates the same fill that SetState colours.
 * AddRoundIndicator builds the nodes, wires them and makes the first SetState call.
 */
#include "duels/ui/duel_round_indicator.h"

#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/label.h"
#include "engine/ui/shape.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Duels::Ui {
namespace {

using SlotState = DuelRoundIndicatorState;
using SlotStyle = DuelRoundIndicatorStyle;

constexpr std::string_view kDash = "\u2013";
constexpr std::string_view kCross = "\u00D7";

// The states whose score may be shown; in any other, a score passed in is ignored.
bool HasResult(SlotState state) {
  return state == SlotState::Completed || state == SlotState::Solved || state == SlotState::Lost;
}

}  // namespace

std::string DuelRoundIndicator::LabelFor(SlotState state, bool numbered, SlotStyle style, std::optional<int> score) {
  if (style == SlotStyle::Icons) {
    if (state == SlotState::Unavailable || (state == SlotState::Upcoming && !numbered)) return std::string(kDash);
    if (state == SlotState::Lost) return std::string(kCross);
  }
  // A lost slot gets here only in NumberOnly, so a score of 4 reads "4" there but a cross in
  // Icons. Without a score the label is empty.
  return HasResult(state) && score ? std::to_string(*score) : std::string();
}

bool DuelRoundIndicator::IsLive() const { return _state == SlotState::Current || _state == SlotState::Running; }

Color DuelRoundIndicator::FillFor(SlotState state) const {
  switch (state) {
    case SlotState::Upcoming: return _colors.upcomingColor;
    case SlotState::Current: return _colors.currentColor;
    case SlotState::Running: return _colors.runningColor;
    case SlotState::Completed: return _colors.unknownResultColor;
    case SlotState::Solved: return _colors.completedColor;
    case SlotState::Lost: return _colors.lostColor;
    case SlotState::Unavailable: return _colors.unavailableColor;
  }
  // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
  // when a new state lacks a case.
  return _colors.upcomingColor;
}

Color DuelRoundIndicator::TextFor(SlotState state) const {
  switch (state) {
    case SlotState::Current:
    case SlotState::Running: return _colors.liveText;
    case SlotState::Completed: return _colors.unknownResultText;
    case SlotState::Unavailable: return _colors.unavailableText;
    case SlotState::Solved: return _colors.solvedText;
    case SlotState::Lost: return _colors.lostText;
    case SlotState::Upcoming: return _colors.upcomingText;
  }
  return _colors.upcomingText;
}

void DuelRoundIndicator::SetState(int round, SlotState state, bool numbered, SlotStyle style,
                                  std::optional<int> score) {
  _round = round;
  _state = state;
  _style = style;
  _score = score;
  if (_wiring.fill) _wiring.fill->SetColor(FillFor(state));
  // In Icons a solved slot shows the check instead of its score. The label still gets its text,
  // but its node is switched off, so the two never show together.
  const bool checked = style == SlotStyle::Icons && state == SlotState::Solved;
  if (_wiring.number) {
    _wiring.number->SetText(LabelFor(state, numbered, style, score));
    _wiring.number->SetColor(TextFor(state));
    _wiring.number->GetNode().SetActive(!checked);
  }
  if (_wiring.check) _wiring.check->SetActive(checked);
  if (_wiring.currentRing) _wiring.currentRing->SetActive(IsLive());
}

Tween DuelRoundIndicator::Flash(Color color, float duration) {
  if (!_wiring.fill) return Tweens::Sequence(this);
  Graphic& fill = *_wiring.fill;
  // Read at the call, so SetState must already have set the colour to return to. A duration of 1
  // spends 0.35 on the way out and 0.65 on the way back.
  const Color before = fill.GetColor();
  return Tweens::Sequence(this)
      .Append(Tweens::ColorOf(fill).To(color, 0.35f * duration).SetEase(Ease::OutQuad))
      .Append(Tweens::ColorOf(fill).To(before, 0.65f * duration).SetEase(Ease::InQuad))
      .SetUnscaled();
}

DuelRoundIndicator& AddRoundIndicator(Node& parent, float size) {
  using namespace Brackenhold::Ui::Kit;
  Node& node = Fix(parent.AddChild("RoundSlot"), Vec2(size));
  auto& fill = node.Add<Shape>({.corners = Corners::Round(), .blocksTouch = false});
  Node& ring = node.AddChild("CurrentRing").Stretch(Insets::All(-0.12f * size));
  ring.Add<Shape>({.color = Color::White(),
                   .corners = Corners::Round(),
                   .outlineWidth = 0.08f * size,
                   .hollow = true,
                   .blocksTouch = false});
  Label& number =
      AddLabel(node, "Number", {.type = Type::Heading, .size = std::round(0.5f * size), .latinDigits = false});
  number.GetNode().Stretch();
  Label& check = AddIcon(node, Icon::kCheck, 0.62f * size);
  check.GetNode().SetName("Check");
  auto& indicator = node.Add<DuelRoundIndicator>(
      DuelRoundIndicator::Wiring{.fill = &fill, .number = &number, .check = &check.GetNode(), .currentRing = &ring});
  // The constructor paints nothing, so this gives a new slot its first look: a dash, no check and
  // no ring.
  indicator.SetState(1, SlotState::Upcoming, false, SlotStyle::Icons, std::nullopt);
  return indicator;
}

}  // namespace Brackenhold::Duels::Ui
