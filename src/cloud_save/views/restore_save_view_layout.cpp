/*
 * Builds the prompt's dialog in its offer state and hands the controls to the view. The two rows
 * become the slots between which the view later moves the buttons, so the creation order here must
 * match the slot indices. The wiring keeps references to the labels and buttons and pointers to
 * the rows, so these nodes have to live as long as the view uses them.
 */
#include "cloud_save/views/restore_save_view.h"
#include "ui/kit/kit.h"

namespace Brackenhold::CloudSave {

using namespace Ui::Kit;

RestoreSaveView& BuildRestoreSaveView(Node& parent) {
  const Dialog dialog = AddDialog(parent, "RestoreSaveView",
                                  {.title = RestoreSaveView::TitleTerm,
                                   .emblem = Icon::kDownload,
                                   .color = Theme::kGreen,
                                   .dismiss = Dismiss::Never});
  LocalizedLabel& message = AddText(dialog.body, AccountSaveDecision::FoundMessageTerm, {.type = Type::Paragraph});
  LocalizedLabel& info = AddText(dialog.body, RestoreSaveView::InfoTerm, {.type = Type::Paragraph});
  Node& top = AddRow(dialog.actions, "TopSlot");
  Node& bottom = AddRow(dialog.actions, "BottomSlots");
  // The terms given here are the offer's; ShowState sets the labels again on each show.
  const TextButtonParts primary = AddButton(top, "PrimaryButton", {.term = RestoreSaveView::RestoreTerm});
  // Added before the secondary button, which gives the bottom row the order 0 and 1 that the left
  // and right slots name.
  const TextButtonParts askLater =
      AddSecondaryButton(bottom, "AskLaterButton", {.term = RestoreSaveView::AskLaterTerm});
  const TextButtonParts secondary =
      AddSecondaryButton(bottom, "SecondaryButton", {.term = RestoreSaveView::KeepDeviceTerm});
  // The left and center slots share index 0 because they serve different states: in the warning
  // Ask Later is inactive and the primary button stands in front of it.
  return dialog.root.Add<RestoreSaveView>({.frame = dialog.frame,
                                           .title = dialog.title,
                                           .message = message,
                                           .info = info,
                                           .primaryButton = primary,
                                           .primaryLabel = primary.text,
                                           .secondaryButton = secondary,
                                           .secondaryLabel = secondary.text,
                                           .askLaterButton = askLater,
                                           .topSlot = {.row = &top, .index = 0},
                                           .bottomRightSlot = {.row = &bottom, .index = 1},
                                           .bottomLeftSlot = {.row = &bottom, .index = 0},
                                           .bottomCenterSlot = {.row = &bottom, .index = 0}});
}

}  // namespace Brackenhold::CloudSave
