/*
 * Builds and fills one card of a friend list: the player's name, a button that shows and copies
 * the public code, and two action buttons. The builder wires the parts, SetData supplies the
 * player, and SetAction is called once for each action button to give it a caption and a callback
 * or to hide it.
 */
#include "samples/socialization/friend_request_row.h"

#include "engine/render/text/display_text.h"
#include "samples/sample_kit.h"
#include "samples/socialization/friend_row.h"

namespace Brackenhold::Pelm::Socialization::Demo {

using namespace Ui::Kit;

// Added once; CopyCode reads _publicId at the click, so SetData can refill the row without
// touching the button.
void FriendRequestRow::OnStarted() { _wiring.detailButton.onClick.Add({this, &FriendRequestRow::CopyCode}); }

void FriendRequestRow::CopyCode() {
  // Empty until SetData has run, and then a click copies nothing.
  if (!_publicId.empty()) CopyToClipboard(_publicId, "Player code");
}

void FriendRequestRow::SetData(const Logic::FriendEntry& entry, const std::string& since) {
  _publicId = entry.public_id;
  // A player without a name appears under the username: name "" and username "ann7" show "ann7".
  _wiring.playerName.SetText(entry.name.empty() ? entry.username : entry.name);
  // The server's texts are quoted, so that none of their characters reads as a tag.
  _wiring.detail.SetText(Literal(entry.public_id) + "\n<size=80%>" + Literal(since) + "</size>");
}

void FriendRequestRow::SetAction(bool primary, const std::optional<std::string>& label, Callback onClick) {
  Button& button = primary ? _wiring.primaryButton : _wiring.secondaryButton;
  button.GetNode().SetActive(label.has_value());
  // Cleared before the early return, so a hidden button keeps no old callback, and setting an
  // action twice leaves one callback rather than two.
  button.onClick.Clear();
  if (!label) return;
  if (Label* caption = Samples::CaptionOf(button)) caption->SetText(*label);
  button.onClick.Add(std::move(onClick));
}

FriendRequestRow& BuildFriendRequestRow(Node& parent) {
  Node& card = AddCard(parent, "FriendRequestRow").GetNode();
  MakeColumn(card, {.spacing = Theme::kStep / 2, .padding = Insets::All(Theme::kStep / 2)});
  Node& top = Samples::AddButtonRow(card, "Player");
  Label& name = AddLabel(top, "PlayerName", {.align = Side::Start});
  Grow(name.GetNode());
  const TextButtonParts code = Samples::AddCaptionButton(top, "DetailButton", "");
  // The code button keeps a fixed width, and the name label grows into the rest of the line.
  Fix(code.node, {420, Samples::kSampleButtonHeight});
  // The detail text is the code button's own caption, so a tap on the text copies the code.
  Label& detail = code.text.GetLabel();
  // SetData wraps its second line in a size tag, which would show as plain characters with tags
  // off.
  detail.SetTags(true);
  detail.SetWrap(true);
  detail.SetLatinDigits(true);
  detail.SetFontSize(Theme::kTextSmall);
  Node& actions = Samples::AddButtonRow(card, "Actions");
  // Both action buttons start visible with empty captions, until SetAction has been called for
  // each.
  Button& primary = Samples::AddCaptionButton(actions, "PrimaryButton", "").button;
  Button& secondary = Samples::AddCaptionButton(actions, "SecondaryButton", "").button;
  return card.Add<FriendRequestRow>({.playerName = name,
                                     .detail = detail,
                                     .detailButton = code.button,
                                     .primaryButton = primary,
                                     .secondaryButton = secondary});
}

}  // namespace Brackenhold::Pelm::Socialization::Demo
