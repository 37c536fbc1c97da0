#include "duels/ui/views/duel_word_picker_layout.h"

#include "duels/ui/views/duel_word_picker.h"
#include "duels/ui/views/word_selector_button.h"
#include "engine/scene/component.h"
#include "engine/ui/content_height.h"
#include "engine/ui/fitters.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_item.h"
#include "engine/ui/mask.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Duels::Ui {

using namespace Brackenhold::Ui::Kit;
using namespace Brackenhold::Ui::Kit::Theme;

namespace {

constexpr float kRowHeight = 176;
constexpr float kTierWidth = 280;
constexpr float kPriceWidth = 150;
constexpr float kAvatarSize = 120;

/// The row's content and its lock shade lay their parts out alike, so the tier's name stands at one place in both.
void MakeOfferRowLine(Node& node) {
  MakeRow(node, {.spacing = kStep, .padding = {.left = kStep, .right = kStep, .bottom = kLipTile}});
}

/// A long name wraps onto a second line rather than shrinking, so every row's name stands at one size.
void AddTierName(Node& row, const std::string& tierTerm, std::optional<Color> color = std::nullopt) {
  Fix(AddText(row, tierTerm,
              {.type = Type::Action, .align = Side::Start, .color = color, .size = kTextBody, .wrap = true})
          .GetNode(),
      {kTierWidth, kRowHeight - 2 * kStep});
}

/// A tier's row: its name, its word's tiles, and for the paid tiers a coin and the price; while the tier is locked, the
/// tiles and the price give way to a shade that says when it opens beside the tier's name.
WordSelectorButton& AddOfferRow(Node& parent, std::string name, const std::string& tierTerm, bool priced) {
  Node& node = FixHeight(parent.AddChild(std::move(name)), kRowHeight);
  const ButtonParts parts = Dress(node.Add<Button>(), {.color = kCard, .radius = kRadiusTile, .lip = kLipTile});
  parts.face.SetOutlineWidth(kOutline);
  MakeOfferRowLine(parts.content);
  AddTierName(parts.content, tierTerm);
  Node& word = Grow(FixHeight(parts.content.AddChild("Word"), kRowHeight - 2 * kStep - kLipTile));
  auto& wordLayout = word.Add<RowLayout>({.spacing = kStep / 2, .widths = ChildSize::Own, .heights = ChildSize::Own});
  Node* price = nullptr;
  Label* priceLabel = nullptr;
  if (priced) {
    price = &AddRow(parts.content, "Price", {.spacing = kStep / 3});
    Fix(*price, {kPriceWidth, kTouchSize});
    AddPicture(*price, Art::kCoin, 56);
    priceLabel = &AddLabel(*price, "Amount", {.type = Type::Action, .size = kTextBody, .latinDigits = false});
  }
  Node& shade = node.AddChild("Lock").Stretch();
  shade.Add<Shape>({.color = kDeep.WithAlpha(0.82f), .corners = kRadiusTile});
  MakeOfferRowLine(shade);
  AddTierName(shade, tierTerm, kCream);
  AddPicture(shade, Art::kLock, 84);
  LocalizedLabel& lockLabel =
      AddText(shade, "Duels/Picker/Locked", {.type = Type::Body, .align = Side::Start, .color = kCream, .wrap = true});
  Grow(lockLabel.GetNode());
  shade.SetActive(false);
  return node.Add<WordSelectorButton>({.button = parts.button,
                                       .word = word,
                                       .wordLayout = wordLayout,
                                       .content = &parts.content,
                                       .lockShade = &shade,
                                       .lockLabel = &lockLabel,
                                       .price = price,
                                       .priceLabel = priceLabel,
                                       .highlight = &parts.face,
                                       .selected = kGreen,
                                       .unselected = kLine,
                                       .letterSpacing = kStep / 2});
}

/// The field over the Custom row takes the typing, unseen: the row's tiles show what it holds. It stands under the
/// row's lock.
TextField& AddCustomField(WordSelectorButton& row) {
  Node& node = row.GetNode().AddChild("CustomWordField").Stretch();
  node.SetSiblingIndex(row.GetNode().ChildCount() - 2);
  CatchTouches(node);
  Node& window = node.AddChild("Window").Stretch();
  window.Add<Mask>();
  Label& label = AddLabel(window, "Entry");
  label.GetNode().Stretch();
  label.SetAlpha(0);
  return node.Add<TextField>({.label = label});
}

}  // namespace

