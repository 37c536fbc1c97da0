/*
 * Checks how hints are handed out: Reveal gives one unknown position of the answer, Remove takes
 * away up to four letters that the answer lacks, and toggles report whether either ability still
 * has something to do. Load starts a level with its save and earlier guesses, and what those
 * already show must not be given again. In a duel the reveal goes through external hooks instead.
 * A payment can be read while HintHandler::Use runs its action.
 */
#include "game/board/hints/hints_test.h"

namespace Brackenhold::Game::Board {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;

class HintHandlerTest : public HintsTest {
 protected:
  void TearDown() override {
    // The hooks are set on the class, so they would outlive a test; they are cleared because a
    // lambda that captures a test's locals by reference must not be called after those are gone.
    HintHandler::SetExternal({});
    HintsTest::TearDown();
  }

  static std::u16string AllLettersBut(std::u16string_view kept) {
    std::u16string letters;
    // Plain A to Z: 26 letters less the kept ones, so 19 for SALTXYZ and 21 for SALTE.
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
      if (kept.find(letter) == std::u16string_view::npos) letters += letter;
    }
    return letters;
  }
};

TEST_F(HintHandlerTest, RevealsEachUnknownPositionOnceAndThenReportsNothingLeft) {
  // SOFT gives S at 0 and T at 3, which leaves 1 and 2 to reveal.
  Load(u"SALT", {u"SOFT"});
  EXPECT_THAT(revealToggles, ElementsAre(true));
  Reveal();
  Reveal();
  ASSERT_EQ(revealed.size(), 2u);
  // The test does not rely on which position comes first, so they are compared as a set.
  std::set<int> positions{revealed[0].Index, revealed[1].Index};
  EXPECT_EQ(positions, (std::set<int>{1, 2}));
  for (const HintData& hint : revealed) EXPECT_EQ(hint.Letter, u"SALT"[hint.Index]);
  EXPECT_FALSE(revealToggles.back());

  Reveal();
  EXPECT_EQ(revealed.size(), 2u);
}

TEST_F(HintHandlerTest, ARestoredLevelKeepsItsRevealedAndGreenPositionsKnown) {
  level.SaveData->revealedLetters.push_back({u'A', 2});
  // SOUNT has N and T in place at 3 and 4, and the save knows the A at 2, so five calls can bring
  // just 0 and 1.
  Load(u"PLANT", {u"SOUNT"});
  for (int i = 0; i < 5; ++i) Reveal();
  std::set<int> positions;
  for (const HintData& hint : revealed) positions.insert(hint.Index);
  EXPECT_EQ(positions, (std::set<int>{0, 1}));
}

TEST_F(HintHandlerTest, RemovesUpToFourLettersThatAreNeitherInTheWordNorGoneAlready) {
  Load(u"SALT");
  EXPECT_THAT(removeToggles, ElementsAre(true));
  Remove();
  ASSERT_EQ(removed.size(), 1u);
  const std::vector<char16_t> first = removed[0];
  EXPECT_EQ(first.size(), 4u);
  EXPECT_EQ(std::set<char16_t>(first.begin(), first.end()).size(), 4u);
  for (const char16_t letter : first) EXPECT_EQ(std::u16string_view(u"SALT").find(letter), std::u16string::npos);

  // The letters taken first count as gone, so the second batch must share none with them.
  Remove();
  for (const char16_t letter : removed[1]) EXPECT_EQ(std::ranges::count(first, letter), 0);
}

TEST_F(HintHandlerTest, TheLastThreeCandidatesGoTogetherAndTheDartSwitchesOff) {
  // 19 letters are gone and 4 are in the word: 26 - 19 - 4 leaves X, Y and Z, fewer than a full
  // batch of four.
  const std::u16string gone = AllLettersBut(u"SALTXYZ");
  level.SaveData->removedLetters.assign(gone.begin(), gone.end());
  Load(u"SALT");
  Remove();
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(std::set<char16_t>(removed[0].begin(), removed[0].end()), (std::set<char16_t>{u'X', u'Y', u'Z'}));
  EXPECT_FALSE(removeToggles.back());
}

// The keyboard must have restored its keys before the handler asks which are left.
TEST_F(HintHandlerTest, ALevelRestoredWithNothingLeftToRemoveSaysSoAtOnce) {
  const std::u16string gone = AllLettersBut(u"SALTE");
  level.SaveData->removedLetters.assign(gone.begin(), gone.end());
  // E is the one letter outside SALT that the save has not removed, and the guess LATE has already
  // shown it to be wrong, so no candidate is left.
  Load(u"SALT", {u"LATE"});
  EXPECT_THAT(removeToggles, ElementsAre(false));
}

