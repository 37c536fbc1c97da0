/*
 * Checks how a round summary counts up its points, moves the crown and reveals its buttons. The
 * caller first sets the scores and crowns as they stand after the round. Prepare then winds them
 * back by the round's points, and Play runs forward to the same final state. A tap or switching
 * the summary off jumps straight to that state. Prepare therefore has to come after the final
 * values are set and before Play.
 */
#include "duels/ui/views/duel_round_summary_presentation.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/group.h"
#include "engine/ui/label.h"
#include "support/engine_test.h"

namespace Brackenhold::Duels::Ui {
namespace {

/// A summary's pieces: two cards, each with its score and crown, a word, a gain per side and two buttons.
class DuelRoundSummaryPresentationTest : public Testing::EngineTest {
 protected:
  void OnRunStarted() override {
    Node& root = Root().AddChild("Summary").SetSize({1000, 1600});
    myCard = &root.AddChild("MyCard").SetSize({400, 300}).SetPosition({-250, 0});
    theirCard = &root.AddChild("TheirCard").SetSize({400, 300}).SetPosition({250, 0});
    myScore = &myCard->AddChild("Score").Add<Label>();
    theirScore = &theirCard->AddChild("Score").Add<Label>();
    myCrown = &myCard->AddChild("Crown").SetSize({80, 80}).SetPosition({0, 180});
    theirCrown = &theirCard->AddChild("Crown").SetSize({80, 80}).SetPosition({0, 180});
    wordRow = &root.AddChild("WordRow").SetSize({800, 120}).SetPosition({0, 400});
    word = &wordRow->AddChild("Word").Add<Label>();
    myGain = &root.AddChild("MyGain").Add<Label>();
    theirGain = &root.AddChild("TheirGain").Add<Label>();
    next = &root.AddChild("Next").SetSize({300, 130});
    share = &root.AddChild("Share").SetSize({300, 130});
  }

  // Unstaged means without cards in the wiring. The scores and crowns are still given, so these
  // can be animated on their own.
  DuelRoundSummaryPresentation& Make(bool staged, bool animateLeadership) {
    return Root().Find("Summary")->Add<DuelRoundSummaryPresentation>(
        DuelRoundSummaryPresentation::Wiring{.wordRow = wordRow,
                                             .myCard = staged ? myCard : nullptr,
                                             .theirCard = staged ? theirCard : nullptr,
                                             .word = word,
                                             .myScore = myScore,
                                             .theirScore = theirScore,
                                             .myGain = myGain,
                                             .theirGain = theirGain,
                                             .myCrown = myCrown,
                                             .theirCrown = theirCrown,
                                             .animateLeadership = animateLeadership,
                                             .nextAction = next,
                                             .actions = {next, share}});
  }
  // Sets the state after the round, which Prepare reads and winds back.
  void Scores(int mine, int theirs, bool myCrownShown, bool theirCrownShown) {
    myScore->SetText(std::to_string(mine));
    theirScore->SetText(std::to_string(theirs));
    myCrown->SetActive(myCrownShown);
    theirCrown->SetActive(theirCrownShown);
  }
  // A node without a Group counts as fully visible.
  static float Opacity(Node* node) { return node->Get<Group>() ? node->Get<Group>()->Opacity() : 1; }

