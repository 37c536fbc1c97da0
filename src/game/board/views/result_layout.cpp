/*
 * Builds pieces for the result views out of kit parts and returns the component that a view then
 * drives: the answer with its meaning, and a confetti emitter. Neither function starts anything
 * itself.
 */
#include "game/board/views/result_layout.h"

#include "ui/kit/kit.h"

namespace Brackenhold::Game::Board {

using namespace Ui::Kit;

// The component sits on the column that holds both the word row and the meaning, and the dialog's
// content width is the room it gets for the tiles.
CurrentWordDisplay& AddAnswer(Node& parent) {
  Node& answer = AddColumn(parent, "Answer");
  Node& word = AddWordRow(answer, "Word");
  Label& meaning = AddLabel(answer, "Meaning", {.type = Type::Paragraph});
  return answer.Add<CurrentWordDisplay>(
      {.wordRow = word, .meaningText = &meaning, .width = Theme::kDialogContentWidth});
}

ParticleEmitter& AddConfetti(Node& parent, std::string name, int burst) {
  // A floating node of no size acts as a bare point, so it adds no extent of its own. The
  // directions run from 30 to 150, evenly around 90, which is straight up.
  Node& node = Float(parent.AddChild(std::move(name)).SetSize(Vec2(0)));
  return node.Add<ParticleEmitter>({.sprite = Art::kConfetti,
                                    .colors = {Theme::kGold, Theme::kGreen, Theme::kOrange, Theme::kRose, Theme::kPlum},
                                    .burst = burst,
                                    .lifetime = {1.2f, 1.8f},
                                    .size = {28, 44},
                                    .direction = {30, 150},
                                    .speed = {700, 1300},
                                    .spin = {-360, 360},
                                    .gravity = {0, -1400},
                                    .drag = 1.2f,
                                    .fade = 0.25f});
}

}  // namespace Brackenhold::Game::Board
