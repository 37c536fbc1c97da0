// The preference store: small named values that outlive the app.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// Reads come from memory. The writes of one frame reach the file together when the frame ends, so a killed game
/// comes back as it stood after some whole frame. Main thread only.
namespace Brackenhold::inline Engine::Prefs {

using Value = std::variant<int, float, std::string>;

/// The fallback answers for a missing key, and for one that holds another type.
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();

/// Makes this frame's commit, and all before it, safe against a power cut too.
void Flush();

/// Differs whenever the key's value does, so a reader can keep what it parsed. 0 for a missing key.
std::uint64_t Revision(std::string_view key);

/// Null for a missing key; good until the next write.
const Value* Find(std::string_view key);
/// In ascending order.
std::vector<std::string> Keys();

/// Loads the store from its file. Until then it lives in memory only. Throws when another process has the file. With
/// `syncsApart`, what `Flush` asks for is done on a thread of the store's own, after the commit.
void Open(const std::filesystem::path& file, bool syncsApart = false);
/// Writes what changed since the last commit, in one transaction. The runtime calls it once a frame, and the end of
/// a run once more. When the disk refuses, the changes stay for the next try.
void Commit();
/// A flushed commit is not yet safe against a power cut: what must not reach others before it, such as the frame's
/// requests, waits.
bool IsSyncing();
void WaitForSync();
/// A store opened without `syncsApart` makes each sync in its commit through `run`, which may time it apart from the
/// frame, as a store with a thread of its own makes it off the frame. Empty syncs plainly. For the store opened.
void SetInlineSyncRunner(std::function<void(const std::function<void()>& sync)> run);

}  // namespace Brackenhold::inline Engine::Prefs
