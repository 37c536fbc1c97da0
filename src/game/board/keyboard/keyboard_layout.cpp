#include "game/board/keyboard/keyboard_layout.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/key_shortcut.h"
#include "engine/ui/line_layout.h"
#include "engine/ui/sorting_override.h"
#include "game/board/board_metrics.h"
#include "game/board/keyboard/language_handler.h"
#include "game/words/rules/alphabets.h"
#include "meta/tutorial/hooks/tutorial_target.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Game::Board {
namespace {

using namespace Ui::Kit;

constexpr float kKeyHeight = 150;
constexpr float kRowGap = 20;
constexpr float kPadding = 12;
/// What a letter keeps clear of each rounded side of its key.
constexpr float kLetterInset = 8;
constexpr float kDeleteShare = 1.5f;
constexpr float kPopupWidthShare = 1.35f;
constexpr float kPopupHeight = 170;

/// The rows from the top, each from the left, as on the phones that players know.
struct Layout {
  std::string_view language;
  std::array<std::u16string_view, 3> rows;
  float keyWidth;
  float keyGap;
  float letterSize;
};

constexpr Layout kEnglish{"English", {u"QWERTYUIOP", u"ASDFGHJKL", u"ZXCVBNM"}, 100, 12, Theme::kTextButton};
/// The 32 letters in their normalised forms, in the rows of the phones' Persian keyboard. Its twelve keys to the row
/// stand close, so that the widest letters, ض and ص, fit at the size of the others.
constexpr Layout kPersian{"Persian", {u"ضصثقفغعهخحجچ", u"شسیبلاتنمکگ", u"ظطژزرذدپو"}, 88, 6, 50};

KeyType KeyTypeOf(char16_t letter) {
  return letter >= u'A' && letter <= u'Z' ? static_cast<KeyType>(letter - u'A') : KeyType::A;
}

Label& AddKeyLabel(Node& parent, float size) {
  Label& label = AddLabel(parent, "Letter", {.type = Type::Action, .color = Theme::kInk, .size = size});
  // A letter wider than its room would shrink before it reached the rounded sides of its key.
  label.GetNode().Stretch({.left = kLetterInset, .right = kLetterInset});
  TextStyle style = label.Style();
  style.opticalCenter = true;
  style.minSize = Theme::kTextSmall;
  label.SetStyle(style);
  return label;
}

/// A bigger copy of the key's face above it, drawn over the keys around it.
KeyPupUp& AddPopup(Node& key, const Layout& layout) {
  Node& node = key.AddChild("PopUp");
  node.SetAnchors({0.5f, 1}, {0.5f, 1}).SetPivot({0.5f, 0});
  node.SetSize({layout.keyWidth * kPopupWidthShare, kPopupHeight}).SetPosition({0, Theme::kStep / 2});
  node.Add<SortingOverride>(2);
  auto& group = node.Add<Group>({.blocksTouch = false});
  node.Add<Shape>({.color = Theme::kCream, .corners = Theme::kRadiusTile, .lip = Theme::kLipTile});
  Label& text = AddKeyLabel(node, 1.5f * layout.letterSize);
  return node.Add<KeyPupUp>({.canvasGroup = group, .popupText = text});
}

ButtonParts AddKeyFace(Node& row, std::string name, float width, SoundClip sound) {
  Node& node = Fix(row.AddChild(std::move(name)), {width, kKeyHeight});
  return Dress(node.Add<Button>(),
               {.color = Theme::kCream, .radius = Theme::kRadiusKey, .lip = Theme::kLipTile, .sound = sound});
}

LurbinKeyboardLetterKey& AddLetterKey(Node& row, char16_t letter, const Layout& layout) {
  const std::u16string text(1, letter);
  const ButtonParts face = AddKeyFace(row, "Key" + Text::ToUtf8(text), layout.keyWidth, Sounds::kKey);
  face.node.Add<KeyShortcut>({.letters = LettersTypedAs(letter, layout.language)});
  Label& label = AddKeyLabel(face.content, layout.letterSize);
  KeyPupUp& popup = AddPopup(face.node, layout);
  return face.node.Add<LurbinKeyboardLetterKey>(
      {.key = {.button = face.button, .data = {KeyTypeOf(letter), text}, .uiBlock2D = &face.face, .label = &label},
       .keyPupUp = &popup});
}

LurbinKeyboardDeleteKey& AddDeleteKey(Node& row, const Layout& layout) {
  const ButtonParts face = AddKeyFace(row, "DeleteKey", kDeleteShare * layout.keyWidth, Sounds::kKeyDelete);
  face.node.Add<KeyShortcut>({.key = Key::Backspace});
  face.face.SetColor(Theme::kLine);
  Pin(AddSymbol(face.content, Icon::kBackspace, 0.45f * kKeyHeight, Theme::kCream)->GetNode(), Anchor::kCenter);
  return face.node.Add<LurbinKeyboardDeleteKey>(
      {.button = face.button, .data = {KeyType::Delete, {}}, .uiBlock2D = &face.face});
}

/// Keys run left to right in both languages, so the rows are not mirrored.
Node& AddKeyRow(Node& keys, int index, const Layout& layout) {
  Node& row = keys.AddChild(fmt::format("Row{}", index + 1));
  row.Add<RowLayout>({.spacing = layout.keyGap, .widths = ChildSize::Wished, .heights = ChildSize::Wished});
  return FixHeight(row, kKeyHeight);
}

template <class Panel>
VexaLurbinKeyboard& BuildKeyboard(Node& parent, std::string_view id, const Layout& layout) {
  Node& root = parent.AddChild(std::string(id)).Stretch();
  root.Add<LanguageHandler>(Font::Bold);
  // In the board's keyboard area, on its row of buttons.
  Node& safeArea = AddSafeArea(root, BannerRoom::WhileShown);
  constexpr float kHeight = 3 * kKeyHeight + 2 * kRowGap + 2 * kPadding;
  static_assert(kHeight <= Metrics::kKeyboardHeight);
  Node& container = DockBottom(safeArea.AddChild("Container"), kHeight,
                               Metrics::kActionRowHeight + (Metrics::kKeyboardHeight - kHeight) / 2, 0);
  container.Add<ColumnLayout>({.spacing = kRowGap, .padding = Insets::All(kPadding), .align = Anchor::kTop});
  container.Add<Meta::Tutorial::TutorialTarget>({.id = Meta::Tutorial::TutorialTargetId::Keyboard});

  std::vector<LurbinKeyboardLetterKey*> letterKeys;
  LurbinKeyboardDeleteKey* deleteKey = nullptr;
  for (int index = 0; index < static_cast<int>(layout.rows.size()); ++index) {
    Node& row = AddKeyRow(container, index, layout);
    for (const char16_t letter : layout.rows[index]) letterKeys.push_back(&AddLetterKey(row, letter, layout));
    if (index + 1 == static_cast<int>(layout.rows.size())) deleteKey = &AddDeleteKey(row, layout);
  }
  return root.Add<Panel>({.frame = {.rootBlock = &safeArea},
                          .letterKeys = letterKeys,
                          .deleteKey = *deleteKey,
                          .rocketObjTemplate = &BuildRocketObject,
                          .visibleContent = &container});
}

}  // namespace

VexaLurbinKeyboard& BuildEnglishKeyboard(Node& parent) {
  return BuildKeyboard<EnglishKeyboard>(parent, Ui::LurbinPanelIds::KEYBOARDENGLISH, kEnglish);
}

VexaLurbinKeyboard& BuildPersianKeyboard(Node& parent) {
  return BuildKeyboard<PersianKeyboard>(parent, Ui::LurbinPanelIds::KEYBOARDPERSIAN, kPersian);
}

}  // namespace Brackenhold::Game::Board
