// The frame that every sample scene shares, built from the kit: the night sky, room for the switcher's row at the
// top, the sample's heading and its status line, and the buttons and lists that the samples are made of.
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Samples {

/// The switcher's row of buttons, which stands over every scene.
inline constexpr int kSwitcherColumns = 5;
inline constexpr float kSwitcherButtonWidth = 204;
inline constexpr float kSwitcherSpacing = Ui::Kit::Theme::kStep / 2;
inline constexpr float kSampleButtonHeight = Ui::Kit::Theme::kTouchSize;

struct SamplePage {
  Node& root;
  /// A column under the heading for the sample's fields and buttons, from the top down.
  Node& body;
  /// The one line in which the sample writes its state. It stands under the body, at the top of a scrolling list
  /// that takes the rest of the page, so that a long answer never overflows.
  Label& status;
  /// The column for the sample's rows, under the status line in the same list.
  Node& rows;
};

/// Height of the switcher's rows, which every sample page leaves free at its top.
float SwitcherHeight();

/// `titleTerm` names the sample.
SamplePage AddSamplePage(Node& root, std::string titleTerm);
/// A wrapping line of text that code writes; player names and server texts go in as they are.
Label& AddSampleText(Node& parent, std::string name, Ui::Kit::Type type = Ui::Kit::Type::Paragraph);
/// A row of buttons that share its width.
Node& AddButtonRow(Node& parent, std::string name);
Ui::Kit::TextButtonParts AddSampleButton(Node& parent, std::string name, std::string term);
/// A button whose caption the sample writes itself.
Ui::Kit::TextButtonParts AddCaptionButton(Node& parent, std::string name, std::string_view caption);
/// The first label on the button's node or under it.
Label* CaptionOf(const Button& button);
/// One row of a list: a card that lays its children out in a row.
Node& AddRowCard(Node& parent, std::string name);

}  // namespace Brackenhold::Samples
