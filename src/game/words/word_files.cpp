/*
 * Picks the path of a word file and reads it whole as text. When the pack's copy cannot be read,
 * the failure is logged and the app's own copy is tried; only when that fails too does the caller
 * get none. The asynchronous functions take the same route, but look up the path themselves and
 * leave just the reading to a worker.
 */
#include "game/words/word_files.h"

#include "engine/core/log.h"
#include "engine/core/workers.h"
#include "game/words/packs/word_packs.h"
#include "game/words/rules/word_file_format.h"

namespace Brackenhold::Game::WordFiles {
namespace {

std::string ReadText(const Path& path) {
  std::string text = Files::Read(path);
  if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
  return text;
}

Task<std::string> ReadTextOnWorker(Path path) {
  // The lambda owns a copy of the path, because the parameter is gone once the task is returned.
  return RunOnWorker([path] { return ReadText(path); });
}

void ReportFallback(std::string_view name, const std::exception& error) {
  Log::Warning("[WordFiles] Reading the app's own {}: {}", name, error.what());
}

}  // namespace

Path ShippedPath(std::string_view name) { return Files::Shipped(name); }

// Gives the path without trying it, so `Read` may still end up with the shipped copy.
Path SourceOf(std::string_view language, std::string_view name) {
  return WordPacks::Store()->Resolve(language, name).value_or(ShippedPath(name));
}

std::optional<std::string> Read(std::string_view language, std::string_view name) {
  if (const std::optional<Path> path = WordPacks::Store()->Resolve(language, name)) {
    try {
      return ReadText(*path);
    } catch (const std::exception& error) {
      ReportFallback(name, error);
    }
  }
  return ReadShipped(name);
}

// The strings are taken by value because the coroutine still needs `name` after it has been
// suspended.
Task<std::optional<std::string>> ReadAsync(std::string language, std::string name) {
  if (const std::optional<Path> path = WordPacks::Store()->Resolve(language, name)) {
    try {
      co_return co_await ReadTextOnWorker(*path);
    } catch (const std::exception& error) {
      ReportFallback(name, error);
    }
  }
  // A handler cannot contain `co_await`, so the fallback waits until the `catch` block is over.
  co_return co_await ReadShippedAsync(name);
}

std::optional<std::string> ReadShipped(std::string_view name) {
  try {
    return ReadText(ShippedPath(name));
  } catch (const std::exception& error) {
    Log::Error("Failed to load file from Android assets: {} - Error: {}", name, error.what());
  }
  return std::nullopt;
}

Task<std::optional<std::string>> ReadShippedAsync(std::string name) {
  const Path path = ShippedPath(name);
  try {
    co_return co_await ReadTextOnWorker(path);
  } catch (const std::exception& error) {
    Log::Warning("[WordFiles] Could not read {}: {}", path.string(), error.what());
  }
  co_return std::nullopt;
}

}  // namespace Brackenhold::Game::WordFiles
