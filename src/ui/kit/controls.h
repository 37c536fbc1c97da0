// The controls other than buttons: switches, tabs, text fields, star rows and scrolling lists.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/dropdown.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_field.h"
#include "engine/ui/toggle.h"
#include "ui/kit/buttons.h"
#include "ui/kit/displays.h"
#include "ui/kit/tab_bar.h"

namespace Brackenhold::Ui::Kit {

/// A list row with a switch at its end. The toggle stands on the row's node, so the whole row takes the tap. With
/// `offIcon`, an icon or a drawing as the row's own is, the row shows that one while the switch is off, as a speaker
/// struck through.
Toggle& AddToggleRow(Node& parent, std::string name, const ListRowOptions& options, const Symbol& offIcon = {});
/// A list row that is a button, with a chevron at its end.
TextButtonParts AddButtonRow(Node& parent, std::string name, const ListRowOptions& options);

struct ValueRowParts : TextButtonParts {
  /// Before the chevron. A name, shown as it is.
  Label& value;
};

/// A button row that also shows the present value of what it opens, such as the language in use.
ValueRowParts AddValueRow(Node& parent, std::string name, const ListRowOptions& options);

/// A list row that shows the chosen one of several texts at its end, and opens the list of them under itself. The
/// texts are names, shown as they are, not terms.
Dropdown& AddDropdownRow(Node& parent, std::string name, const ListRowOptions& options);

struct TabOptions {
  std::string name;
  std::string term;
};

/// The first tab starts out chosen.
TabBar& AddTabs(Node& parent, std::string name, const std::vector<TabOptions>& tabs);

struct FieldOptions {
  /// A term, shown while the field is empty.
  std::string placeholder;
  /// More than one makes a field that wraps and takes line breaks.
  int lines = 1;
  bool latinDigits = false;
  /// On one line: a focus selects the text that the game put there, so that what is typed replaces it.
  bool selectsAllOnFocus = false;
};

TextField& AddTextField(Node& parent, std::string name, const FieldOptions& options = {});

struct StarRow {
  Node& holder;
  /// "Star_0" to "Star_4", each with its filled picture as its first child.
  std::vector<Node*> stars;
  /// Empty unless the stars are tappable.
  std::vector<Button*> buttons;
};

struct StarRowOptions {
  float size = 132;
  bool tappable = false;
  /// The first star stands at the right in both languages.
  bool fromTheRight = false;
};

/// Five stars, none filled; the first stands where the language starts a row.
StarRow AddStarRow(Node& parent, const StarRowOptions& options);
/// Fills the first `count` stars of the row's holder.
void FillStars(Node& holder, int count);

/// Adds a masked viewport and returns the column in it. Its parent still needs a scroll view, of whatever class.
Node& AddListContent(Node& parent, std::string name, float spacing = Theme::kStep);

/// Takes the spare height of its column; in a dialog give it one with `FixHeight`. Rows go into its `Content()`.
template <class View = ScrollView>
View& AddScrollList(Node& parent, std::string name, float spacing = Theme::kStep) {
  Node& content = AddListContent(parent, std::move(name), spacing);
  return content.Parent()->Add<View>({.content = content});
}

}  // namespace Brackenhold::Ui::Kit
