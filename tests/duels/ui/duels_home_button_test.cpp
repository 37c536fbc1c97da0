/*
 * Checks the duels button on the home screen and the shade that covers it until the lobby has been
 * read. The rule tests call static functions with plain values and need no scene. The fixture
 * tests build the button under a centre node, run frames so that it starts its read, and then
 * answer or withhold service->list. What follows is seen in the overlay's State, in which nodes
 * are active, and in the panels and toasts the fixture records.
 */
#include "duels/ui/views/duels_home_button.h"

#include "duel_ui_test.h"
#include "duels/ui/views/duel_connection_loading_dots.h"
#include "support/loop_pace.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Testing {
namespace {

using Duels::Ui::DuelHomeConnectionOverlay;
using Duels::Ui::DuelsHomeButton;
using State = Duels::Ui::DuelHomeConnectionState;

TEST(DuelsHomeButtonRulesTest, TheSubtitleAndBadgeFollowTheTurnsWaiting) {
  // Three turns are waiting, yet the badge is 0: the count is not shown before the first argument
  // is true, so a stale number cannot sit beside the connecting text.
  EXPECT_EQ(DuelsHomeButton::StateFor(false, 3), std::pair(DuelsHomeButton::ConnectingTerm, 0));
  EXPECT_EQ(DuelsHomeButton::StateFor(true, 0), std::pair(DuelsHomeButton::PlayTerm, 0));
  EXPECT_EQ(DuelsHomeButton::StateFor(true, 3), std::pair(DuelsHomeButton::YourTurnTerm, 3));
  // The second argument outranks the rest once the first is true, then the third gives the failed
  // term. std::nullopt means that nothing stands in the way, which is why the case with no
  // obstacle has no term.
  EXPECT_EQ(DuelsHomeButton::NotReadyTerm(true, true, false), "ContentManager/CommingSoon");
  EXPECT_EQ(DuelsHomeButton::NotReadyTerm(true, false, true), DuelHomeConnectionOverlay::FailedTerm);
  EXPECT_EQ(DuelsHomeButton::NotReadyTerm(true, false, false), std::nullopt);
  EXPECT_EQ(DuelsHomeButton::NotReadyTerm(false, false, false), DuelsHomeButton::ConnectingTerm);
  EXPECT_TRUE(DuelsHomeButton::ShouldFollow("Menu", true, true));
  EXPECT_FALSE(DuelsHomeButton::ShouldFollow("Main", true, true));
  EXPECT_FALSE(DuelsHomeButton::ShouldFollow("Menu", false, true));
  // Both halves are needed: one waiting turn reveals, but none with the flag set, or four without
  // it, do not.
  EXPECT_TRUE(DuelsHomeButton::ShouldReveal(true, 1));
  EXPECT_FALSE(DuelsHomeButton::ShouldReveal(true, 0));
  EXPECT_FALSE(DuelsHomeButton::ShouldReveal(false, 4));
  EXPECT_TRUE(DuelsHomeButton::ShowsOffOverLock(true, true));
  EXPECT_FALSE(DuelsHomeButton::ShowsOffOverLock(true, false));
}

TEST(DuelsHomeButtonRulesTest, TheShadeSaysConnectingUntilAReadEndsAndOffWhenDuelsAreNotForThePlayer) {
  EXPECT_EQ(DuelHomeConnectionOverlay::StateFor(true, false, false, false), State::Ready);
  // The third argument wins even when the first alone would give Ready, so Off is decided before
  // anything about the connection.
  EXPECT_EQ(DuelHomeConnectionOverlay::StateFor(true, false, true, false), State::Off);
  EXPECT_EQ(DuelHomeConnectionOverlay::StateFor(false, true, true, false), State::Off);
  // The second argument alone gives Failed. With the fourth also true the shade stays on
  // Connecting, so an earlier failure does not show through.
  EXPECT_EQ(DuelHomeConnectionOverlay::StateFor(false, true, false, true), State::Connecting);
  EXPECT_EQ(DuelHomeConnectionOverlay::StateFor(false, true, false, false), State::Failed);
  EXPECT_EQ(DuelHomeConnectionOverlay::StateFor(false, false, false, false), State::Connecting);
}

// Adds nothing to DuelUiTest; the separate name keeps the tests that need a stage apart from the
// plain rule tests.
class DuelsHomeButtonTest : public DuelUiTest {};

TEST_F(DuelsHomeButtonTest, ConnectingTooLongShowsAsFailedAndATapSaysSoWithoutOpeningTheLobby) {
  Node& center = Stage().AddChild("CenterContainer").SetSize({900, 300});
  DuelsHomeButton& button = Duels::Ui::BuildDuelsHomeButton(center);
  RunFrames();
  auto* overlay = Named("DuelsButton").Get<DuelHomeConnectionOverlay>();
  // Stops the test here on a null, because the pointer is dereferenced from the next line on.
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->State(), State::Connecting);
  EXPECT_TRUE(Named("LoadingDots").IsActiveInHierarchy());
  // Its own lines give way to the shade's words, which would run over them; they are back once it is ready.
  EXPECT_FALSE(Named("Subtitle").IsActiveInHierarchy());
  EXPECT_FLOAT_EQ(Duels::Ui::DuelConnectionLoadingDots::Wave(0, 0), 0.5f);
  // Nothing answers the lobby read in this test, so the passing of time alone has to turn
  // Connecting into Failed within 20.5 seconds.
  RunFor(20.5, 0.25);
  EXPECT_EQ(overlay->State(), State::Failed);
  button.Open();
  EXPECT_TRUE(panels.empty());
  EXPECT_FALSE(Named("Subtitle").IsActiveInHierarchy());
  // Sets the state directly, without a service answer, to check just the swap between the shade
  // and the subtitle.
  overlay->Show(State::Ready);
  EXPECT_TRUE(Named("Subtitle").IsActiveInHierarchy());
  EXPECT_FALSE(Named("ConnectionShade").IsActiveInHierarchy());
}

