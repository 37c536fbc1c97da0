#include "platform/desktop/screens/share_sheet_screen.h"

#include <utility>

#include "engine/core/text.h"
#include "engine/localization/localized_label.h"
#include "engine/render/text/display_text.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "platform/desktop/screens/stand_in_card.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Platform::Desktop {

using namespace Ui::Kit;

namespace {

/// The shared words stand as they will be sent, digits included. Each paragraph takes the direction of its own first
/// letter, as a phone's sheet shows a Persian message with its links.
void AddSharedText(Node& card, std::string_view name, std::string_view text, Type type) {
  for (const std::string& paragraph : Text::Lines(text)) {
    if (Text::IsBlank(paragraph)) continue;
    AddLabel(card, std::string(name), {.type = type, .wrap = true, .latinDigits = true}).SetText(Literal(paragraph));
  }
}

}  // namespace

void ShowShareSheet(const ShareSheetRequest& request, std::function<void(ShareResult)> onAnswer) {
  Node& root = AddPhoneScreen("ShareSheet");
  root.AddChild("Overlay").Stretch().Add<Shape>({.color = Theme::kOverlay});
  Node& card = AddCreamCard(AddSafeArea(root, BannerRoom::No));
  AddEmblem(card, Icon::kShare, 160, Theme::kTurquoise);
  AddSharedText(card, "Subject", request.subject, Type::Heading);
  AddSharedText(card, "Text", request.text, Type::Paragraph);
  for (const std::string& file : request.files) AddSharedText(card, "Attachment", file, Type::Note);
  AddText(card, "ShareSheet/OnClipboard", {.type = Type::Note});
  Node& actions = AddColumn(card, "Actions");
  const TextButtonParts share = AddButton(actions, "ShareButton", {.term = "ShareSheet/Share"});
  const TextButtonParts cancel = AddSecondaryButton(actions, "CancelButton", {.term = "ShareSheet/Cancel"});
  // The sheet is the phone's; what is shared is the game's.
  SpeakPhoneLanguage(card);
  const auto answer = [root = Handle<Node>(root), onAnswer = std::move(onAnswer)](ShareResult result) {
    if (Node* sheet = root.Get()) sheet->Destroy();
    onAnswer(result);
  };
  share.button.onClick.Add(Delegate<>(&share.button, [answer] { answer(ShareResult::Shared); }));
  cancel.button.onClick.Add(Delegate<>(&cancel.button, [answer] { answer(ShareResult::NotShared); }));
  HoldBackKey(root, [answer] { answer(ShareResult::NotShared); });
}

}  // namespace Brackenhold::Platform::Desktop
