// Labels in the game's type styles. All of them shrink before they overflow.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/localization/localized_label.h"
#include "engine/scene/node.h"
#include "engine/ui/label.h"

namespace Brackenhold::Ui::Kit {

enum class Type : std::uint8_t {
  Huge,
  Title,
  Heading,
  Action,     ///< As on a button.
  Body,       ///< One line.
  Paragraph,  ///< Wraps, in the secondary colour.
  Caption,    ///< One small line in the secondary colour.
  Note,       ///< Small print that wraps.
};

/// `Start` is the left in English and the right in Persian.
enum class Side : std::uint8_t { Start, Center, End };

struct TextOptions {
  Type type = Type::Body;
  Side align = Side::Center;
  /// Without one, whatever reads well on the surface below.
  std::optional<Color> color;
  /// Without these, the type's own.
  std::optional<float> size;
  std::optional<bool> wrap;
  /// See `TextStyle`.
  bool tags = false;
  bool latinDigits = false;
  bool ellipsis = false;
};

/// Shows a term. With an empty one it waits for `SetTerm`.
LocalizedLabel& AddText(Node& parent, std::string term, const TextOptions& options = {});
/// For what code writes: numbers, names, words.
Label& AddLabel(Node& parent, std::string name, const TextOptions& options = {});

}  // namespace Brackenhold::Ui::Kit
