// What a word pack's manifest and files must satisfy before the game uses them. Safe on any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/words/rules/word_pack_manifest.h"

namespace Brackenhold::Game::WordPackRules {

inline constexpr int MinimumWords = 1000;
inline constexpr int MaxFiles = 64;
inline constexpr std::int64_t MaxFileBytes = 8'388'608;

/// The first rule that was broken, worded for the log; none when all is well.
using Problem = std::optional<std::string>;
using Lines = std::vector<std::string_view>;

bool IsKnownName(std::string_view language, std::string_view name);
bool IsDictionary(std::string_view name);

/// A manifest that passes holds only names and digests that are safe to build paths from.
Problem CheckManifest(std::string_view language, std::string_view pack, const WordPackManifest& manifest);

/// `answers` are normalised words; a dictionary must hold those of its length.
Problem Check(std::string_view language, std::string_view name, std::string_view content,
              const std::vector<std::string>& answers);
Problem CheckDictionary(std::string_view language, int length, const Lines& lines,
                        const std::vector<std::string>& answers);
Problem CheckMeanings(const Lines& lines);

}  // namespace Brackenhold::Game::WordPackRules
