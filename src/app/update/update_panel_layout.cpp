#include "app/update/update_panel.h"
#include "ui/kit/kit.h"

namespace Brackenhold::App {

using namespace Ui::Kit;

UpdatePanel& BuildUpdatePanel(Node& parent) {
  const Dialog dialog =
      AddDialog(parent, "UpdatePanel", {.title = "Update/Title", .emblem = Icon::kUpdate, .color = Theme::kTurquoise});
  AddText(dialog.body, "Update/Message", {.type = Type::Paragraph});
  Shape& well = AddWell(dialog.body, "ChangeLog");
  // Inset as a list row's text is, so that the notes line up with the rows of the other dialogs.
  const float inset = 1.5f * Theme::kStep;
  MakeColumn(well.GetNode(), {.padding = {.left = inset, .right = inset, .top = Theme::kStep, .bottom = Theme::kStep}});
  Label& changeLog = AddLabel(well.GetNode(), "ChangeLogText", {.type = Type::Note, .align = Side::Start});
  Button& update = AddButton(dialog.actions, "DownloadButton", {.term = "Update/Now", .icon = Icon::kDownload});
  return dialog.root.Add<UpdatePanel>(
      {.frame = dialog.frame, .changeLogWell = well.GetNode(), .changeLogText = changeLog, .updateButton = update});
}

}  // namespace Brackenhold::App