DuelWordPickerContent& BuildDuelWordPicker(Node& parent, PickerHost host) {
  Node& picker = parent.AddChild("DuelWordPicker").Stretch();
  // The reveal clips the content, which keeps the picker's height and stands on the clip's bottom edge, so it unrolls
  // without being squeezed.
  Node& reveal = picker.AddChild("Reveal").Stretch();
  reveal.Add<Mask>().SetEnabled(false);
  Node& column = reveal.AddChild("Column").SetAnchors({0, 0}, {1, 0}).SetPivot({0.5f, 0});
  MakeColumn(column,
             {.spacing = kStep, .padding = {.left = kMargin, .right = kMargin, .top = kStep}, .align = Anchor::kTop});
  picker.Add<HeightCopier>({.follower = column});
  // The picker fills the height it is given, and asks for its content's whole height: laid out shorter, as by a page
  // that makes room below a message from the top, its column would squeeze the texts between its fixed rows.
  picker.Add<ContentHeight>(ContentHeight::Wiring{.content = column, .flexible = 1});

  Node& header = AddRow(column, "Header", {.spacing = kStep});
  Picture& avatar = AddPicture(header, Art::kAvatarDefault, kAvatarSize);
  Node& who = Grow(AddColumn(header, "Opponent", {.spacing = 0}));
  LocalizedLabel& playingWith =
      AddText(who, "Duels/Picker/YouArePlauingWith", {.type = Type::Caption, .align = Side::Start});
  LocalizedLabel& forParams =
      AddText(who, "", {.type = Type::Heading, .align = Side::Start, .tags = true, .ellipsis = true});
  const IconButtonParts close = AddIconButton(header, "PickerCloseButton", Icon::kClose);
  close.node.SetActive(host == PickerHost::Lobby);

  if (host == PickerHost::Lobby) AddText(column, "Duels/Picker/SelectAWord", {.type = Type::Paragraph});

  Node& offers = AddColumn(column, "Offers", {.spacing = kStep});
  WordSelectorButton& easy = AddOfferRow(offers, "EasyButton", "Duels/Tier/Easy", false);
  WordSelectorButton& medium = AddOfferRow(offers, "MediumButton", "Duels/Tier/Medium", false);
  WordSelectorButton& hard = AddOfferRow(offers, "HardButton", "Duels/Tier/Hard", false);
  WordSelectorButton& veryHard = AddOfferRow(offers, "VeryHardButton", "Duels/Tier/VeryHard", true);
  WordSelectorButton& custom = AddOfferRow(offers, "CustomButton", "Duels/Tier/Custom", true);
  TextField& input = AddCustomField(custom);

  Node& footer = AddRow(column, "Footer", {.spacing = kStep});
  Node& loading = Grow(AddRow(footer, "Loading", {.spacing = kStep / 2}));
  LocalizedLabel& loadingLabel = AddText(loading, "Duels/Home/Connecting", {.type = Type::Caption});
  const PriceButtonParts refresh =
      AddPriceButton(footer, "NewWordsButton", {.term = "Duels/Picker/Refresh", .color = kPlum, .width = 640});

  // While the player types, the Custom row stands here, over a dimmed picker and above the keyboard.
  Node& overlay = picker.AddChild("CustomWordOverlay").Stretch();
  overlay.Add<Shape>({.color = kOverlay});
  Node& slot = DockTop(overlay.AddChild("Slot"), kRowHeight, 6 * kStep);
  Node& overlayActions =
      DockTop(AddRow(overlay, "TypingActions", {.spacing = kStep}), kButtonHeight, 6 * kStep + kRowHeight + 2 * kStep);
  const IconButtonParts doneTyping = AddIconButton(overlayActions, "DoneTypingButton", Icon::kClose);
  const TextButtonParts send =
      AddButton(overlayActions, "SendButton", {.term = "Duels/Picker/Send", .icon = Icon::kSend, .color = kGreen});
  overlay.SetActive(false);

  return picker.Add<DuelWordPickerContent>({.forParams = forParams,
                                            .playingWith = &playingWith.GetNode(),
                                            .opponentAvatar = &avatar,
                                            .easy = easy,
                                            .medium = medium,
                                            .hard = hard,
                                            .veryHard = veryHard,
                                            .veryHardPrice = nullptr,
                                            .customSelector = custom,
                                            .customInput = input,
                                            .refreshButton = refresh.button,
                                            .refreshPrice = &refresh.price,
                                            .loading = loading,
                                            .loadingLabel = loadingLabel,
                                            .customOverlay = &overlay,
                                            .customOverlaySlot = &slot,
                                            .customOverlaySend = &send.button,
                                            .customOverlayClose = &doneTyping.button,
                                            .closeButton = &close.button,
                                            .revealRoot = &reveal});
}

}  // namespace Brackenhold::Duels::Ui
