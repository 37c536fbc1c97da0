#include "platform/desktop/screens/share_sheet_screen.h"

#include <utility>

#include "engine/core/per_run.h"
#include "engine/core/text.h"
#include "engine/core/waits.h"
#include "engine/localization/localized_label.h"
#include "engine/render/text/display_text.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/group.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/renderer.h"
#include "platform/desktop/screens/stand_in_card.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Platform::Desktop {

using namespace Ui::Kit;

namespace {

constexpr const char* kShownName = "ShareSheet";
constexpr const char* kUnseenName = "UnseenShareSheet";

/// On the sheet's root: what it shows, and what the player answers with.
class SheetParts final : public Component {
 public:
  SheetParts(ShareSheetRequest request, Group& group, Node& card, Button& share, Button& cancel)
      : request(std::move(request)), group(group), card(card), share(share), cancel(cancel) {}

  /// The first sheet of a run shapes a dozen texts that no screen had before, more than a frame has room for: it
  /// shapes them over the frames that the picture takes to be written, with its card out of the layout, breaks the
  /// long ones into lines one a frame, is laid out in a frame of its own, sets its texts in their rooms, then paints
  /// their pictures a few rows a frame, so that the frame that shows it only draws it.
  void ReadyInSteps() {
    card.SetActive(false);
    _isReady = false;
    StartRoutine(ReadyCard());
  }

  /// Now when the sheet is ready, else once it is.
  void WhenReady(std::function<void()> show) {
    if (_isReady) return show();
    _show = std::move(show);
  }

  const ShareSheetRequest request;
  Group& group;
  Node& card;
  Button& share;
  Button& cancel;

 private:
  Routine ReadyCard() {
    do co_await NextFrame();
    while (!Layout::ShapeTextsAhead(card));
    // Breaking the long texts into lines costs as much as shaping them did: one text a frame, at the width that the
    // card gives its texts, so that the card's measure finds them all broken.
    const Insets padding = card.Get<LayoutGroup>()->Padding();
    const float room = card.Size().x - padding.left - padding.right;
    for (Label* label : card.GetAllInChildren<Label>()) {
      if (!label->Style().wrap || label->WishedWidth().preferred <= room) continue;
      co_await NextFrame();
      Layout::WishedHeight(label->GetNode(), room);
    }
    co_await NextFrame();
    Layout::WishedHeight(card, card.Size().x);
    co_await NextFrame();
    card.SetActive(true);
    do co_await NextFrame();
    while (!Layout::FitTextsAhead(card));
    co_await NextFrame();
    co_await Renderer::PaintAheadUnder(GetNode());
    co_await NextFrame();
    _isReady = true;
    if (_show) std::exchange(_show, {})();
  }

  bool _isReady = true;
  std::function<void()> _show;
};

/// The sheet built ahead, until it is shown or dropped.
PerRun<Handle<Node>> unseenSheet;

/// The shared words stand as they will be sent, digits included. Each paragraph takes the direction of its own first
/// letter, as a phone's sheet shows a Persian message with its links.
void AddSharedText(Node& card, std::string_view name, std::string_view text, Type type) {
  for (const std::string& paragraph : Text::Lines(text)) {
    if (Text::IsBlank(paragraph)) continue;
    AddLabel(card, std::string(name), {.type = type, .wrap = true, .latinDigits = true}).SetText(Literal(paragraph));
  }
}

/// Laid out like a shown one, but clear and letting touches through until `Show`.
SheetParts& BuildUnseen(const ShareSheetRequest& request) {
  Node& root = AddPhoneScreen(kUnseenName);
  Group& group = root.Add<Group>({.opacity = 0, .interactable = false, .blocksTouch = false});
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
  return root.Add<SheetParts>(request, group, card, share.button, cancel.button);
}

/// The sheet built ahead for this request, or else a new one.
SheetParts& TakeUnseen(const ShareSheetRequest& request) {
  Node* unseen = std::exchange(*unseenSheet, nullptr).Get();
  if (unseen) {
    SheetParts& parts = *unseen->Get<SheetParts>();
    if (parts.request == request) return parts;
    unseen->Destroy();
  }
  return BuildUnseen(request);
}

/// Drops the sheet built ahead unless it was shown.
class DropUnseen {
 public:
  explicit DropUnseen(Node& sheet) : _sheet(sheet) {}
  DropUnseen(const DropUnseen&) = delete;
  DropUnseen& operator=(const DropUnseen&) = delete;
  ~DropUnseen() {
    Node* unseen = _sheet.Get();
    if (!unseen || unseen->Name() != kUnseenName) return;
    if (unseenSheet->Get() == unseen) *unseenSheet = nullptr;
    unseen->Destroy();
  }

 private:
  Handle<Node> _sheet;
};

/// Lets the player see the sheet and answer it.
void Show(SheetParts& parts, std::function<void(ShareResult)> onAnswer) {
  Node& root = parts.GetNode();
  parts.group.SetOpacity(1);
  parts.group.SetInteractable(true);
  parts.group.SetBlocksTouch(true);
  const auto answer = [root = Handle<Node>(root), onAnswer = std::move(onAnswer)](ShareResult result) {
    if (Node* sheet = root.Get()) sheet->Destroy();
    onAnswer(result);
  };
  parts.share.onClick.Add(Delegate<>(&parts.share, [answer] { answer(ShareResult::Shared); }));
  parts.cancel.onClick.Add(Delegate<>(&parts.cancel, [answer] { answer(ShareResult::NotShared); }));
  HoldBackKey(root, [answer] { answer(ShareResult::NotShared); });
}

}  // namespace

std::shared_ptr<void> PrepareShareSheet(const ShareSheetRequest& request) {
  if (Node* earlier = std::exchange(*unseenSheet, nullptr).Get()) earlier->Destroy();
  SheetParts& parts = BuildUnseen(request);
  parts.ReadyInSteps();
  Node& root = parts.GetNode();
  *unseenSheet = &root;
  return std::make_shared<DropUnseen>(root);
}

void ShowShareSheet(const ShareSheetRequest& request, std::function<void(ShareResult)> onAnswer) {
  SheetParts& parts = TakeUnseen(request);
  // Shown from now on, though perhaps not ready yet: the hold of what was built ahead no longer drops it.
  parts.GetNode().SetName(kShownName);
  parts.WhenReady([&parts, onAnswer = std::move(onAnswer)] { Show(parts, onAnswer); });
}

}  // namespace Brackenhold::Platform::Desktop
