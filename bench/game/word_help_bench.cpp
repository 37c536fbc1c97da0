// Choosing the word offered to an idle player, which happens inside one frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/per_run.h"
#include "game/board/hints/word_help_controller.h"
#include "game/board/hints/word_help_suggestion_selector.h"
#include "game/words/word_files.h"
#include "game/words/word_letter_validator.h"
#include "game/words/word_validator_cached.h"

namespace Brackenhold::Game::Board {
namespace {

std::vector<std::u16string> TwentyThousandWords(std::string_view language, int length) {
  WordValidatorCached::LoadLevelWords(language, length);
  std::vector<std::u16string> words = WordValidatorCached::GetLoadedWordsForLanguageLength(language, length);
  // The size comes from the selector's own limit, so the benchmark follows when that limit
  // changes, whatever number the names carry.
  const std::size_t count = WordHelpSuggestionSelector::MaxCandidateWordsToInspect;
  while (words.size() < count)
    words.insert(words.end(), words.begin(), words.begin() + std::min(words.size(), count - words.size()));
  words.resize(count);
  return words;
}

/// At most 10 ms: every candidate of a full list is inspected, as when the preferred words failed.
void ChooseSuggestionAmongTwentyThousandWords(benchmark::State& state, std::string_view language,
                                              std::u16string_view answer, std::u16string_view guess) {
  Files::SetDataFolder(std::filesystem::temp_directory_path() / "lurbin-word-help-bench");
  // Counts UTF-16 units, which equal letters here: PLANT and the Persian answer both give 5, the
  // length of the list to load.
  const int length = static_cast<int>(answer.size());
  const std::vector<std::u16string> words = TwentyThousandWords(language, length);
  const std::vector<GuessFeedback> guesses{WordLetterValidator::ValidateWord(answer, guess)};
  // Made once with a fixed value, outside the loop, so its state carries on from one iteration to
  // the next instead of starting over.
  RandomSource random(1);
  for ([[maybe_unused]] auto _ : state) {
    benchmark::DoNotOptimize(
        WordHelpSuggestionSelector::TryCreateSuggestion(words, answer, &guesses, nullptr, &random));
  }
  // Comes before ClearAll, while DataFolder still names the folder set at the top; whatever was
  // written in it goes too.
  std::filesystem::remove_all(Files::DataFolder());
  PerRunSlot::ClearAll();
}
// CLOUD shares one letter with PLANT, the L, second in both.
BENCHMARK_CAPTURE(ChooseSuggestionAmongTwentyThousandWords, English, "English", u"PLANT", u"CLOUD")
    ->Unit(benchmark::kMillisecond);
// This guess shares three letters with its answer: the second is in its place, while the first and
// fourth are the answer's fifth and third.
BENCHMARK_CAPTURE(ChooseSuggestionAmongTwentyThousandWords, Persian, "Persian", u"پرچند", u"درعچه")
    ->Unit(benchmark::kMillisecond);

/// Once a run for each list: at most 10 ms with the choice above.
void NormalizeTwentyThousandCandidates(benchmark::State& state, std::string_view language, int length) {
  Files::SetDataFolder(std::filesystem::temp_directory_path() / "lurbin-word-help-bench");
  const std::vector<std::u16string> words = TwentyThousandWords(language, length);
  for ([[maybe_unused]] auto _ : state) {
    // The list is const and built before the loop, so each iteration normalises the same words,
    // not the result of the one before.
    benchmark::DoNotOptimize(WordHelpController::NormalizeAndDeduplicate(&words, language, length));
  }
  std::filesystem::remove_all(Files::DataFolder());
  PerRunSlot::ClearAll();
}
BENCHMARK_CAPTURE(NormalizeTwentyThousandCandidates, English, "English", 5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NormalizeTwentyThousandCandidates, Persian, "Persian", 5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Brackenhold::Game::Board
