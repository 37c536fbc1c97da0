// The engine's three-level log, and the net under code whose exception must not end the frame. Main thread only.
#pragma once

#include <fmt/core.h>

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/event.h"

namespace Brackenhold::inline Engine {

enum class LogSeverity { Info, Warning, Error };

namespace Log {

void Write(LogSeverity severity, const std::string& line);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Write(LogSeverity::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  Write(LogSeverity::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Write(LogSeverity::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// Logs an exception that nothing was prepared for, and counts it.
void Exception(const std::exception_ptr& error);
int ContainedExceptionCount();

/// Raised for every line.
Event<LogSeverity, std::string>& Written();

/// Whether lines also go to standard error; they do unless this turns it off.
void SetEcho(bool echo);

}  // namespace Log

/// The exception's message.
std::string MessageOf(const std::exception_ptr& error);

/// Runs `body`; an exception that leaves it is logged and goes no further.
template <class F>
void Contain(F&& body) {
  try {
    std::forward<F>(body)();
  } catch (...) {
    Log::Exception(std::current_exception());
  }
}

}  // namespace Brackenhold::inline Engine
