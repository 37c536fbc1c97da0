/*
 * Tests the two parts that choose new words for levels: the optimizer, which suggests and applies
 * replacements in a cohort, and the generator, which builds variants of a base cohort. The fixture
 * supplies one scorer, one word list and a base of 100 levels, three of them frozen. The tests
 * change the shared settings before they search, then look at the resulting words and notes.
 * Sample words are all different, so a repeated word in a result must come from the search.
 */
#include <gmock/gmock.h>

#include "leveldesign/analysis/cohort_analyzer.h"
#include "leveldesign/sample_words.h"
#include "leveldesign/search/cohort_generator.h"
#include "leveldesign/search/level_optimizer.h"

namespace Brackenhold::LevelDesignTool {
namespace {

std::vector<std::string> WordsOf(const CohortData& cohort) {
  std::vector<std::string> words;
  for (const LevelEntry& level : cohort.levels) words.push_back(level.word);
  return words;
}

// Equals the number of levels exactly when no word is repeated.
std::size_t DifferentWords(const CohortData& cohort) {
  const auto words = WordsOf(cohort);
  return std::set(words.begin(), words.end()).size();
}

class SearchTest : public testing::Test {
 protected:
  // Freezes in both possible ways: index 3, which is level 4, by its own flag, and levels 10 and
  // 11 by a range in the settings. The body runs after the members are built, so the scorer and
  // the optimizer were constructed with the default settings.
  SearchTest() {
    cohorts[0].levels[3].frozen = true;
    settings.optimization->freezeRanges = {{.startLevel = 10, .endLevel = 11}};
    settings.optimization->maxCandidatesPerLevel = 4;
  }

  AnalysisResult Analyze() { return CohortAnalyzer(scorer, settings).Analyze(cohorts); }

  // Levels 4, 10 and 11 have the indices 3, 9 and 10 and must still hold their base words.
  void ExpectFrozenLevelsKept(const CohortData& cohort) const {
    for (const int index : {3, 9, 10}) EXPECT_EQ(cohort.levels[index].word, words[index].word);
  }

