/*
 * Filters messages by severity and sends those that pass to the engine's log and to analytics. The
 * prefix of a log line names the class that logged it, worked out from the compiler's text for the
 * calling function. LogException reports to analytics alone.
 */
#include "foundation/logging/my_debug.h"

#include <cctype>
#include <filesystem>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/analytics/analytics_prefs.h"

namespace Brackenhold::inline Foundation::MyDebug {
namespace {

constexpr std::string_view kUnnamedScope = "?";

/// "void A::B<int>::Run(int) [T = int]" gives "A::B::Run"; a lambda gives the function around it.
std::string QualifiedName(std::string_view signature) {
  // Collects the text outside angle brackets up to the parameter list: "void A::B<int>::Run(int)"
  // becomes "void A::B::Run", and the last line cuts off the return type.
  std::string name;
  int depth = 0;
  // The parentheses of an anonymous namespace would otherwise be taken for the parameter list and
  // end the walk too soon.
  for (const char letter : Text::Replace(signature, "(anonymous namespace)", kUnnamedScope)) {
    // An operator's own name may hold brackets, as in operator< or operator(), which would upset
    // the count, so the walk ends before them.
    if (name.ends_with("::operator") || (depth == 0 && letter == '(')) break;
    // Raised before the letter is added and lowered after, so that both brackets are left out too.
    depth += letter == '<';
    if (depth == 0) name += letter;
    depth -= letter == '>';
  }
  // A constructor has no return type; without a match, npos + 1 wraps to 0 and the whole name is
  // kept.
  return name.substr(name.find_last_of(" *&") + 1);
}

/// "cloud_save.cpp" gives "CloudSave".
std::string ClassOfFile(const char* path) {
  std::string name;
  for (std::string word : Text::Split(std::filesystem::path(path).stem().string(), "_", {.skipEmpty = true})) {
    // Empty words are skipped above, so there is a first letter. The cast matters because toupper
    // is undefined for negative values.
    word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    name += word;
  }
  return name;
}

/// A file's private helpers speak for the class that the file is named after.
std::string ClassOf(const std::source_location& caller) {
  const std::vector<std::string> scopes = Text::Split(QualifiedName(caller.function_name()), "::");
  if (scopes.size() < 2) return {};
  // The last scope is the function, the one before it the class: "A::B::Run" gives "B".
  const std::string& scope = scopes[scopes.size() - 2];
  return scope == kUnnamedScope ? ClassOfFile(caller.file_name()) : scope;
}

LogSeverity EngineLevelOf(Severity severity) {
  if (severity == Severity::ErrorSeverity) return LogSeverity::Error;
  return severity == Severity::WarningSeverity ? LogSeverity::Warning : LogSeverity::Info;
}

}  // namespace

Severity GetLogLevel() {
  // Debug mode overrides the saved level without changing it, so the saved one applies again once
  // the mode is off.
  return AnalyticsPrefs::UserDebugMode() ? Severity::DebugSeverity : AnalyticsPrefs::SavedLogLevel();
}

void SetLogLevel(Severity level) { AnalyticsPrefs::SetSavedLogLevel(level); }

bool IsEnabled(Severity severity) { return GetLogLevel() <= severity; }

std::string GetPrefix(const std::source_location& caller) { return fmt::format("{}-[{}] ", LogTag, ClassOf(caller)); }

void Detail::Write(Severity severity, const std::source_location& caller, fmt::string_view pattern,
                   fmt::format_args args) {
  // Checked before formatting, so a hidden message costs no formatting and does not reach
  // analytics either.
  if (!IsEnabled(severity)) return;
  const std::string message = fmt::vformat(pattern, args);
  const bool reportsFirst = severity == Severity::DebugSeverity;
  if (reportsFirst) AnalyticsManager::ErrorEvent(severity, message);
  Engine::Log::Write(EngineLevelOf(severity), GetPrefix(caller) + message);
  if (!reportsFirst) AnalyticsManager::ErrorEvent(severity, message);
}

void LogException(const std::exception& exception, std::string_view extraMessage, const std::source_location& caller) {
  if (!IsEnabled(Severity::CriticalSeverity)) return;
  AnalyticsManager::ErrorEvent(Severity::CriticalSeverity, fmt::format("{} {} at {}:{}", exception.what(), extraMessage,
                                                                       caller.function_name(), caller.line()));
}

// The message is passed as an argument and never as the pattern, so braces in it are printed as
// they are.
void Log(std::string_view message, Severity severity) {
  switch (severity) {
    case Severity::UndefinedSeverity: return;
    case Severity::DebugSeverity: return Verbose("{}", message);
    case Severity::InfoSeverity: return Info("{}", message);
    case Severity::WarningSeverity: return LogWarning("{}", message);
    case Severity::ErrorSeverity: return LogError("{}", message);
    case Severity::CriticalSeverity: return LogException(std::runtime_error(std::string(message)));
  }
  throw std::out_of_range(fmt::format("severity is out of range: {}", severity));
}

}  // namespace Brackenhold::inline Foundation::MyDebug
