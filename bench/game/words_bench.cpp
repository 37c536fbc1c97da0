// Loading a dictionary, which happens between levels, and judging a guess, which happens inside a tap.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <ranges>

#include "engine/core/per_run.h"
#include "game/words/rules/word_normalize_util.h"
#include "game/words/word_files.h"
#include "game/words/word_letter_validator.h"
#include "game/words/word_validator_cached.h"

namespace Brackenhold::Game {
namespace {

/// A run with the shipped words and no pack.
struct ShippedWords {
  ShippedWords() { Files::SetDataFolder(std::filesystem::temp_directory_path() / "lurbin-words-bench"); }
  ~ShippedWords() {
    // Deletes the folder only when it is empty and does nothing when it was never made, so a
    // benchmark using this must leave no files there.
    std::filesystem::remove(Files::DataFolder());
    PerRunSlot::ClearAll();
  }
};

// Compares the shipped files by size but returns the length; of equal sizes the shortest length
// wins. Each length in the range needs its file, since file_size throws without one.
int LengthWithLargestFile(std::string_view language) {
  return std::ranges::max(std::views::iota(WordFiles::kShortestWord, WordFiles::kLongestWord + 1), {}, [&](int length) {
    return std::filesystem::file_size(WordFiles::ShippedPath(WordFiles::WordsName(language, length)));
  });
}

/// At most 10 ms, including the release of the set before it.
void LoadLargestDictionary(benchmark::State& state, std::string_view language) {
  const ShippedWords run;
  const int length = LengthWithLargestFile(language);
  for ([[maybe_unused]] auto _ : state) {
    // Without this, a later iteration would begin with the words of the one before still loaded.
    WordValidatorCached::UnloadCurrentLevel();
    WordValidatorCached::LoadLevelWords(language, length);
  }
}
BENCHMARK_CAPTURE(LoadLargestDictionary, English, "English")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadLargestDictionary, Persian, "Persian")->Unit(benchmark::kMillisecond);

/// At most 10 microseconds.
void JudgeGuess(benchmark::State& state, std::string_view language, std::u16string_view answer,
                std::u16string_view typed) {
  const ShippedWords run;
  const int length = static_cast<int>(answer.size());
  WordValidatorCached::LoadLevelWords(language, length);
  for ([[maybe_unused]] auto _ : state) {
    const std::u16string guess = WordNormalizeUtil::NormalizeStringAllLanguages(typed, language);
    // Returning from inside the loop still destroys run, so the folder and the per-run state are
    // cleared after a refusal too.
    if (!WordValidatorCached::IsValidWord(guess, language, length)) return state.SkipWithError("The guess was refused");
    benchmark::DoNotOptimize(WordLetterValidator::ValidateWord(answer, guess));
  }
}
// The guess repeats letters: three Ps and two Es, where PLANET has one of each. It is in lower
// case and the answer in capitals.
BENCHMARK_CAPTURE(JudgeGuess, English, "English", u"PLANET", u"pepper")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(JudgeGuess, Persian, "Persian", u"پروانه", u"آشیانه")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Brackenhold::Game
