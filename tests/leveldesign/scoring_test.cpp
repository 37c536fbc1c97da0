/*
 * Tests the figures that the tool puts on words and levels, from spelling up to whole cohorts.
 * Normalized words feed the neighbourhood statistics and the difficulty scorer, the curve gives
 * the target for a level, the funnel adds risk from played results, and the cohort analyzer turns
 * levels into warnings and messages. Most expected values are fixed numbers, so a changed weight
 * or limit shows here. The neighbourhood index and the two-part score are instead compared with a
 * slower or more direct way to the same result.
 */
#include <gmock/gmock.h>

#include "leveldesign/analysis/cohort_analyzer.h"
#include "leveldesign/analysis/curve_evaluator.h"
#include "leveldesign/sample_words.h"
#include "leveldesign/scoring/word_normalizer.h"

namespace Brackenhold::LevelDesignTool {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// Gives 0 for a label that isn't in the result, so an expected 0 covers both a missing factor and
// one worth nothing.
float Factor(const DifficultyScoreResult& result, std::string_view label) {
  const auto factor = std::ranges::find(result.factors, label, &DifficultyFactor::label);
  return factor == result.factors.end() ? 0 : factor->value;
}

std::vector<std::string> Messages(const LevelAnalysisResult& level) {
  std::vector<std::string> messages;
  for (const LevelWarning& warning : level.warnings) messages.push_back(warning.message);
  return messages;
}

// Arabic kaf and yeh become their Persian forms, the madda, vowel marks and stretching strokes go,
// a zero-width non-joiner becomes a space, and runs of white space shrink to one space.
TEST(WordNormalizer, FoldsSpellingsAndCountsWhatAReaderSees) {
  const std::pair<const char*, const char*> cases[] = {
      {" \u0643تاب ", "کتاب"},   {"باز\u064A", "بازی"},    {"آسیا", "اسیا"},
      {"می\u200Cرود", "می رود"}, {"\u200F A \t B", "a b"}, {"س\u064Eل\u0640ام", "سلام"},
  };
  for (const auto& [written, normalized] : cases) EXPECT_EQ(WordNormalizer::Normalize(written), normalized);
  // The space doesn't count, and the combining accent belongs to its e, which leaves two
  // characters.
  EXPECT_EQ(WordNormalizer::CountCharacters("a e\u0301"), 2);
  EXPECT_TRUE(WordNormalizer::HasRepeatedCharacters("book"));
  // The l and e of "level" come twice but never side by side; a repeat means two equal neighbours,
  // as in "book".
  EXPECT_FALSE(WordNormalizer::HasRepeatedCharacters("level"));
}

TEST(Neighborhood, TheSelfCheckGivesItsKnownFigures) {
  const auto examples = WordNeighborhoodValidationExamples::BuildExamples();
  EXPECT_EQ(std::pair(examples[0].exactAnagramCount, examples[0].nearMatchCount), std::pair(2, 6));
  EXPECT_NEAR(examples[0].ambiguityScore, 32.67, 0.01);
  EXPECT_EQ(examples[1].ambiguityScore, 0);
  EXPECT_NEAR(examples[2].ambiguityScore, 3.5, 0.01);
  EXPECT_THAT(examples[2].note, testing::EndsWith("True"));
}

// Counts near matches the slow way, over all pairs of 300 words, and expects the analyzer's index
// to find the same number with and without the same-length rule.
TEST(Neighborhood, TheIndexAndTheSimilarityBoundAgreeWithAPlainScan) {
  std::vector<WordEntry> words = SampleWords(300);
  // A banned word must not count as a neighbour of others, though it is still looked up as a word
  // itself.
  words[5].banned = true;
  const WordNeighborhoodAnalyzer analyzer(words);
  for (const bool sameLength : {true, false}) {
    for (const WordEntry& word : words) {
      int near = 0;
      for (const WordEntry& other : words) {
        std::u16string shared;
        // The signatures must be sorted for this intersection. A repeated letter counts as often
        // as both words have it: "letter" and "better" share e, e, r, t and t, which makes 5 and
        // passes the limit of 4.
        std::ranges::set_intersection(WordNormalizer::Signature(word.word), WordNormalizer::Signature(other.word),
                                      std::back_inserter(shared));
        near += !other.banned && &other != &word && shared.size() >= 4 &&
                (!sameLength || other.word.size() == word.word.size());
        const Spelling spelling(word.word);
        // The bound is set to the exact similarity, the tightest case: a pair that just reaches
        // the bound must still get its full value and not be cut off early.
        if (const float similarity = spelling.Similarity(Spelling(other.word)); similarity >= 0.5f) {
          ASSERT_EQ(spelling.SimilarityAbove(Spelling(other.word), similarity), similarity);
        }
      }
      ASSERT_EQ(analyzer.GetStats(word.word, {.wordNeighborhoodSameLengthOnly = sameLength}).nearMatchCount, near);
    }
  }
}

TEST(DifficultyScorer, AddsAFactorForEachPieceOfMetadata) {
  const ToolSettings settings = ToolSettings::Defaults();
  // The word is always "cat" and stands alone in the database, so the scores differ by the
  // metadata alone.
  const auto score = [&](WordEntry entry) {
    entry.word = "cat";
    const DifficultyScorer scorer({entry}, settings);
    return scorer.ScoreWord(scorer.Words().front(), 50, {});
  };
  EXPECT_NEAR(score({}).score, 4.13, 0.001);
  EXPECT_EQ(score({}).factors.size(), 2u);
  // Both figures fit a weight of 18: a frequency of 0.9 leaves 0.1 × 18 = 1.8, and a rarity of 0.5
  // gives 9.
  EXPECT_NEAR(Factor(score({.frequency = 0.9f, .rarity = 1}), "Frequency"), 1.8, 0.001);
  EXPECT_NEAR(Factor(score({.rarity = 0.5f}), "Rarity"), 9, 0.001);
  // The tier is found inside other text and in Persian digits. Tier 1 is the bottom of the scale
  // and adds nothing.
  EXPECT_NEAR(Factor(score({.frequencyTier = "Tier ۴"}), "Frequency tier"), 8.775, 0.001);
  EXPECT_EQ(Factor(score({.frequencyTier = "۱"}), "Frequency tier"), 0);
  EXPECT_EQ(Factor(score({.category = " animal"}), "Semantic category"), -4);
  EXPECT_NEAR(Factor(score({.customDifficultyScore = 150}), "Manual score"), 65, 0.001);
}

// All 60 levels are passed as the ones before, whatever the level number says, so distance is
// counted from the end of that list. The word at index 0 lies outside the reuse window, the one at
// 30 inside it, and the one at 59 is also the word directly before.
TEST(DifficultyScorer, LooksBackOverTheReuseWindowAndScoresTheSameInTwoHalves) {
  const auto words = SampleWords(60);
  const DifficultyScorer scorer(words, ToolSettings::Defaults());
  const CohortData cohort = CohortOf(words);
  for (const auto& [index, reuse] : {std::pair(0, 0.0f), {30, 8.0f}, {59, 8.0f}}) {
    const WordEntry& entry = scorer.Words()[index];
    const DifficultyScoreResult result = scorer.ScoreWord(entry, 5, cohort.levels);
    EXPECT_EQ(Factor(result, "Recent reuse"), reuse);
    EXPECT_EQ(Factor(result, "Similarity to previous") > 0, index == 59);
    // One half depends on the place, the other on the word. Their sum must equal the one-step
    // score exactly, not just nearly.
    EXPECT_EQ(scorer.ScoreAt(scorer.PlaceOf(5, cohort.levels), scorer.OwnPoints(entry), entry, Spelling(entry.word)),
              result.score);
  }
}

TEST(CurveEvaluator, EachPresetHitsItsTargets) {
  using enum DifficultyCurvePreset;
  // Level 51 of 101 is halfway from 8 to 95, so 51.5. A level past the end stays at 95, and a
  // journey of one level gives the start without dividing by zero. On the plateau preset, level 28
  // lies on the straight line, 8 + 0.27 × 87 = 31.49, while level 25 is 10 above it and level 27
  // is 8 below.
  const std::tuple<DifficultyCurvePreset, int, int, float> cases[] = {
      {SmoothLinearGrowth, 51, 101, 51.5f},
      {SmoothLinearGrowth, 150, 101, 95},
      {SmoothLinearGrowth, 1, 1, 8},
      {VeryEasyOnboarding, 1, 100, -4},
      {StepBasedProgression, 50, 100, 37},
      {PlateauChallengePeaks, 25, 101, 38.88f},
      {PlateauChallengePeaks, 27, 101, 22.62f},
      {PlateauChallengePeaks, 28, 101, 31.49f},
      {PlateauChallengePeaks, 2, 101, 8},
      {CustomAnimationCurve, 26, 101, 23.406f},
  };
  for (const auto& [preset, level, levels, target] : cases) {
    EXPECT_NEAR(CurveEvaluator::EvaluateTarget(CurveSettings{.preset = preset}, level, levels), target, 0.01)
        << EnumName(preset) << " at " << level;
  }
  // Without curve settings the target is a neutral 50.
  EXPECT_EQ(CurveEvaluator::EvaluateTarget(std::nullopt, 1, 10), 50);
}

TEST(FunnelAnalyzer, WeighsTheRowThatServesALevel) {
  // Cohort "a" finds the row "A" whatever the case. Cohort "C" has no row for level 5 and is
  // served by the one of " b ".
  const std::vector<FunnelEntry> rows{{.level = 5, .cohort = " b ", .completionRate = 0.6f, .averageAttempts = 5.25f},
                                      {.level = 5, .cohort = "A", .churnRate = 0.15f}};
  const FunnelAnalyzer funnel(rows, FunnelSettings());
  LevelAnalysisResult own{.level = 5, .cohort = "a", .deviation = 2};
  funnel.ApplyFunnelRisk(own, nullptr);
  EXPECT_NEAR(own.riskScore, 0.9 + 4.5, 0.001);
  EXPECT_THAT(Messages(own), ElementsAre("High churn rate: 15%.", testing::StartsWith("Funnel performance is weak")));

  const LevelAnalysisResult previous{.completionRate = 0.85f};
  LevelAnalysisResult other{.level = 5, .cohort = "C", .deviation = 10};
  funnel.ApplyFunnelRisk(other, &previous);
  // The deviation counts 0.45 a point: 2 points gave 0.9 above, 10 give 4.5 here. The fall from
  // 85% to 60% is the 25% of the message.
  EXPECT_NEAR(other.riskScore, 4.5 + 1 + 6 + 3, 0.001);
  EXPECT_THAT(Messages(other),
              ElementsAre("Low completion rate: 60%.", "Completion dropped 25% from the previous level.",
                          "Average attempts are high: 5.25."));
  // A metric is found by its column title despite outer spaces; an unknown name returns the
  // fallback that was passed in.
  EXPECT_EQ(rows[1].GetMetric(" Churn Rate ", 7), 0.15f);
  EXPECT_EQ(rows[1].GetMetric("unknown", 7), 7);
}

TEST(CohortAnalyzer, ReportsBadRowsInsteadOfFailing) {
  ToolSettings settings = ToolSettings::Defaults();
  // The range is written back to front on purpose: it must still freeze level 13.
  settings.optimization->freezeRanges = {{.startLevel = 14, .endLevel = 13}};
  const DifficultyScorer scorer({}, settings);
  // The levels come in falling order and the analyzer sorts them, so results 0 and 1 are the two
  // rows of level 1, 2 is level 12 and 3 is level 13.
  std::vector<CohortData> cohorts{{.levels = {{.level = 13, .word = "balloon"},
                                              {.level = 12, .word = "balloons", .tags = {"Advanced"}},
                                              {.level = 1, .word = " "},
                                              {.level = 1, .word = "a\x01z"}}}};
  const AnalysisResult result = CohortAnalyzer(scorer, settings).Analyze(cohorts);

  EXPECT_THAT(result.validationMessages,
              ElementsAre(testing::StartsWith("Word database is empty."), "Cohort A has duplicate level number 1.",
                          "Cohort A is not continuous near level 1.", "Cohort A is not continuous near level 12."));
  const auto& levels = result.cohorts.front().levels;
  EXPECT_THAT(Messages(levels[0]), testing::IsSupersetOf({"The level has no word.", "The level word is empty."}));
  EXPECT_THAT(Messages(levels[1]), Contains("The word contains an invalid control character."));
  const char* repeats = "Repeated letters are disabled for this onboarding range.";
  EXPECT_THAT(Messages(levels[2]), testing::IsSupersetOf({repeats, "Banned onboarding tag found: advanced.",
                                                          "Word length 8 is outside the configured range 3-5."}));
  // "balloon" has a double letter too, but level 13 is past the onboarding range, which still
  // holds level 12.
  EXPECT_THAT(Messages(levels[3]), Not(Contains(repeats)));
  EXPECT_THAT(Messages(levels[3]), Contains("This word is similar to level 12."));
  EXPECT_TRUE(levels[3].frozen);
}

}  // namespace
}  // namespace Brackenhold::LevelDesignTool