TEST_F(HintHandlerTest, AnAnswerStoredInAnotherFormIsComparedAsGuessesAreCompared) {
  Load(u"salt");
  // 26 - 4 = 22 letters can go: five batches of four and one of two. Comparing with the lower case
  // answer as it stands would also remove S, A, L and T.
  for (int i = 0; i < 6; ++i) Remove();
  std::u16string all;
  for (const auto& letters : removed) all.append(letters.begin(), letters.end());
  EXPECT_EQ(all.size(), 22u);
  EXPECT_EQ(all.find_first_of(u"SALT"), std::u16string::npos);
  Reveal();
  ASSERT_EQ(revealed.size(), 1u);
  EXPECT_EQ(revealed[0].Letter, u"SALT"[revealed[0].Index]);
}

TEST_F(HintHandlerTest, ADamagedSaveIsReadAsFarAsItMakesSense) {
  // Positions 9 and -1 lie outside the word, and # is no letter. What can be used still counts: Q
  // stays gone, and the S of the short guess keeps 0 from being revealed.
  level.SaveData->revealedLetters = {{u'Q', 9}, {u'A', -1}};
  level.SaveData->removedLetters = {u'#', u'Q'};
  level.SaveData->guesses.push_back({{LetterStatus::Correct, u'S', 0}});
  Load(u"SALT");
  Reveal();
  Remove();
  ASSERT_EQ(revealed.size(), 1u);
  EXPECT_NE(revealed[0].Index, 0);
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(std::ranges::count(removed[0], u'Q'), 0);
}

TEST_F(HintHandlerTest, TypingThatComesBackOnAsksBothAbilitiesAgain) {
  Load(u"SALT");
  revealToggles.clear();
  removeToggles.clear();
  // Turning typing off reports nothing; the single true comes from turning it on.
  onInputToggle->Raise(false);
  onInputToggle->Raise(true);
  EXPECT_THAT(revealToggles, ElementsAre(true));
  EXPECT_THAT(removeToggles, ElementsAre(true));
}

TEST_F(HintHandlerTest, InADuelTheServerDecidesWhatAHintBrings) {
  gameModeVariable->SetValue(GameMode::Duel);
  std::vector<HintHandler::RevealDone> pending;
  std::optional<ConsumeResourceModel> seenPayment;
  // Set before Load, because loading already asks whether a reveal is allowed.
  HintHandler::SetExternal({.ExternalReveal =
                                [&](const std::optional<ConsumeResourceModel>& payment, HintHandler::RevealDone done) {
                                  seenPayment = payment;
                                  pending.push_back(std::move(done));
                                },
                            .ExternalRevealAllowed = [] { return false; }});
  Load(u"?????");
  EXPECT_THAT(revealToggles, ElementsAre(false));

  HintHandler::Use(ConsumeResourceModel{.type = ResourceType::Hint, .amount = 1}, [] { Reveal(); });
  // The answer is still pending here, yet the payment is gone: the hook has to take it when it is
  // called, not when `done` runs.
  EXPECT_FALSE(HintHandler::PaymentInUse());
  ASSERT_TRUE(seenPayment);
  EXPECT_EQ(seenPayment->type, ResourceType::Hint);
  ASSERT_EQ(pending.size(), 1u);
  // An empty answer reveals nothing; the later one with K at 3 goes through as a normal reveal.
  pending[0](std::nullopt);
  EXPECT_THAT(revealed, IsEmpty());
  pending[0](HintData{.Letter = u'K', .Index = 3});
  ASSERT_EQ(revealed.size(), 1u);
  EXPECT_EQ(revealed[0].Index, 3);
}

TEST_F(HintHandlerTest, AUseInsideAUseSeesItsOwnPayment) {
  std::vector<int> amounts;
  HintHandler::Use(ConsumeResourceModel{.amount = 1}, [&] {
    // The inner use puts 2 in place of 1, and 1 is back when it returns; outside both there is no
    // payment.
    HintHandler::Use(ConsumeResourceModel{.amount = 2},
                     [&] { amounts.push_back(HintHandler::PaymentInUse()->amount); });
    amounts.push_back(HintHandler::PaymentInUse()->amount);
  });
  EXPECT_THAT(amounts, ElementsAre(2, 1));
  EXPECT_FALSE(HintHandler::PaymentInUse());
}

}  // namespace
}  // namespace Brackenhold::Game::Board
