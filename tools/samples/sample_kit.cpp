#include "samples/sample_kit.h"

#include "samples/sample_scenes.h"

namespace Brackenhold::Samples {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

float SwitcherHeight() {
  const int count = static_cast<int>(SampleScenes().size());
  const int rows = (count + kSwitcherColumns - 1) / kSwitcherColumns;
  return static_cast<float>(rows) * kSampleButtonHeight + static_cast<float>(rows - 1) * kSwitcherSpacing;
}

SamplePage AddSamplePage(Node& root, std::string titleTerm) {
  AddBackground(root);
  Node& safe = AddSafeArea(root, BannerRoom::No);
  Node& page = AddColumn(safe, "SamplePage", {.spacing = kStep, .align = Anchor::kTop});
  page.Stretch({kMargin, kMargin, kStep, kStep});
  // The switcher's row stands in front of every scene, at the top of the safe area.
  AddGap(page, SwitcherHeight());
  AddText(page, std::move(titleTerm), {.type = Type::Heading});
  Node& body = AddColumn(page, "Controls", {.spacing = kStep / 2});
  ScrollView& output = AddScrollList(page, "Output", kStep);
  Label& status = AddSampleText(output.Content(), "StatusText");
  Node& rows = AddColumn(output.Content(), "Rows", {.spacing = kStep / 2});
  return {root, body, status, rows};
}

Label& AddSampleText(Node& parent, std::string name, Type type) {
  // The samples write the backend's own English, ids and codes among it, whose digits stay Latin.
  Label& text =
      AddLabel(parent, std::move(name), {.type = type, .align = Side::Start, .wrap = true, .latinDigits = true});
  // A long answer wraps at full size and lengthens its list, rather than shrinking into the line's first height.
  TextStyle style = text.Style();
  style.minSize = 0;
  text.SetStyle(style);
  return text;
}

Node& AddButtonRow(Node& parent, std::string name) { return AddRow(parent, std::move(name), {.spacing = kStep / 2}); }

TextButtonParts AddSampleButton(Node& parent, std::string name, std::string term) {
  return AddSecondaryButton(parent, std::move(name), {.term = std::move(term), .height = kSampleButtonHeight});
}

TextButtonParts AddCaptionButton(Node& parent, std::string name, std::string_view caption) {
  TextButtonParts parts = AddSampleButton(parent, std::move(name), "");
  parts.text.GetLabel().SetText(caption);
  parts.text.GetLabel().SetLatinDigits(true);
  return parts;
}

Label* CaptionOf(const Button& button) { return button.GetNode().GetInChildren<Label>(Search::IncludeInactive); }

Node& AddRowCard(Node& parent, std::string name) {
  Shape& card = AddCard(parent, std::move(name));
  MakeRow(card.GetNode(), {.spacing = kStep / 2, .padding = Insets::All(kStep / 2)});
  return card.GetNode();
}

}  // namespace Brackenhold::Samples
