// The texts shown to the player, by term, in the current language.
//
// Each area ships its terms as assets/terms/<area>.json:
//   {"Menu/Level": {"en": "Level {[value]}", "fa": "مرحله {[value]}"}}
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/format.h"
#include "engine/core/json.h"

namespace Brackenhold::inline Engine {

/// The values for the "{[name]}" places of a text: `{{"value", 3}, {"name", name}}`.
class TermParameters {
 public:
  TermParameters() = default;
  TermParameters(std::initializer_list<std::pair<std::string_view, FormatValue>> values);

  void Set(std::string_view name, const FormatValue& value);
  void SetAll(const TermParameters& others);
  const std::string* Find(std::string_view name) const;
  bool IsEmpty() const { return _values.empty(); }

  /// A place without a value stays as it is. Values are not searched for further places.
  std::string Fill(std::string_view text) const;

  bool operator==(const TermParameters&) const = default;

 private:
  std::map<std::string, std::string, std::less<>> _values;
};

struct TermTexts {
  std::string en;
  std::string fa;
  /// The English for a count `value` of one, where the noun that follows it is singular ("Win a game"). Persian
  /// keeps its noun singular after every number.
  std::string enOne;
  LURBIN_JSON(en, fa, enOne)
};

/// The language and the added terms last for the run, through every scene load.
namespace Localization {

inline constexpr std::string_view kEnglish = "English";
inline constexpr std::string_view kPersian = "Persian";

/// Starts reading the shipped terms on a thread of their own, for the first lookup of the next run, which waits for
/// them. A window's start calls it before it makes the window. Only the main thread may call it.
void ReadAhead();

/// kEnglish, which a run starts with, or kPersian.
std::string_view Language();
/// "en" or "fa".
std::string_view LanguageCode();
bool IsRightToLeft();
bool HasLanguage(std::string_view name);
/// A language that the game does not have changes nothing.
void SetLanguage(std::string_view name);

/// Raised when shown texts must be looked up again: the language changed, or a term that was missed has been added.
Event<>& Changed();

/// A missing term is recorded and answers with its own name, so that it shows. The empty term is the empty text.
std::string Translate(std::string_view term, const TermParameters& parameters = {});
/// For a term that may well be absent; nothing is recorded.
std::optional<std::string> TryTranslate(std::string_view term, const TermParameters& parameters = {});
/// In the language of that name, whatever the game's is, for what speaks for the phone rather than the game. An
/// unknown name reads as English.
std::string TranslateIn(std::string_view language, std::string_view term, const TermParameters& parameters = {});
bool IsRightToLeft(std::string_view language);
bool HasTerm(std::string_view term);
/// Whether the shipped terms read a file of that name whole, with just that text: every term of a copy of it is here.
bool HoldsShippedFile(std::string_view name, std::string_view text);
/// The terms that start so, in ascending order.
std::vector<std::string> Terms(std::string_view prefix = {});

/// Adds a term for this run. One that exists keeps its texts, and the answer is false.
bool AddTerm(std::string_view term, TermTexts texts);

/// Every term that Translate was asked for in this run and does not have.
const std::set<std::string, std::less<>>& MissingTerms();

}  // namespace Localization
}  // namespace Brackenhold::inline Engine
