#include "duels/ui/views/duel_join_code_content.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Duels::Ui {

using namespace Brackenhold::Ui::Kit;
using namespace Brackenhold::Ui::Kit::Theme;

DuelJoinCodeContent& AddDuelJoinCodeForm(Node& parent) {
  Node& form = AddWell(parent, "JoinCode").GetNode();
  MakeColumn(form, {.spacing = kStep / 2, .padding = Insets::All(kStep)});
  AddText(form, "Duels/Lobby/HaveCode", {.type = Type::Caption, .align = Side::Start});
  Node& row = AddRow(form, "CodeRow", {.spacing = kStep / 2});
  // Codes are Latin and read left to right in both languages.
  TextField& input =
      AddTextField(row, "JoinCodeInput", {.placeholder = "Duels/Lobby/CodePlaceholder", .latinDigits = true});
  Button& paste = AddIconButton(row, "JoinCodePasteButton", Icon::kPaste, {.size = kTouchSize}).button;
  // New duel is the lobby's main action; joining by a code is the other way in.
  Button& join =
      AddSecondaryButton(row, "JoinCodeButton", {.term = "Duels/Lobby/Join", .width = 260, .height = kTouchSize})
          .button;
  return form.Add<DuelJoinCodeContent>({.codeInput = input, .pasteButton = paste, .joinButton = join});
}

}  // namespace Brackenhold::Duels::Ui
