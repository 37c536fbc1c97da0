// The game's logger. A line names the class that wrote it and is also reported to analytics.
//
//   MyDebug::Info("[Shop] Sold {} for {}", item, price);
//
// A line below the stored level is never formatted. Text that is not a literal goes in as an argument of "{}".
#pragma once

#include <fmt/core.h>

#include <concepts>
#include <exception>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/analytics/constants.h"

namespace Brackenhold::inline Foundation::MyDebug {

using Severity = BrackenholdErrorSeverity;

inline constexpr std::string_view LogTag = "[Brackenhold]:";

/// `DebugSeverity` in user-debug mode, else the stored level.
Severity GetLogLevel();
void SetLogLevel(Severity level);
/// Whether a line would pass. Ask before computing an argument that is costly in itself.
bool IsEnabled(Severity severity);

/// The tag and the short name of the caller's class.
std::string GetPrefix(const std::source_location& caller = std::source_location::current());

namespace Detail {

/// A checked pattern that remembers where it was written.
template <class... Args>
struct PatternAt {
  template <std::convertible_to<std::string_view> Literal>
  consteval PatternAt(const Literal& pattern, std::source_location where = std::source_location::current())
      : text(pattern), caller(where) {}

  fmt::format_string<const Args&...> text;
  std::source_location caller;
};

void Write(Severity severity, const std::source_location& caller, fmt::string_view pattern, fmt::format_args args);

}  // namespace Detail

template <class... Args>
using Pattern = Detail::PatternAt<std::type_identity_t<Args>...>;

template <class... Args>
void Verbose(Pattern<Args...> pattern, const Args&... args) {
  Detail::Write(Severity::DebugSeverity, pattern.caller, pattern.text, fmt::make_format_args(args...));
}

template <class... Args>
void Info(Pattern<Args...> pattern, const Args&... args) {
  Detail::Write(Severity::InfoSeverity, pattern.caller, pattern.text, fmt::make_format_args(args...));
}

template <class... Args>
void LogWarning(Pattern<Args...> pattern, const Args&... args) {
  Detail::Write(Severity::WarningSeverity, pattern.caller, pattern.text, fmt::make_format_args(args...));
}

template <class... Args>
void LogError(Pattern<Args...> pattern, const Args&... args) {
  Detail::Write(Severity::ErrorSeverity, pattern.caller, pattern.text, fmt::make_format_args(args...));
}

/// Goes to analytics only, as a critical error, with the caller's place for a stack trace.
void LogException(const std::exception& exception, std::string_view extraMessage = {},
                  const std::source_location& caller = std::source_location::current());

/// For a severity that is data. Throws `std::out_of_range` for an unknown one.
void Log(std::string_view message, Severity severity);

}  // namespace Brackenhold::inline Foundation::MyDebug
