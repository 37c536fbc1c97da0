/*
 * Formats each line once for standard error, with a prefix for its severity, and then hands the
 * bare line to the listeners of the event. Turning the echo off silences only the first of these.
 */
#include "engine/core/log.h"

#include <cstdio>

#include "engine/core/per_run.h"

namespace Brackenhold::inline Engine {
namespace {

struct LogState {
  Event<LogSeverity, std::string> written;
  int containedExceptions = 0;
  bool echo = true;
};

PerRun<LogState> state;

std::string_view PrefixOf(LogSeverity severity) {
  switch (severity) {
    case LogSeverity::Info: return "";
    case LogSeverity::Warning: return "warning: ";
    case LogSeverity::Error: return "error: ";
  }
  return "";
}

}  // namespace

void Log::Write(LogSeverity severity, const std::string& line) {
  if (state->echo) std::fputs(fmt::format("{}{}\n", PrefixOf(severity), line).c_str(), stderr);
  state->written.Raise(severity, line);
}

void Log::Exception(const std::exception_ptr& error) {
  // Counted before it is logged, so a listener that reads the count during this line already finds
  // this exception included.
  ++state->containedExceptions;
  Error("Contained exception: {}", MessageOf(error));
}

int Log::ContainedExceptionCount() { return state->containedExceptions; }

Event<LogSeverity, std::string>& Log::Written() { return state->written; }

void Log::SetEcho(bool echo) { state->echo = echo; }

std::string MessageOf(const std::exception_ptr& error) {
  if (!error) return "";
  try {
    // Rethrowing is the way to reach the exception's type; the pointer must not be null here,
    // hence the check above.
    std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    return exception.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace Brackenhold::inline Engine
