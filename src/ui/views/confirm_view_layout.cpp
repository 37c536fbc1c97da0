#include "ui/kit/kit.h"
#include "ui/views/confirm_view.h"

namespace Brackenhold::Ui {

using namespace Ui::Kit;

ConfirmView& BuildConfirmView(Node& parent) {
  const Dialog dialog = AddDialog(
      parent, "ConfirmView",
      {.title = "Confirm/Title", .emblem = Icon::kQuestion, .color = Theme::kTurquoise, .dismiss = Dismiss::Never});
  // Tags only for what a question's parameters mark, as a code's Latin digits: names come as literal text.
  LocalizedLabel& question = AddText(dialog.body, "", {.type = Type::Paragraph, .tags = true});
  Node& answers = AddRow(dialog.actions, "Answers");
  Button& cancel = AddSecondaryButton(answers, "CancelButton", {.term = "General/No"});
  Button& confirm = AddButton(answers, "ConfirmButton", {.term = "General/Yes"});
  return dialog.root.Add<ConfirmView>(
      {.frame = dialog.frame, .confirmButton = confirm, .cancelButton = cancel, .localize = question});
}

}  // namespace Brackenhold::Ui