TEST_F(DuelsHomeButtonTest, ATapOnAFailedConnectionReadsTheLobbyAgainAndTheNextTapOpensIt) {
  Node& center = Stage().AddChild("CenterContainer").SetSize({900, 300});
  DuelsHomeButton& button = Duels::Ui::BuildDuelsHomeButton(center);
  RunFrames();
  // The baseline for the count below: building the button has read the lobby once, so a 2 later
  // can come only from the tap.
  ASSERT_EQ(service->lists, 1);
  service->list.SetResult(Duels::Core::DuelResult::Fail<Duels::Core::DuelLobbyResult>(Duels::Core::DuelCode::Offline));
  RunFrames();
  auto* overlay = Named("DuelsButton").Get<DuelHomeConnectionOverlay>();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->State(), State::Failed);

  button.Open();
  // Checked before any frame runs: the tap itself starts the read, while the shade is looked at
  // after frames have passed.
  EXPECT_EQ(service->lists, 2);
  RunFrames();
  EXPECT_EQ(overlay->State(), State::Connecting);
  service->list.SetResult(Duels::Core::DuelLobbyResult{});
  RunFrames();
  EXPECT_EQ(overlay->State(), State::Ready);
  // Recovering does not open the lobby by itself. The first tap was spent on the new read, so it
  // takes a second one to open the panel.
  EXPECT_TRUE(panels.empty());
  button.Open();
  EXPECT_THAT(panels, testing::ElementsAre(Ui::LurbinPanelIds::DUELSLOBBYVIEW));
}

// A failed connection and a route held for the duels' switch have nothing to show until a time: the loop waits for it,
// and wakes for it.
TEST_F(DuelsHomeButtonTest, WhileTheLoopWaitsTheShadeFailsAndAHeldRouteGivesUpEachAtItsTime) {
  const WaitingLoop loop = LoopOf(*this);
  Node& center = Stage().AddChild("CenterContainer").SetSize({900, 300});
  Duels::Ui::BuildDuelsHomeButton(center);
  RunFrames();
  auto* overlay = Named("DuelsButton").Get<DuelHomeConnectionOverlay>();
  ASSERT_NE(overlay, nullptr);
  loop.RunFor(20.5);
  EXPECT_EQ(overlay->State(), State::Failed);
  // RunFor gives back the number of frames that ran, so a shade that kept animating after failing
  // would go far over 2 in five seconds.
  EXPECT_LE(loop.RunFor(5), 2) << "a failed shade keeps no frames coming";

  // The switch not yet heard from: a link's route waits for it, and the shade says duels are off meanwhile.
  Duels::Core::DuelGate::SwitchedOnOverride() = false;
  // Off and not yet answered are set as a pair before Changed is raised, so listeners see both at
  // once. The missing answer is what makes a route wait.
  Duels::Core::DuelGate::SwitchAnsweredOverride() = false;
  Duels::Core::DuelGate::Changed().Raise();
  Duels::DuelHub::QueueRoute({.Kind = Duels::DuelRouteKind::Lobby, .Source = "link"});
  RunFrames();
  ASSERT_TRUE(Duels::Core::DuelGate::RouteWaitsForSwitch());
  const double queued = clock->MonotonicSeconds();
  // Zero doubles as "not given up yet", so the callback keeps the first moment the route is gone
  // and later calls leave it alone.
  double givenUp = 0;
  const int frames = loop.RunFor(30, [&] {
    if (!givenUp && !Duels::DuelHub::HasRoute()) givenUp = clock->MonotonicSeconds() - queued;
  });
  // The route has to be dropped at the patience time itself, within 0.05 seconds, although the
  // loop is mostly asleep and must wake for it.
  EXPECT_NEAR(givenUp, DuelsHomeButton::RouteSwitchPatience, 0.05);
  EXPECT_THAT(toasts, testing::ElementsAre(Duels::Core::DuelMessages::Offline));
  EXPECT_LE(frames, 4) << "nothing moves meanwhile";
}

}  // namespace
}  // namespace Brackenhold::Testing
