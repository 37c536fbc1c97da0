/*
 * Builds the celebration's nodes: a tappable overlay over the whole parent and, above it, a column
 * with the message, the masked flame, the sparks and the counter. The sizes are tied to the moves
 * in `IncreaseStreakView`, which reads the mask and counter heights as distances.
 */
#include "engine/ui/mask.h"
#include "engine/ui/shape.h"
#include "game/board/streak/increase_streak_view.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Game::Board {

using namespace Ui::Kit;

namespace {

constexpr float kFlameSize = 320;
constexpr Vec2 kCounterSize{540, 150};

// Both numbers get the same centred place, so position 0 is the middle of the window; `Init` then
// sets them apart vertically.
Label& AddNumber(Node& numbers, std::string name) {
  Label& number = AddLabel(numbers, std::move(name), {.type = Type::Huge, .color = Theme::kGold});
  number.GetNode().SetAnchors(Anchor::kCenter, Anchor::kCenter).SetPivot(Anchor::kCenter).SetSize({200, 130});
  return number;
}

}  // namespace

IncreaseStreakView& BuildIncreaseStreakView(Node& parent) {
  Node& root = parent.AddChild("IncreaseStreakView").Stretch();
  auto& group = root.Add<Group>();
  Node& overlay = root.AddChild("Overlay").Stretch();
  overlay.Add<Shape>({.color = Theme::kOverlay});
  auto& tap = overlay.Add<Button>();

  Node& column = AddColumn(AddSafeArea(root), "Column", {.spacing = 2 * Theme::kStep});
  column.Stretch();
  LocalizedLabel& message = AddText(column, "Streak/Increased", {.type = Type::Title, .color = Theme::kGold});

  // The mask and the flame share a size, so a shift by the mask's height takes the flame wholly
  // out of view.
  Node& mask = Fix(column.AddChild("FlameMask"), Vec2(kFlameSize));
  mask.Add<Mask>();
  Node& flame = mask.AddChild("StreakIcon");
  flame.SetAnchors(Anchor::kCenter, Anchor::kCenter).SetPivot(Anchor::kCenter).SetSize(Vec2(kFlameSize));
  flame.Add<Picture>({.sprite = Art::kFlame, .keepAspect = true, .blocksTouch = false});

  // Beside the mask rather than in it, so the sparks aren't cut off at the flame's square.
  Node& sparks = Pin(Fix(column.AddChild("Sparks"), Vec2(120)), Anchor::kCenter, {0, 80});
  auto& burst = sparks.Add<ParticleEmitter>({.sprite = Art::kSpark,
                                             .colors = {Theme::kGold, Theme::kOrange, Theme::kCream},
                                             .burst = 48,
                                             .lifetime = {0.7f, 1.3f},
                                             .size = {26, 54},
                                             .speed = {350, 900},
                                             .spin = {-180, 180},
                                             .gravity = {0, -600},
                                             .drag = 1.5f,
                                             .endScale = 0.3f});

  Node& counter = Fix(column.AddChild("StreakContainer"), kCounterSize);
  counter.Add<Shape>({.color = Theme::kCard, .corners = Corners::Round(), .lip = Theme::kLipButton});
  MakeRow(counter, {.spacing = Theme::kStep, .padding = {.left = 2 * Theme::kStep, .right = 2 * Theme::kStep}});
  Label& caption = AddText(counter, "Streak/Counter", {.type = Type::Heading}).GetLabel();
  // As high as the counter, whose height is the roll distance. A number is 130 high, so at an
  // offset of 150 its near edge is 85 from the centre, outside the window's 75.
  Node& numbers = Fix(counter.AddChild("Numbers"), {160, kCounterSize.y});
  numbers.Add<Mask>();
  Label& before = AddNumber(numbers, "PreviousStreak");
  Label& now = AddNumber(numbers, "CurrentStreak");

  // `StreakContainerObject` stays null, so the view skips its steps for a held node. The group on
  // the root covers the overlay and the column with one opacity.
  return root.Add<IncreaseStreakView>({.canvasGroup = group,
                                       .fullRectButton = &tap,
                                       .messageText = message,
                                       .maskRect = mask,
                                       .streakIconObject = flame,
                                       .streakEffect = burst,
                                       .streakContainerObject = counter,
                                       .streakContainerText = caption,
                                       .preStreakText = before,
                                       .currentStreakText = now});
}

}  // namespace Brackenhold::Game::Board