  Node* myCard = nullptr;
  Node* theirCard = nullptr;
  Label* myScore = nullptr;
  Label* theirScore = nullptr;
  Node* myCrown = nullptr;
  Node* theirCrown = nullptr;
  Node* wordRow = nullptr;
  Label* word = nullptr;
  Label* myGain = nullptr;
  Label* theirGain = nullptr;
  Node* next = nullptr;
  Node* share = nullptr;
};

TEST_F(DuelRoundSummaryPresentationTest, ARoundWonCountsItsPointsUpAndEndsWhereTheSummaryStands) {
  DuelRoundSummaryPresentation& presentation = Make(true, true);
  Scores(11, 8, true, false);
  // The last two numbers are the points gained in this round, mine first: 11 - 5 = 6 and 8 - 0 =
  // 8.
  presentation.Prepare(true, true, 5, 0);
  EXPECT_EQ(myScore->Text(), "6") << "the score starts before the round's points";
  EXPECT_FALSE(myCrown->IsActiveSelf()) << "6 to 8: the opponent led before the round";
  EXPECT_TRUE(theirCrown->IsActiveSelf());
  EXPECT_EQ(Opacity(myCard), 0);
  EXPECT_FALSE(share->Get<Group>()->IsInteractable()) << "no button takes a tap before it is revealed";

  presentation.Play();
  // At 1.0 s the gain is on screen; by 4.0 s it is hidden again and its points are in the score.
  RunFor(1.0);
  EXPECT_TRUE(myGain->GetNode().IsActiveSelf());
  EXPECT_EQ(myGain->Text(), "+5");
  RunFor(3.0);
  EXPECT_FALSE(presentation.Playing());
  EXPECT_EQ(myScore->Text(), "11");
  EXPECT_FALSE(myGain->GetNode().IsActiveSelf());
  EXPECT_TRUE(myCrown->IsActiveSelf()) << "the crown changed hands";
  EXPECT_FALSE(theirCrown->IsActiveSelf());
  // The same parent and height as at the start show that the crown ended on its own card.
  EXPECT_EQ(myCrown->Parent(), myCard) << "and went home";
  EXPECT_NEAR(myCrown->LocalPosition().y, 180, 0.01);
  EXPECT_EQ(Opacity(theirCard), 1);
  EXPECT_TRUE(share->Get<Group>()->IsInteractable());
}

TEST_F(DuelRoundSummaryPresentationTest, ATapOrAPauseShowsTheFinalStateAtOnce) {
  DuelRoundSummaryPresentation& presentation = Make(true, true);
  Scores(4, 4, false, false);
  // Their 4 points all came from this round, so their score winds back to 0.
  presentation.Prepare(true, false, 0, 4);
  EXPECT_EQ(theirScore->Text(), "0");
  presentation.Play();
  RunFor(1.2);
  // Makes sure that the tap below interrupts a running animation and not a finished one.
  ASSERT_TRUE(presentation.Playing());

  bool held = true;
  DuelRoundSummaryPresentation::TappedThisFrame() = [] { return true; };
  // Captured by reference, so setting held to false later releases the press without a new
  // function.
  DuelRoundSummaryPresentation::PressHeld() = [&held] { return held; };
  RunFrames();
  // The tap lasts for a single frame, while the press goes on.
  DuelRoundSummaryPresentation::TappedThisFrame() = [] { return false; };
  EXPECT_FALSE(presentation.Playing());
  EXPECT_TRUE(presentation.TakesTheTap()) << "the press that skipped it is still held";
  EXPECT_EQ(theirScore->Text(), "4");
  EXPECT_FALSE(myCrown->IsActiveSelf());
  EXPECT_FALSE(theirCrown->IsActiveSelf()) << "a tie after the round: nobody leads";
  // Back at the place the fixture gave the card, though the tap came in the middle of the run.
  EXPECT_NEAR(theirCard->LocalPosition().x, 250, 0.01);
  held = false;
  RunFrames();
  EXPECT_FALSE(presentation.TakesTheTap());

  // The same presentation can be prepared and played again; this time the pause ends it, not a
  // tap.
  presentation.Prepare(true, false, 0, 4);
  presentation.Play();
  RunFor(0.5);
  Root().Find("Summary")->SetActive(false);
  EXPECT_EQ(theirScore->Text(), "4");
  // Nothing may go on moving the summary while it is switched off.
  EXPECT_EQ(Tweens::LiveCount(), 0);
}

TEST_F(DuelRoundSummaryPresentationTest, PointsAreClampedAndATextThatIsNoNumberIsNotCounted) {
  DuelRoundSummaryPresentation& presentation = Make(false, false);
  Scores(3, 0, true, false);
  // A gain cannot exceed the score it is part of: 9 is cut to 3, so the count starts at 0 and not
  // at -6. Their gain of 2 is cut to 0 in the same way.
  presentation.Prepare(true, false, 9, 2);
  EXPECT_EQ(presentation.MyPoints(), 3);
  EXPECT_EQ(presentation.TheirPoints(), 0);
  EXPECT_EQ(myScore->Text(), "0");

  // A dash has no number to wind back, so the gain becomes 0 and the text is left as it is.
  theirScore->SetText("-");
  presentation.Prepare(true, false, 0, 2);
  EXPECT_EQ(presentation.TheirPoints(), 0);
  EXPECT_EQ(theirScore->Text(), "-");

  // Nothing to animate: no cards, no success, no points.
  presentation.Prepare(false, false, 0, 0);
  EXPECT_FALSE(presentation.Playing());
  EXPECT_FALSE(wordRow->IsActiveSelf());
  // Playing with nothing prepared is allowed and starts no tween.
  presentation.Play();
  EXPECT_EQ(Tweens::LiveCount(), 0);
}

TEST_F(DuelRoundSummaryPresentationTest, TheLeaderKeepsTheCrownOrAFirstLeaderGetsItFromAbove) {
  DuelRoundSummaryPresentation& presentation = Make(false, true);
  Scores(10, 4, true, false);
  presentation.Prepare(true, true, 3, 0);
  // The same side leads before and after the round, 7 to 4 and then 10 to 4, so the crown is
  // visible from the start.
  EXPECT_TRUE(myCrown->IsActiveSelf()) << "7 to 4 before the round";
  presentation.Play();
  RunFor(4);
  EXPECT_TRUE(myCrown->IsActiveSelf());
  // Whatever the crown does in between, it must end upright at its old height.
  EXPECT_NEAR(myCrown->LocalPosition().y, 180, 0.01);
  EXPECT_NEAR(myCrown->Rotation(), 0, 0.01);

  // Nobody led at 0 to 0, so there is no crown to hand over and it has to appear during the run.
  Scores(5, 0, true, false);
  presentation.Prepare(true, true, 5, 0);
  EXPECT_FALSE(myCrown->IsActiveSelf()) << "0 to 0 before the round";
  presentation.Play();
  RunFor(4);
  EXPECT_TRUE(myCrown->IsActiveSelf());
  // The crown must end at its full size.
  EXPECT_NEAR(myCrown->Scale().x, 1, 0.01);
}

}  // namespace
}  // namespace Brackenhold::Duels::Ui
