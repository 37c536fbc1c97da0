/*
 * Builds the change-name dialog from the kit's parts and returns its view. The body holds the name
 * field above the avatar grid, each under a caption, and the save button sits among the dialog's
 * actions. The grid is left empty here: the view fills it through the pointer to
 * BuildAvatarButton, which makes one round button per call.
 */
#include "social/friends/profile/views/change_name_view.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Social::Friends {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

namespace {

constexpr float kAvatarSize = 140;
constexpr int kAvatarColumns = 5;

SelectAvatarButton& BuildAvatarButton(Node& container) {
  Node& node = Fix(container.AddChild("AvatarChoice"), Vec2(kAvatarSize));
  Button& button = node.Add<Button>();
  AddClickFeedback(button);
  // A corner radius of half the size, 70 of 140, makes the square a circle.
  Shape& border = node.Add<Shape>({.color = kGold, .corners = kAvatarSize / 2, .hollow = true});
  border.SetOutlineWidth(8);
  // The picture is 116 wide, which leaves 12 on each side for the border of 8.
  Picture& avatar = AddPicture(node, Art::kAvatarDefault, kAvatarSize - 24);
  Pin(avatar.GetNode(), Anchor::kCenter);
  // The border shape stays in place for every avatar; selection only switches its colour between
  // gold and clear.
  return node.Add<SelectAvatarButton>({.button = button,
                                       .avatarImage = avatar,
                                       .borderImage = border,
                                       .borderSelectedColor = kGold,
                                       .borderUnselectedColor = Color::Clear()});
}

}  // namespace

ChangeNameView& BuildChangeNameView(Node& parent) {
  const Dialog dialog =
      AddDialog(parent, "ChangeNameView", {.title = "Profile/ChangeName/Title", .emblem = Icon::kEdit, .color = kPlum});
  AddText(dialog.body, "Profile/ChangeName/NameLabel", {.type = Type::Caption, .align = Side::Start});
  // The field opens with the name the player has, often one the server made up: the first tap selects it, so that
  // typing gives a name of the player's own instead of one added to it.
  TextField& field =
      AddTextField(dialog.body, "NameInput",
                   {.placeholder = "Profile/ChangeName/Placeholder", .latinDigits = true, .selectsAllOnFocus = true});
  AddText(dialog.body, "Profile/ChangeName/AvatarLabel", {.type = Type::Caption, .align = Side::Start});
  // The cells use the same size constant as the buttons, so a change to it keeps both in step.
  Node& avatars = AddGrid(dialog.body, "Avatars", kAvatarColumns, Vec2(kAvatarSize), kStep / 2);
  Button& save = AddButton(dialog.actions, "SaveButton", {.term = "Profile/ChangeName/Save"}).button;
  return dialog.root.Add<ChangeNameView>({.frame = dialog.frame,
                                          .inputField = field,
                                          .saveButton = save,
                                          .changeProfileAvatarGameEvent = &*changeProfileAvatarGameEvent,
                                          .avatarDatabase = ShippedAvatars(),
                                          .avatarTemplate = &BuildAvatarButton,
                                          .avatarsContainer = avatars});
}

}  // namespace Brackenhold::Social::Friends