  // The order of these members matters: the scorer is built from the words and settings, and the
  // optimizer from the scorer.
  ToolSettings settings = ToolSettings::Defaults();
  // The base cohort takes the first 100 words, which leaves 200 unused ones to choose from.
  const std::vector<WordEntry> words = SampleWords(300);
  const DifficultyScorer scorer{words, settings};
  const LevelOptimizer optimizer{scorer, settings};
  std::vector<CohortData> cohorts{CohortOf(std::span(words).first(100))};
};

TEST_F(SearchTest, AppliedSuggestionsMakeNoDuplicateInAnyModeFromAnySource) {
  const auto original = cohorts;
  for (const auto mode : {OptimizationMode::SuggestOnly, OptimizationMode::ApplyAutomatically}) {
    for (const auto source : EnumValues<CohortGenerationCandidateSource>()) {
      SCOPED_TRACE(EnumName(mode) + " " + EnumName(source));
      // Applying suggestions rewrites the cohort, so each pairing of mode and source starts again
      // from the untouched copy.
      cohorts = original;
      settings.optimization->mode = mode;
      settings.optimization->generationCandidateSource = source;
      auto suggestions = optimizer.SuggestFixes(cohorts, Analyze());
      optimizer.ApplySuggestions(cohorts, suggestions);

      // Keeps the checks below from passing just because nothing was suggested.
      EXPECT_GT(suggestions.size(), 10u);
      EXPECT_EQ(DifferentWords(cohorts[0]), 100u);
      EXPECT_EQ(Analyze().cohorts[0].duplicateCount, 0);
      ExpectFrozenLevelsKept(cohorts[0]);
    }
  }
}

// Level 1 takes the word of level 90 and gives its own in return. The suggestions are applied
// twice: without the mark that one is done, the second call could undo the swap or write the notes
// again. The one for level 500, which the cohort doesn't have, stays unapplied.
TEST_F(SearchTest, ASwapHappensOnceAndLeavesNotesOnBothLevels) {
  std::vector<ReplacementSuggestion> suggestions{{.cohort = " a",
                                                  .level = 1,
                                                  .newWord = words[89].word,
                                                  .sourceLevel = 90,
                                                  .source = "base level 90",
                                                  .reason = "Why."},
                                                 {.cohort = "A", .level = 500}};
  optimizer.ApplySuggestions(cohorts, suggestions);
  optimizer.ApplySuggestions(cohorts, suggestions);

  EXPECT_EQ(cohorts[0].levels[0].notes, "Why. Source: base level 90.");
  EXPECT_EQ(cohorts[0].levels[89].word, words[0].word);
  EXPECT_EQ(cohorts[0].levels[89].notes, "Swapped with fixed level 1 to avoid duplicate words.");
  EXPECT_FALSE(suggestions[1].applied);
}

TEST_F(SearchTest, VariantsDifferFromTheBaseButKeepItsRules) {
  const CohortGenerator generator(scorer, settings);
  const auto variants = generator.GenerateVariants(cohorts[0]);
  // The base is A, so the three variants are B, C and D.
  ASSERT_EQ(variants.size(), 3u);
  EXPECT_EQ(variants[2].cohortName, "D");
  EXPECT_NE(WordsOf(variants[0]), WordsOf(variants[1]));
  for (const CohortData& variant : variants) {
    EXPECT_EQ(DifferentWords(variant), 100u);
    ExpectFrozenLevelsKept(variant);
    EXPECT_THAT(variant.levels[0].notes, testing::StartsWith("Generated for " + variant.cohortName));
    // Level 1 is an onboarding level, where a word may have at most 5 letters. Sample words are
    // ASCII, so bytes and letters are the same number.
    EXPECT_LE(variant.levels[0].word.size(), 5u);
  }

  // No analysis is passed here, so no level is known to be a problem and the variant keeps all the
  // base words.
  settings.optimization->generateProblematicLevelsOnly = true;
  EXPECT_EQ(WordsOf(generator.GenerateVariants(cohorts[0])[0]), WordsOf(cohorts[0]));
  // Index 26 is one past Z, where the single letters run out and a number takes over.
  EXPECT_EQ(CohortGenerator::CohortName(26), "Variant 26");
}

TEST_F(SearchTest, OnlyTheLevelsThatPlayBadlyOrStrayFromTheCurveAreGeneratedAgain) {
  // A rate of -1 means that there is no figure, so a row that sets one field tests that rule
  // alone.
  struct Played {
    float completionRate = -1;
    float churnRate = -1;
    float failRate = -1;
    float deviation = 0;
    float riskScore = 0;
    bool isProblem;
  };
  const float variance = settings.curve->difficultyVariance;
  // The rates and the risk come in pairs on either side of a limit. A value exactly on it is still
  // fine: completion 0.65 passes and 0.64 doesn't. The deviation counts in both directions, so a
  // level far too easy is a problem too.
  const Played rows[] = {
      {.completionRate = 0.64f, .isProblem = true},
      {.completionRate = 0.65f, .isProblem = false},
      {.churnRate = 0.26f, .isProblem = true},
      {.churnRate = 0.25f, .isProblem = false},
      {.failRate = 0.46f, .isProblem = true},
      {.failRate = 0.45f, .isProblem = false},
      {.deviation = -variance - 1, .isProblem = true},
      {.deviation = variance, .isProblem = false},
      {.riskScore = 21, .isProblem = true},
      {.riskScore = 20, .isProblem = false},
      {.isProblem = false},  // no figures yet
  };
  // The eleven rows become levels 40 to 50, clear of the frozen levels 4, 10 and 11, which would
  // keep their words whatever the figures say.
  constexpr int kFirstLevel = 40;
  AnalysisResult analysis;
  CohortAnalysisResult& cohort = analysis.cohorts.emplace_back();
  for (int i = 0; i < std::ssize(rows); ++i) {
    cohort.levels.push_back({.level = kFirstLevel + i,
                             .deviation = rows[i].deviation,
                             .riskScore = rows[i].riskScore,
                             .completionRate = rows[i].completionRate,
                             .churnRate = rows[i].churnRate,
                             .failRate = rows[i].failRate});
  }
  settings.optimization->generateProblematicLevelsOnly = true;
  // Words from the database alone, so that no level gives its word away in a swap.
  settings.optimization->generationCandidateSource = CohortGenerationCandidateSource::WordDatabase;

  const CohortData variant = CohortGenerator(scorer, settings).GenerateVariants(cohorts[0], &analysis)[0];
  for (const LevelEntry& level : variant.levels) {
    // Levels outside the table give a row below 0 or past its end. They have no analysis and must
    // keep their words.
    const int row = level.level - kFirstLevel;
    const bool isProblem = row >= 0 && row < std::ssize(rows) && rows[row].isProblem;
    EXPECT_EQ(level.word != words[level.level - 1].word, isProblem) << "level " << level.level;
  }
}

TEST_F(SearchTest, AGeneratedOnboardingWordIsNoHarderThanTheOnboardingAllows) {
  settings.onboarding->maxDifficulty = 15;
  for (const CohortData& variant : CohortGenerator(scorer, settings).GenerateVariants(cohorts[0])) {
    SCOPED_TRACE(variant.cohortName);
    for (const LevelEntry& level : variant.levels) {
      // A word kept from the base wasn't chosen by the search, so the limit is not asked of it.
      if (!settings.onboarding->IsOnboardingLevel(level.level) || level.word == words[level.level - 1].word) continue;
      // A score depends on the levels before, so the word is scored again behind the variant's own
      // earlier levels, as it will be played.
      const auto before = std::span(variant.levels).first(level.level - 1);
      EXPECT_LE(scorer.ScoreWord(scorer.GetEntryForWord(level.word), level.level, before).score, 15)
          << "level " << level.level << " " << level.word;
    }
  }
}

TEST_F(SearchTest, ALevelOfTheBaseGivesItsWordToOneGeneratedLevelAtMost) {
  settings.optimization->generationCandidateSource = CohortGenerationCandidateSource::BaseCohortAllLevels;
  // The rule alone, without the one against repeated words, which would keep a donor's word from going twice too.
  settings.optimization->avoidDuplicateWords = false;
  settings.optimization->generateOnlyFromUnusedWords = false;
  for (const CohortData& variant : CohortGenerator(scorer, settings).GenerateVariants(cohorts[0])) {
    SCOPED_TRACE(variant.cohortName);
    // A multiset keeps repeats, so a donor that gave its word twice shows up with a count of 2.
    std::multiset<std::string> donors;
    for (const LevelEntry& level : variant.levels) {
      // The text from here to the end of the note identifies the donor. Levels whose note lacks
      // the phrase took no word from the base this way and are passed over.
      if (const std::size_t from = level.notes.find("from base level "); from != std::string::npos) {
        donors.insert(level.notes.substr(from));
      }
    }
    // With no donors at all the loop below would pass without checking anything.
    EXPECT_GT(donors.size(), 10u);
    for (const std::string& donor : donors) EXPECT_EQ(donors.count(donor), 1u) << donor;
  }
}

}  // namespace
}  // namespace Brackenhold::LevelDesignTool
