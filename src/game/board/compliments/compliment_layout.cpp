#include "engine/ui/fitters.h"
#include "engine/ui/shape.h"
#include "game/board/compliments/compliment_manager.h"
#include "meta/tutorial/hooks/tutorial_above_overlay.h"
#include "meta/tutorial/hooks/tutorial_keep_clear.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Game::Board {

using namespace Ui::Kit;

namespace {

constexpr float kPlateHeight = 190;
/// Wide enough for the longest praise at full size, and no wider than a grid of nine letters.
constexpr float kPlateMaxWidth = 1000;

}  // namespace

ComplimentManager& BuildComplimentManager(Node& boardArea) {
  // The whole board is the sky that the words fly through; none of it takes a touch. The praise for a guess that a
  // lesson asked for is not dimmed with the rest of the board.
  Node& sky = boardArea.AddChild("Compliments").Stretch();
  sky.Add<Meta::Tutorial::TutorialAboveOverlay>();
  Node& plate = Pin(FixHeight(sky.AddChild("Compliment"), kPlateHeight), Anchor::kCenter);
  // Where it holds still to be read, a lesson's guide and bubble stand aside from it, as from what they explain.
  plate.Add<Meta::Tutorial::TutorialKeepClear>(Meta::Tutorial::TutorialKeepClear::Wiring{.onlyWhileStill = true});
  // A warm light around the plate, for the moment the player feels clever.
  Node& glow = Float(plate.AddChild("Glow")).Stretch(Insets::All(-Theme::kStep));
  glow.Add<Shape>({.color = Theme::kGold.WithAlpha(0.45f),
                   .corners = Corners::Round(),
                   .softness = 3 * Theme::kStep,
                   .blocksTouch = false});
  plate.Add<Shape>({.color = Theme::kGold,
                    .corners = Corners::Round(),
                    .outlineWidth = Theme::kOutline,
                    .outlineColor = Theme::kCream,
                    .lip = Theme::kLipButton,
                    .blocksTouch = false});
  MakeRow(plate, {.padding = {.left = 3 * Theme::kStep, .right = 3 * Theme::kStep}});
  plate.Add<SizeFitter>({.width = true, .maxWidth = kPlateMaxWidth});
  LocalizedLabel& text = AddText(plate, "", {.type = Type::Title, .color = Theme::kInk});
  return sky.Add<ComplimentManager>({.complimentText = text,
                                     .animationParent = &sky,
                                     .rect = &plate,
                                     .audioClip = Sounds::kCompliment,
                                     .gameModeVariable = &*gameModeVariable});
}

}  // namespace Brackenhold::Game::Board
