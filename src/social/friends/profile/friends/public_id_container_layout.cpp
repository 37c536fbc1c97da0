/*
 * Builds the code field as a single row: caption, code and copy button inside a well.
 */
#include "social/friends/profile/friends/public_id_container.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Social::Friends {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

PublicIdContainer& AddPublicIdContainer(Node& parent) {
  Node& well = AddWell(parent, "PublicIdContainer").GetNode();
  MakeRow(well, {.spacing = kStep / 2, .padding = Insets::All(kStep / 2)});
  AddText(well, "Friends/Code/Yours", {.type = Type::Caption});
  // Codes are Latin and read left to right in both languages.
  Label& code = AddLabel(well, "PublicIdText", {.type = Type::Heading, .latinDigits = true});
  Grow(code.GetNode());
  Button& copy = AddIconButton(well, "CopyCodeButton", Icon::kCopy, {.size = kTouchSize}).button;
  // The component sits on the well's own node, so when Refresh finds no code it hides the caption
  // and the button along with the text.
  return well.Add<PublicIdContainer>({.idText = code, .copyButton = copy});
}

}  // namespace Brackenhold::Social::Friends
