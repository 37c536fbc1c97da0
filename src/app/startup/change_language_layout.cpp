/*
 * Builds the language dialog from kit parts and puts the view component on its root, wired to the
 * frame, the two buttons and their icons.
 */
#include "app/startup/change_language_view.h"
#include "ui/kit/kit.h"

namespace Brackenhold::App {

using namespace Ui::Kit;

ChangeLanguageView& BuildChangeLanguageView(Node& parent) {
  const Dialog dialog = AddDialog(
      parent, "ChangeLanguage",
      {.title = "Language/Title", .emblem = Icon::kLanguage, .color = Theme::kTurquoise, .dismiss = Dismiss::ByButton});
  // Starts hidden; the view touches it only when shown with data that says whether it may close,
  // so the start-up question, opened without data, leaves it hidden.
  dialog.frame.closeButton->GetNode().SetActive(false);
  // Asked before the game knows which language its player reads, so in both.
  AddText(dialog.body, "Language/AskInPersian", {.type = Type::Paragraph});
  AddText(dialog.body, "Language/AskInEnglish", {.type = Type::Paragraph});
  const TextButtonParts english =
      AddButton(dialog.actions, "EnglishButton", {.term = "Language/English", .icon = Icon::kCheck});
  const TextButtonParts persian =
      AddButton(dialog.actions, "PersianButton", {.term = "Language/Persian", .icon = Icon::kCheck});
  // The check icon of each button doubles as its mark of the language in use, so both buttons must
  // have one.
  return dialog.root.Add<ChangeLanguageView>({.frame = dialog.frame,
                                              .englishButton = english,
                                              .persianButton = persian,
                                              .englishMark = english.icon->GetNode(),
                                              .persianMark = persian.icon->GetNode()});
}

}  // namespace Brackenhold::App
