#include "game/board/views/result_layout.h"

#include "ui/kit/kit.h"

namespace Brackenhold::Game::Board {

using namespace Ui::Kit;

CurrentWordDisplay& AddAnswer(Node& parent) {
  Node& answer = AddColumn(parent, "Answer");
  Node& word = AddWordRow(answer, "Word");
  Label& meaning = AddLabel(answer, "Meaning", {.type = Type::Paragraph});
  return answer.Add<CurrentWordDisplay>(
      {.wordRow = word, .meaningText = &meaning, .width = Theme::kDialogContentWidth});
}

}  // namespace Brackenhold::Game::Board
