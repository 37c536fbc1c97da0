/*
 * Handles stored text that cannot be parsed: one function wraps the parser's error, another moves
 * the text to a second key.
 */
#include "foundation/variables/saved_variable.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace Brackenhold::inline Foundation {

void ThrowUnreadableSave(const std::string& key, const std::string& text) {
  constexpr int kShownUnits = 200;
  const int length = Text::Utf16Length(text);
  const std::string shown = length > kShownUnits ? Text::Utf16Prefix(text, kShownUnits) + "..." : text;
  // The type matters: SetAsideIfUnreadable catches std::invalid_argument.
  std::throw_with_nested(
      std::invalid_argument(fmt::format("Unreadable save '{0}' ({1} chars): {2}", key, length, shown)));
}

void SetAsideUnreadableSave(const std::string& key, const std::string& reason) {
  // Copy before deleting, or the text would be lost. An earlier text set aside under this key is
  // overwritten.
  Prefs::SetString(key + std::string(kUnreadableSuffix), Prefs::GetString(key));
  Prefs::DeleteKey(key);
  Log::Warning("{}; it starts over, and the text is kept under {}{}", reason, key, kUnreadableSuffix);
}

bool HoldsNoRecord(std::string_view text) { return text.empty() || Text::Trim(text) == "null"; }

}  // namespace Brackenhold::inline Foundation
