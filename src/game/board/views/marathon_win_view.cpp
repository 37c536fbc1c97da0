/*
 * Runs the panel of a won Marathon word as a timed chain: OnPanelShow writes the texts one step
 * low, AnimateExtraPrize follows, then StartAnimateStreak flies the badge into the streak icon,
 * raises the numbers and claims the XP. A fallback timer set at opening leads to the same claim.
 * OnXpClaimed then decides whether the first-win tutorial plays; if so it blocks interaction and
 * starts a routine that waits for a level-up in front to go. Hiding the panel stops that routine
 * and lifts the block.
 */
#include "game/board/views/marathon_win_view.h"

#include "engine/core/log.h"
#include "engine/core/waits.h"
#include "engine/tween/tweens.h"
#include "game/progress/level_up_panel.h"
#include "game/records/player_level_info.h"
#include "game/tutorial_gate/i_tutorial_gate.h"
#include "meta/tutorial/hooks/tutorial_target.h"

namespace Brackenhold::Game::Board {
namespace {

// Prize at 0.4 s and streak at 1.0 s after opening; the streak's pause, flight and punches then
// finish well inside the 6 s of ClaimRewardFallbackSeconds. Longer delays here must keep that
// margin, or the XP is claimed while the badge still flies.
constexpr double kPrizeDelay = 0.4;
/// After the pickups set off, the streak's turn.
constexpr double kStreakDelay = 0.6;
constexpr double kParticleSeconds = 3;
constexpr float kPunchScale = 1.3f;
constexpr float kPunchSeconds = 0.3f;

Tween Punch(Node& node) { return Tweens::Scale(node).To(Vec2(kPunchScale), kPunchSeconds).SetLoops(2, Loop::Yoyo); }

}  // namespace

MarathonWinView::MarathonWinView(const Wiring& wiring, const StreakWiring& streak)
    : WinView(Ui::LurbinPanelIds::MARATHONWINVIEW, {"MarathonWinView", "multiplyMarathonReward"}, wiring,
              Social::Leaderboards::LeaderboardType::Global),
      _streak(streak) {}

bool MarathonWinView::ShouldRequestRankupPopup(const ProgressionXpAppliedData& data) const {
  // A streak of 10 asks for the popup and 12 does not (12 % 5 is 2). Zero needs its own check
  // because 0 % 5 is also 0, and a level-up from the same XP suppresses the popup.
  const int streak = playerLevelInfoVariable->Value().CurrentMarathonStreak;
  return !data.hadLevelUp && streak > 0 && streak % 5 == 0;
}

// The level manager has already counted this win, so the texts open one lower and step up.
void MarathonWinView::OnPanelShow(const Ui::PanelData& data) {
  const PlayerLevelInfo& info = playerLevelInfoVariable->Value();
  _streak.streakText.SetNumber(info.CurrentMarathonStreak - 1);
  // With current 7 and best 7 both texts open at 6; with current 7 and best 9 they open at 6 and
  // 9, and the best stays put through the animation.
  const bool isNewBest = info.BestMarathonStreak == info.CurrentMarathonStreak;
  _streak.maxStreakText.SetNumber(isNewBest ? info.BestMarathonStreak - 1 : info.BestMarathonStreak);
  _streak.streakContainerObject.SetActive(false);

  // Data of another type gives null: the share button and the prize and streak chain are skipped,
  // and the claim is left to the fallback timer below.
  const auto* win = data.As<MarathonWinViewData>();
  ShowResult(win);
  if (win) {
    InitializeShareButton({.messageTerm = "Share/Marathon/Message",
                           .subjectTerm = "Share/AskFriend/Subject",
                           .placement = SharingPlacement::Marathon,
                           .shareOnly = true,
                           .attacheScreenshot = false});
    CallLater(kPrizeDelay, {this, [this] {
                              AnimateExtraPrize();
                              CallLater(kStreakDelay, {this, &MarathonWinView::ShowStreakIncrease});
                            }});
  }
  CallLater(kPrizeDelay, {this, &MarathonWinView::PlayWinParticles});
  // Drops a timer still pending from an earlier showing, so that it cannot claim early in this
  // one.
  CancelCalls("ClaimXpReward");
  CallLater(ClaimRewardFallbackSeconds, {this, &MarathonWinView::ClaimXpReward}, "ClaimXpReward");
  RegisterTutorialTargets();
}

void MarathonWinView::OnPanelHide() {
  // The routine may still be waiting when the panel goes; stopping it first keeps it from starting
  // the tutorial for a hidden panel, and the block it would have lifted is lifted here.
  StopFirstWinTutorialWait();
  SetTutorialInteractionBlocked(false);
  WinView::OnPanelHide();
}

// The leaderboard button that the lesson also points at is the leaderboards', which the scene puts on the card.
void MarathonWinView::RegisterTutorialTargets() {
  using namespace Meta::Tutorial;
  // Both targets are kept once found, so a later showing reuses them. The leaderboard button may
  // be absent, which TryPlayFirstWinTutorialWhenReady checks before playing.
  if (!_streak.streakTutorialTarget) _streak.streakTutorialTarget = _streak.streakText.GetNode().Parent();
  if (!_leaderboardTutorialTarget) _leaderboardTutorialTarget = GetNode().FindDescendant("LeaderboardButton");
  TutorialScenarioTargetHelper::AddTarget(_streak.streakTutorialTarget, TutorialTargetId::MarathonWinStreak);
  TutorialScenarioTargetHelper::AddTarget(_leaderboardTutorialTarget, TutorialTargetId::MarathonWinLeaderboardButton);
}

bool MarathonWinView::ShouldPlayFirstWinTutorial() {
  using namespace Meta::Tutorial;
  return TutorialGate() && !TutorialGate()->IsTutorialDone(TutorialId::MarathonFirstWin);
}

void MarathonWinView::OnXpClaimed() {
  // Ends an earlier wait, so a repeated call leaves one routine running. The block goes on before
  // the routine starts, to hold the view during the wait as well as during the tutorial.
  StopFirstWinTutorialWait();
  if (!ShouldPlayFirstWinTutorial()) return;
  SetTutorialInteractionBlocked(true);
  _firstWinTutorialRoutine = StartRoutine(TryPlayFirstWinTutorialWhenReady());
}

Routine MarathonWinView::TryPlayFirstWinTutorialWhenReady() {
  using namespace Meta::Tutorial;
  // Each way out of this routine must lift the block or hand that duty to the scenario's end
  // action; otherwise the view stays blocked until it hides.
  if (!_streak.streakTutorialTarget || !_leaderboardTutorialTarget) {
    Log::Warning("Marathon first-win tutorial targets are not available on MarathonWinView.");
    SetTutorialInteractionBlocked(false);
    co_return;
  }
  co_await NextFrame();
  // A level-up of this win stands in front first; the lesson follows once it is gone. One that came before the view
  // stands behind it, out of reach until the player goes on, so the lesson does not wait for that one.
  co_await WaitUntil([this] { return !LevelUpStandsInFrontOf(PanelId()); });
  if (ITutorialGate* tutorial = TutorialGate(); tutorial && tutorial->TryPlay(TutorialId::MarathonFirstWin)) {
    // From here the tutorial owns the block, and it is lifted for whatever reason the scenario
    // ends.
    tutorial->RegisterScenarioEndAction({this, [this](TutorialEndReason) { SetTutorialInteractionBlocked(false); }});
    co_return;
  }
  SetTutorialInteractionBlocked(false);
}

void MarathonWinView::StopFirstWinTutorialWait() {
  StopRoutine(_firstWinTutorialRoutine);
  _firstWinTutorialRoutine = {};
}

void MarathonWinView::ShowStreakIncrease() { StartAnimateStreak(); }

void MarathonWinView::StartAnimateStreak() {
  constexpr float kPause = 1;
  constexpr float kFlightSeconds = 0.5f;
  constexpr float kShrinkDelay = 0.2f;
  constexpr float kFlownScale = 0.2f;

  Node& badge = _streak.streakContainerObject;
  badge.SetActive(true);
  _streak.particleSystem.GetNode().SetActive(true);
  _streak.particleSystem.Play();
  // Runs on its own timer, apart from the tween sequence below.
  CallLater(kParticleSeconds, {this, &MarathonWinView::StopParticleSystem});

  Tween sequence = Tweens::Sequence(this).SetId("MarathonWinStreak").AppendInterval(kPause);
  sequence.Append(Tweens::WorldPosition(badge)
                      .To(_streak.currentStreakIcon.WorldPosition(), kFlightSeconds)
                      .SetEase(Ease::InOutSine));
  // Inserted at 1.2 s, while the flight starts at 1.0 s: the badge travels a little at full size,
  // then shrinks as it nears the icon.
  sequence.Insert(kPause + kShrinkDelay, Tweens::Scale(badge).To(Vec2(kFlownScale), kFlightSeconds));
  sequence.AppendCallback({this, [this] {
                             _streak.streakText.SetNumber(playerLevelInfoVariable->Value().CurrentMarathonStreak);
                             _streak.streakContainerObject.SetActive(false);
                           }});
  sequence.Append(Punch(_streak.streakText.GetNode())).Join(Punch(_streak.currentStreakIcon));
  const PlayerLevelInfo& info = playerLevelInfoVariable->Value();
  // The same test as in OnPanelShow, so a best text that opened one lower is raised here.
  if (info.BestMarathonStreak == info.CurrentMarathonStreak) {
    sequence.AppendCallback(
        {this, [this] { _streak.maxStreakText.SetNumber(playerLevelInfoVariable->Value().BestMarathonStreak); }});
    sequence.Append(Punch(_streak.maxStreakText.GetNode()));
  }
  sequence.OnComplete({this, &MarathonWinView::ClaimXpReward});
}

void MarathonWinView::StopParticleSystem() {
  _streak.particleSystem.Stop();
  _streak.particleSystem.GetNode().SetActive(false);
}

}  // namespace Brackenhold::Game::Board
