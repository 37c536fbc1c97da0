/*
 * Checks the choices behind hints and word help without a scene: what guesses and revealed hints
 * prove about the answer, which word may be suggested from that, which position a hint should
 * reveal, and when help may be offered. ValidateWord turns a guess into feedback, BuildKnowledge
 * gathers it, and TryCreateSuggestion looks for a word that adds a known letter without giving its
 * place. Several cases rest on CARTS guessed for CRANE.
 */
#include "game/board/hints/reveal_letter_hint_selector.h"
#include "game/board/hints/word_help_eligibility.h"
#include "game/board/hints/word_help_suggestion_selector.h"
#include "game/words/word_letter_validator.h"

namespace Brackenhold::Game::Board {
namespace {

using namespace WordHelpSuggestionSelector;
using WordLetterValidator::ValidateWord;

// C is in place, A and R are in the word but elsewhere, T and S are absent: 3 known letters.
const std::vector<GuessFeedback> kCarts{ValidateWord(u"CRANE", u"CARTS")};

TEST(WordHelpSuggestionSelector, OffersOnlyAWordThatShowsMoreWithoutANewLetterInPlace) {
  const WordKnowledge knowledge = BuildKnowledge(&kCarts, nullptr, u"CRANE");
  EXPECT_EQ(CalculateKnownPositiveCount(knowledge), 3);
  // The 4 asks for one letter more than the 3 known. CLEAR has C, E, A and R of the answer, and
  // none but the C, already known, is in place.
  EXPECT_TRUE(CandidateMatches(u"CLEAR", u"CRANE", knowledge, 4));
  EXPECT_FALSE(CandidateMatches(u"CREAM", u"CRANE", knowledge, 4)) << "R would be a new letter in place";
  EXPECT_FALSE(CandidateMatches(u"CHEAP", u"CRANE", knowledge, 4)) << "Only three letters in the word";
  // The answer itself is refused, since offering it would give the word away.
  EXPECT_FALSE(CandidateMatches(u"CRANE", u"CRANE", knowledge, 4));

  // CREAM comes before CLEAR, so the result shows that unfit words are passed over.
  const std::vector<std::u16string> words{u"CRANE", u"CREAM", u"CLEAR", u"CHEAP", u"CLEARS"};
  const auto suggestion = TryCreateSuggestion(words, u"CRANE", &kCarts, nullptr);
  ASSERT_TRUE(suggestion);
  EXPECT_EQ(suggestion->SuggestedWord, u"CLEAR");
  EXPECT_EQ(suggestion->KnownPositiveLetterCount, 3);
  EXPECT_EQ(suggestion->AdditionalPositiveLetterCount, 1);
  EXPECT_EQ(suggestion->TotalPositiveLetterCount, 4);
}

TEST(WordHelpSuggestionSelector, KnowsTheCountsOfALetterTypedTwice) {
  // One E of EMBER is elsewhere and the other absent: the word holds exactly one E.
  const std::vector<GuessFeedback> guesses{ValidateWord(u"CRANE", u"EMBER")};
  const WordKnowledge knowledge = BuildKnowledge(&guesses, nullptr, u"CRANE");
  // The E found elsewhere sets the minimum to 1; the one marked absent sets the maximum to 1
  // instead of ruling the letter out.
  EXPECT_EQ(knowledge.MinimumKnownCounts.at(u'E'), 1);
  EXPECT_EQ(knowledge.MaximumKnownCounts.at(u'E'), 1);
}

TEST(WordHelpSuggestionSelector, ARevealedHintIsAKnownLetterTakenFromTheWord) {
  // Position 2 of LLAMA holds A, which is used in place of the saved ?; position 9 does not exist
  // and is dropped.
  const std::vector<HintSaveData> hints{{.Letter = u'?', .Index = 2}, {.Letter = u'A', .Index = 9}};
  const WordKnowledge knowledge = BuildKnowledge(nullptr, &hints, u"LLAMA");
  EXPECT_EQ(knowledge.GreenPositions, (std::map<int, char16_t>{{2, u'A'}}));
  // The word has two As, but one hint proves just one.
  EXPECT_EQ(knowledge.MinimumKnownCounts.at(u'A'), 1);
}

TEST(WordHelpSuggestionSelector, OffersNothingWhenOneLetterIsLeftOrNoCandidateFits) {
  // Four letters are known in place; one more would make five of five, so no word is offered.
  const std::vector<GuessFeedback> nearly{ValidateWord(u"CRANE", u"CRANK")};
  const std::vector<std::u16string> words{u"CRANE", u"CRATE"};
  EXPECT_FALSE(TryCreateSuggestion(words, u"CRANE", &nearly, nullptr));
  EXPECT_FALSE(TryCreateSuggestion({}, u"CRANE", &kCarts, nullptr));
  EXPECT_FALSE(TryCreateSuggestion(words, u"", &kCarts, nullptr));
}

TEST(WordHelpSuggestionSelector, InspectsAtMostTwentyThousandCandidates) {
  std::vector<std::u16string> words(25000, u"XXXXX");
  // Index 20000 is candidate 20001, just past the limit, while 19999 is the last one looked at.
  words[20000] = u"CLEAR";
  EXPECT_FALSE(TryCreateSuggestion(words, u"CRANE", &kCarts, nullptr));
  words[19999] = u"CLEAR";
  EXPECT_TRUE(TryCreateSuggestion(words, u"CRANE", &kCarts, nullptr));
}

TEST(WordHelpSuggestionSelector, AsksForTheFallbackOnlyWhenThePreferredWordsFail) {
  int asked = 0;
  const std::vector<std::u16string> good{u"CLEAR"};
  const std::vector<std::u16string> bad{u"CREAM"};
  // Passed as a function, so that fetching the second list can be skipped when a preferred word
  // fits.
  const auto fallback = [&]() -> Words {
    ++asked;
    return good;
  };
  EXPECT_TRUE(TryCreateSuggestionWithLazyFallback(good, fallback, u"CRANE", &kCarts, nullptr));
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(TryCreateSuggestionWithLazyFallback(bad, fallback, u"CRANE", &kCarts, nullptr));
  EXPECT_EQ(asked, 1);
}

TEST(RevealLetterHintSelector, PrefersALetterThatWasNeverTyped) {
  // CARTS has typed the R at 1 and the A at 2 of CRANE, but not the N at 3 or the E at 4.
  const std::vector<int> candidates{1, 2, 3, 4};
  std::set<int> chosen;
  // A fixed seed makes the 40 draws repeatable, and they are enough to bring up both positions.
  RandomSource random(7);
  for (int i = 0; i < 40; ++i)
    chosen.insert(*RevealLetterHintSelector::TrySelectIndex(candidates, u"CRANE", &kCarts, &random));
  EXPECT_EQ(chosen, (std::set<int>{3, 4}));

  // The untyped 3 and 4 are no longer offered; 9 lies past the end of the word and must not be
  // chosen in their place.
  const std::vector<int> typedOnly{1, 2, 9, -1};
  EXPECT_EQ(RevealLetterHintSelector::TrySelectIndex(typedOnly, u"CRANE", &kCarts, &random).value_or(-1) < 3, true);
  EXPECT_FALSE(RevealLetterHintSelector::TrySelectIndex({}, u"CRANE", &kCarts, &random));
  EXPECT_FALSE(RevealLetterHintSelector::TrySelectIndex(candidates, u"", &kCarts, &random));
}

TEST(WordHelpEligibility, OffersInEarlyJourneyLevelsWhileTwoTriesRemain) {
  const Pelm::Config::WordHelpConfig config;
  // Of 6 tries, 4 used leave 2 and pass, 5 used leave 1 and fail. Level 5 is past the early ones,
  // and a negative count of used tries is refused.
  const std::tuple<int, int, bool, bool, bool> cases[] = {
      // level, used, journey, hard, offered
      {4, 4, true, false, true}, {4, 5, true, false, false},  {5, 0, true, false, false},
      {2, 0, true, true, false}, {2, 0, false, false, false}, {2, -1, true, false, false},
  };
  for (const auto& [level, used, journey, hard, offered] : cases) {
    EXPECT_EQ(WordHelpEligibility::CanOffer(&config, level, used, 6, journey, hard), offered) << level << " " << used;
  }
  EXPECT_FALSE(WordHelpEligibility::CanOffer(nullptr, 2, 0, 6, true, false));
  // One try in all leaves fewer than two even when none is used.
  EXPECT_FALSE(WordHelpEligibility::CanOffer(&config, 2, 0, 1, true, false));
}

}  // namespace
}  // namespace Brackenhold::Game::Board
