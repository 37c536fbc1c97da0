/*
 * Times a whole design pass: a base cohort from the first 1000 sample words is analysed, variants
 * are generated from that analysis, and the variants are analysed in turn. Words and settings are
 * made once, but the scorer and analyzer are rebuilt, and timed, in each iteration.
 */
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "leveldesign/analysis/cohort_analyzer.h"
#include "leveldesign/sample_words.h"
#include "leveldesign/search/cohort_generator.h"

namespace Brackenhold::LevelDesignTool {
namespace {

/// The argument is the last level that is generated anew: 70 by default.
void AnalyseAndGenerateThreeCohortsOf1000LevelsOver50000Words(benchmark::State& state) {
  const std::vector<WordEntry> words = SampleWords(50'000);
  ToolSettings settings = ToolSettings::Defaults();
  settings.optimization->selectedEndLevel = static_cast<int>(state.range());
  for ([[maybe_unused]] auto run : state) {
    const DifficultyScorer scorer(words, settings);
    const CohortAnalyzer analyzer(scorer, settings);
    std::vector<CohortData> base{CohortOf(std::span(words).first(1000))};
    const AnalysisResult analysis = analyzer.Analyze(base);
    auto variants = CohortGenerator(scorer, settings).GenerateVariants(base.front(), &analysis);
    benchmark::DoNotOptimize(analyzer.Analyze(variants));
  }
  // The peak belongs to the whole process and never falls, so a later benchmark reports at least
  // the peak of those run before it in the same process.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peakMb"] = static_cast<double>(usage.ru_maxrss) / 1024;
  state.SetLabel("target: 10 s, 300 MB");
}
BENCHMARK(AnalyseAndGenerateThreeCohortsOf1000LevelsOver50000Words)->Arg(70)->Arg(1000)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace Brackenhold::LevelDesignTool
