// Regular expressions over UTF-8 text, with Unicode classes and look-around.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brackenhold::inline Engine {

/// A compiled pattern. It never changes, so it can be a `static const` that threads share.
/// "(?i)" at the start of the pattern ignores case.
class Regex {
 public:
  /// The whole match, then each group; a group that took no part is empty.
  using Groups = std::vector<std::string>;

  /// Throws std::invalid_argument when the pattern is malformed.
  explicit Regex(std::string_view pattern);

  /// Whether the pattern covers the whole text. Unlike "$" this does not forgive a final line break.
  bool Matches(std::string_view text) const;
  std::optional<Groups> Find(std::string_view text) const;
  std::vector<Groups> FindAll(std::string_view text) const;
  /// Replaces every match; "$1" in `replacement` stands for the first group.
  std::string Replace(std::string_view text, std::string_view replacement) const;

  /// A pattern that matches `text` literally.
  static std::string Escape(std::string_view text);

 private:
  struct Pattern;
  std::shared_ptr<const Pattern> _pattern;
};

}  // namespace Brackenhold::inline Engine
