/*
 * Looks terms up in one table per run, filled from the shipped files and then by `AddTerm`. The
 * files are read on a thread started by `ReadAhead`, or on the spot when nothing was read ahead;
 * either way their errors are logged only when the table is taken. A lookup picks the Persian or
 * English text and fills in its parameters. Terms that were missed are remembered, so that adding
 * one later can raise `Changed` and have the shown texts looked up again.
 */
#include "engine/localization/localization.h"

#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <future>
#include <string_view>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/text.h"
#include "engine/storage/files.h"
#include "engine/ui/label.h"

namespace Brackenhold::inline Engine {
namespace {

using TermTable = std::map<std::string, TermTexts, std::less<>>;

/// Each file read whole, by its name: a digest of its text, so that a copy of it is known without reading it again.
using FileDigests = std::map<std::string, std::size_t, std::less<>>;

// Only good for comparing within one process: `std::hash` may give other values in the next, so a
// digest must not be saved.
std::size_t DigestOf(std::string_view text) { return std::hash<std::string_view>()(text); }

/// The shipped terms with the files that could not be read, whose errors the main thread logs.
struct ShippedTerms {
  TermTable table;
  FileDigests files;
  std::vector<std::string> errors;
};

// Logs nothing itself, because it may run on the thread of `ReadAhead`; errors travel back in the
// result. One unreadable file costs only its own terms.
ShippedTerms ReadShippedTerms(const Path& folder) {
  std::error_code noFolder;
  // The set sorts the paths, since a directory lists its files in no fixed order. A folder that
  // cannot be opened gives an empty set rather than an exception.
  const std::set<Path> files(std::filesystem::directory_iterator(folder, noFolder), {});
  ShippedTerms shipped;
  for (const Path& file : files) {
    try {
      const std::string text = Files::Read(file);
      // `merge` keeps a key that is already there, so of two files with the same term the first by
      // path wins. A file that fails to parse throws before this adds anything, and gets no digest
      // either.
      shipped.table.merge(FromJsonText<TermTable>(text));
      shipped.files.emplace(file.filename().string(), DigestOf(text));
    } catch (const std::exception& error) {
      shipped.errors.push_back(fmt::format("Cannot read the terms of {}: {}", file.filename().string(), error.what()));
    }
  }
  return shipped;
}

/// What `ReadAhead` is reading, until a run's first lookup takes it.
std::future<ShippedTerms>& TermsAhead() {
  // Shared by all runs, unlike the state below.
  static std::future<ShippedTerms> reading;
  return reading;
}

ShippedTerms LoadShippedTerms() {
  std::future<ShippedTerms>& ahead = TermsAhead();
  // `get` leaves the future invalid, so the result serves one run; a later run reads the files
  // itself unless `ReadAhead` was called again.
  ShippedTerms shipped = ahead.valid() ? ahead.get() : ReadShippedTerms(Files::Shipped("terms"));
  for (const std::string& error : std::exchange(shipped.errors, {})) Log::Error("{}", error);
  return shipped;
}

struct State {
  bool persian = false;
  std::set<std::string, std::less<>> missing;
  Event<> changed;
};

PerRun<State> state;
PerRun<ShippedTerms> terms{LoadShippedTerms};

}  // namespace

TermParameters::TermParameters(std::initializer_list<std::pair<std::string_view, FormatValue>> values) {
  for (const auto& [name, value] : values) Set(name, value);
}

void TermParameters::Set(std::string_view name, const FormatValue& value) {
  _values[std::string(name)] = ToText(value);
}

// Values of the same name are replaced; the others stay.
void TermParameters::SetAll(const TermParameters& others) {
  for (const auto& [name, value] : others._values) _values[name] = value;
}

const std::string* TermParameters::Find(std::string_view name) const {
  const auto found = _values.find(name);
  return found == _values.end() ? nullptr : &found->second;
}

// Copies the text piece by piece. With `value` set to 12, "Level {[value]}" has `open` at 6 and
// `close` at 13: "Level " and "12" are appended, and 15 characters are dropped from the front.
// Without a value, the piece is copied up to and including its "]}".
std::string TermParameters::Fill(std::string_view text) const {
  std::string result;
  while (true) {
    const size_t open = text.find("{[");
    const size_t close = text.find("]}", open);
    // Covers a missing "{[" too: searching from `npos` finds nothing. What is left of the text is
    // then appended as it is.
    if (close == std::string_view::npos) return result.append(text);
    const std::string* value = Find(text.substr(open + 2, close - open - 2));
    result += text.substr(0, value ? open : close + 2);
    if (value) result += *value;
    text.remove_prefix(close + 2);
  }
}

namespace Localization {

void ReadAhead() {
  std::future<ShippedTerms>& ahead = TermsAhead();
  // The thread is handed the folder rather than asking for it, as the fonts' is: a game that quits before its first
  // frame waits for this thread among its static objects, after the place of the shipped files may be gone.
  if (!ahead.valid()) ahead = std::async(std::launch::async, ReadShippedTerms, Files::Shipped("terms"));
}

std::string_view Language() { return state->persian ? kPersian : kEnglish; }
std::string_view LanguageCode() { return state->persian ? "fa" : "en"; }
bool IsRightToLeft() { return state->persian; }

bool HasLanguage(std::string_view name) {
  return Text::EqualsIgnoreCase(name, kEnglish) || Text::EqualsIgnoreCase(name, kPersian);
}

void SetLanguage(std::string_view name) {
  // Choosing the current language again raises nothing.
  if (!HasLanguage(name) || Text::EqualsIgnoreCase(name, Language())) return;
  // The language and the digits are set before the event, since its listeners read them while they
  // refresh.
  state->persian = Text::EqualsIgnoreCase(name, kPersian);
  Label::UsePersianDigits(state->persian);
  Changed().Raise();
}

Event<>& Changed() { return state->changed; }

namespace {

std::optional<std::string> TryTranslate(bool persian, std::string_view term, const TermParameters& parameters) {
  const auto found = terms->table.find(term);
  if (found == terms->table.end()) return std::nullopt;
  const TermTexts& texts = found->second;
  if (persian) return parameters.Fill(texts.fa);
  const std::string* count = parameters.Find("value");
  // The count is compared as text, so "1" takes `enOne` but "1.0" takes `en`. A term without
  // `enOne` uses `en` for one as well.
  return parameters.Fill(count && *count == "1" && !texts.enOne.empty() ? texts.enOne : texts.en);
}

std::string Translate(bool persian, std::string_view term, const TermParameters& parameters) {
  if (std::optional<std::string> text = TryTranslate(persian, term, parameters)) return std::move(*text);
  // `emplace` reports only the first miss as new, so a label that refreshes often logs its missing
  // term once a run.
  if (!term.empty() && state->missing.emplace(term).second) Log::Warning("Missing term: {}", term);
  return std::string(term);
}

}  // namespace

std::string Translate(std::string_view term, const TermParameters& parameters) {
  return Translate(state->persian, term, parameters);
}

std::optional<std::string> TryTranslate(std::string_view term, const TermParameters& parameters) {
  return TryTranslate(state->persian, term, parameters);
}

std::string TranslateIn(std::string_view language, std::string_view term, const TermParameters& parameters) {
  return Translate(IsRightToLeft(language), term, parameters);
}

bool IsRightToLeft(std::string_view language) { return Text::EqualsIgnoreCase(language, kPersian); }

bool HasTerm(std::string_view term) { return terms->table.contains(term); }

bool HoldsShippedFile(std::string_view name, std::string_view text) {
  // Files are known by name without their folder, extension included.
  const auto found = terms->files.find(name);
  return found != terms->files.end() && found->second == DigestOf(text);
}

std::vector<std::string> Terms(std::string_view prefix) {
  std::vector<std::string> names;
  const TermTable& table = terms->table;
  // Terms with the same prefix lie side by side in the sorted table, so the walk starts at the
  // first that could match and stops at the first that does not. The empty prefix matches all of
  // them.
  for (auto entry = table.lower_bound(prefix); entry != table.end() && entry->first.starts_with(prefix); ++entry) {
    names.push_back(entry->first);
  }
  return names;
}

bool AddTerm(std::string_view term, TermTexts texts) {
  if (!terms->table.try_emplace(std::string(term), std::move(texts)).second) return false;
  // Only a term that `Translate` missed can be on show as its bare name, so adding others spares
  // the listeners a refresh. A miss in `TryTranslate` does not count.
  if (state->missing.erase(std::string(term)) > 0) Changed().Raise();
  return true;
}

const std::set<std::string, std::less<>>& MissingTerms() { return state->missing; }

}  // namespace Localization
}  // namespace Brackenhold::inline Engine
