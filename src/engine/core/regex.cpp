/*
 * Bridges UTF-8 text and ICU, whose strings are UTF-16. The constructor compiles a pattern once,
 * and copies of a Regex share it. Each call that looks through a text builds its own Search, which
 * holds the converted text, the matcher and the error status, so the shared pattern stays
 * unchanged. Results are copied back to UTF-8 and outlive the Search.
 */
#include "engine/core/regex.h"

#include <fmt/format.h>
#include <unicode/regex.h>

#include <cctype>
#include <stdexcept>

namespace Brackenhold::inline Engine {
namespace {

icu::UnicodeString ToIcu(std::string_view text) {
  return icu::UnicodeString::fromUTF8({text.data(), static_cast<int32_t>(text.size())});
}

std::string FromIcu(const icu::UnicodeString& text) {
  std::string result;
  return text.toUTF8String(result);
}

/// One pass of a pattern over a text, which the matcher only borrows.
struct Search {
  Search(const icu::RegexPattern& pattern, std::string_view input)
      : text(ToIcu(input)), matcher(pattern.matcher(text, status)) {}

  std::optional<Regex::Groups> Next() {
    if (!matcher->find(status)) return std::nullopt;
    Regex::Groups groups;
    // groupCount leaves out the whole match, hence <=: "(a)(b)?" over "a" gives "a", "a" and an
    // empty string.
    for (int i = 0; i <= matcher->groupCount(); ++i) groups.push_back(FromIcu(matcher->group(i, status)));
    return groups;
  }

  // The order of these fields matters: the matcher is made from the status and the text, and,
  // declared last, it is destroyed before the text it reads.
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString text;
  std::unique_ptr<icu::RegexMatcher> matcher;
};

}  // namespace

struct Regex::Pattern {
  std::unique_ptr<icu::RegexPattern> compiled;
};

Regex::Regex(std::string_view pattern) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(ToIcu(pattern), 0, status));
  if (U_FAILURE(status)) throw std::invalid_argument(fmt::format("Bad pattern '{}': {}", pattern, u_errorName(status)));
  _pattern = std::make_shared<Pattern>(std::move(compiled));
}

bool Regex::Matches(std::string_view text) const {
  Search search(*_pattern->compiled, text);
  return search.matcher->matches(search.status);
}

std::optional<Regex::Groups> Regex::Find(std::string_view text) const {
  return Search(*_pattern->compiled, text).Next();
}

std::vector<Regex::Groups> Regex::FindAll(std::string_view text) const {
  Search search(*_pattern->compiled, text);
  std::vector<Groups> matches;
  while (std::optional<Groups> match = search.Next()) matches.push_back(std::move(*match));
  return matches;
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
  Search search(*_pattern->compiled, text);
  // "$" and the backslash are special in a replacement; "$3" for a pattern with two groups sets
  // the status, and so throws below.
  const icu::UnicodeString result = search.matcher->replaceAll(ToIcu(replacement), search.status);
  if (U_FAILURE(search.status)) throw std::invalid_argument(fmt::format("Bad replacement '{}'", replacement));
  return FromIcu(result);
}

std::string Regex::Escape(std::string_view text) {
  std::string pattern;
  for (const char c : text) {
    // ispunct must not be given a negative value, which a byte of a non-ASCII character can be as
    // a plain char.
    if (std::ispunct(static_cast<unsigned char>(c))) pattern += '\\';
    pattern += c;
  }
  return pattern;
}

}  // namespace Brackenhold::inline Engine
