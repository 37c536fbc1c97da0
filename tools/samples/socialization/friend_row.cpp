/*
 * Lays out one friend as a card: the name takes the free width, beside a fixed-width button whose
 * caption is the uuid. That caption is the row's only store of the uuid: SetData writes it and a
 * press reads it back. CopyToClipboard also serves the friend-requests sample.
 */
#include "samples/socialization/friend_row.h"

#include "engine/core/log.h"
#include "engine/core/service.h"
#include "platform/clipboard.h"
#include "samples/sample_kit.h"

namespace Brackenhold::Pelm::Socialization::Demo {

using namespace Ui::Kit;

// The clipboard service is looked up on each call, and the copying step is passed over when none
// is found.
void CopyToClipboard(const std::string& text, std::string_view what) {
  if (auto* clipboard = FindService<Platform::IClipboard>()) clipboard->SetText(text);
  Log::Info("{} {} copied to clipboard", what, text);
}

void FriendRow::OnStarted() { _wiring.uuidButton.onClick.Add({this, &FriendRow::CopyUUID}); }

void FriendRow::CopyUUID() {
  // Before SetData the caption is empty, and a press copies nothing.
  if (!_wiring.uuid.Text().empty()) CopyToClipboard(_wiring.uuid.Text(), "UUID");
}

void FriendRow::SetData(const Models::FriendInfo& friendInfo) {
  _wiring.uuid.SetText(friendInfo.uuid);
  _wiring.playerName.SetText(friendInfo.name);
}

FriendRow& BuildFriendRow(Node& parent) {
  Node& row = Samples::AddRowCard(parent, "FriendRow");
  Label& name = AddLabel(row, "PlayerName", {.align = Side::Start});
  Grow(name.GetNode());
  const TextButtonParts copy = Samples::AddCaptionButton(row, "UuidButton", "");
  Fix(copy.node, {520, Samples::kSampleButtonHeight});
  Label& uuid = copy.text.GetLabel();
  uuid.SetFontSize(Theme::kTextSmall);
  uuid.SetLatinDigits(true);
  return row.Add<FriendRow>({.uuid = uuid, .uuidButton = copy.button, .playerName = name});
}

}  // namespace Brackenhold::Pelm::Socialization::Demo
