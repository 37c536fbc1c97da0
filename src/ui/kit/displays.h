// The pieces that show something: letter tiles, counters, badges, figures, bars and list rows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/localization/localized_label.h"
#include "engine/ui/label.h"
#include "engine/ui/shape.h"
#include "ui/kit/symbols.h"
#include "ui/kit/theme.h"
#include "ui/widgets/extended_slider.h"

namespace Brackenhold::Ui::Kit {

struct TileParts {
  Node& node;
  Shape& face;
  /// Follows the tile's size downwards, so a grid may resize the tile.
  Label& letter;
};

TileParts AddTile(Node& parent, std::string_view letter, Color color, float size);
/// The hollow tile of a letter that is not judged yet.
TileParts AddEmptyTile(Node& parent, float size);

/// A centred row for `SpellWord`.
Node& AddWordRow(Node& parent, std::string name = "Word");
/// Replaces the row's tiles with those of `word`, as large as fits `width`. Call it from a view when it is shown.
void SpellWord(Node& row, std::string_view word, Color color = Theme::kGreen, float width = Theme::kDialogContentWidth);

struct AmountParts {
  Node& node;
  Picture& icon;
  Label& amount;
};

/// A balance at the top of a screen: an icon on the end of a dark pill.
AmountParts AddPill(Node& parent, std::string name, const Sprite& icon, float width = 340);
/// A reward or a cost in a well. Several in a row share its width.
AmountParts AddAmount(Node& parent, std::string name, const Sprite& icon);

struct BadgeParts {
  Node& node;
  Shape& face;
  Label& count;
};

/// On the upper corner of `parent`. It is round, and widens for a long count.
BadgeParts AddBadge(Node& parent, Color color = Theme::kRose, float size = 68);

/// A figure over its caption. Several in a row share its width.
Label& AddStat(Node& parent, std::string name, std::string captionTerm);
/// The same, with a term for the figure whose parameters the view sets: "{[value]}%".
LocalizedLabel& AddStat(Node& parent, std::string name, std::string captionTerm, std::string figureTerm);

struct BarOptions {
  Color color = Theme::kGreen;
  float height = 48;
  /// Writes "3/10" on the bar, and makes it count in whole numbers.
  bool showsValue = false;
};

/// Fills in the reading direction, from 0 to 1 until `SetRange` says otherwise.
Ui::ExtendedSlider& AddProgressBar(Node& parent, std::string name, const BarOptions& options = {});

struct ListRowOptions {
  std::string term;
  Symbol icon;
  /// A smaller second line.
  std::optional<std::string> detailTerm;
  Color iconColor = Theme::kTurquoise;
};

struct ListRowParts {
  /// A row: what is added to it stands at its end.
  Node& node;
  Shape& face;
  LocalizedLabel& text;
  /// Null without one.
  LocalizedLabel* detail;
  /// Null without one.
  Graphic* icon;
};

ListRowParts AddListRow(Node& parent, std::string name, const ListRowOptions& options);

}  // namespace Brackenhold::Ui::Kit
