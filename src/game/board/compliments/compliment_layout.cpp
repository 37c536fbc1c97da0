#include "engine/ui/fitters.h"
#include "engine/ui/shape.h"
#include "game/board/compliments/compliment_manager.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Game::Board {

using namespace Kit;

ComplimentManager& BuildComplimentManager(Node& boardArea) {
  // The whole board is the sky that the words fly through; none of it takes a touch.
  Node& sky = boardArea.AddChild("Compliments").Stretch();
  Node& plate = Pin(FixHeight(sky.AddChild("Compliment"), 150), Anchor::kCenter);
  plate.Add<Shape>({.color = Theme::kGold,
                    .corners = Corners::Round(),
                    .outlineWidth = Theme::kOutline,
                    .outlineColor = Theme::kCream,
                    .lip = Theme::kLipButton,
                    .blocksTouch = false});
  MakeRow(plate, {.padding = {.left = 2 * Theme::kStep, .right = 2 * Theme::kStep}});
  plate.Add<SizeFitter>({.width = true});
  LocalizedLabel& text = AddText(plate, "", {.type = Type::Heading, .color = Theme::kInk});
  return sky.Add<ComplimentManager>({.complimentText = text,
                                     .animationParent = &sky,
                                     .rect = &plate,
                                     .audioClip = Sounds::kCompliment,
                                     .onPlaySound = &*onAudioClipPlayed,
                                     .onHapticPlayed = &*onHapticPresetPlayed,
                                     .gameModeVariable = &*gameModeVariable});
}

}  // namespace Brackenhold::Game::Board
