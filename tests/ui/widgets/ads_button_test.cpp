/*
 * Drives the rewarded and interstitial ad buttons through whole ad sessions while the fixture
 * answers in place of the ad system. A tap makes the button ask whether an ad is ready and then
 * request it; the test raises earned, closed or failed to say how the ad went. Two counters tell
 * the outcome: shown counts ads requested, paid counts how often the button let the player go on.
 */
#include "support/screen_test.h"
#include "ui/kit/buttons.h"
#include "ui/widgets/iv_ads_button.h"
#include "ui/widgets/reward_ads_button.h"

namespace Brackenhold::Ui {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The test plays the ad system at the far end of the channels.
class AdsButtonTest : public Testing::ScreenTest {
 protected:
  void OnRunStarted() override {
    ScreenTest::OnRunStarted();
    // The answers read the fixture's fields at the moment of the question, so a test can change
    // ready or inWinView between two taps.
    for (auto* readiness : {&rvAdReadyAction, &ivAdReadyAction}) {
      (*readiness)->RegisterListener({this, [this](const Delegate<bool>& answer) { answer(ready); }});
    }
    ivInWinViewAllowedAction->RegisterListener({this, [this](const Delegate<bool>& answer) { answer(inWinView); }});
    // Both kinds of ad add to the same counter, as do their closed and failed notices below, so a
    // test works with one kind of button at a time.
    for (auto* show : {&showRewardedVideoEvent, &showInterstitialVideoEvent}) {
      (*show)->RegisterListener({this, [this] { ++shown; }});
    }
    Connect(*subscribeToReward, *unsubscribeToReward, earned);
    Connect(*subscribeToRewardClosed, *unsubscribeToRewardClosed, closed);
    Connect(*subscribeToIvClosed, *unsubscribeToIvClosed, closed);
    Connect(*subscribeToRewardAdError, *unsubscribeToRewardAdError, failed);
    Connect(*subscribeToIvAdError, *unsubscribeToIvAdError, failed);
  }

  // Passes the button's own subscribing and unsubscribing on to an event, so raising it reaches
  // just the callbacks subscribed at that time. The event is captured by reference and has to live
  // as long as the listeners, hence a fixture member.
  template <class Channel, class... Args>
  void Connect(Channel& subscribe, Channel& unsubscribe, Event<Args...>& notice) {
    subscribe.RegisterListener({this, [&notice](const Delegate<Args...>& callback) { notice.Add(callback); }});
    unsubscribe.RegisterListener({this, [&notice](const Delegate<Args...>& callback) { notice.Remove(callback); }});
  }

  template <class T>
  T& AddButton() {
    const Ui::Kit::ButtonParts parts = Ui::Kit::AddAdButton(Stage(), "AdButton", {});
    T& button = parts.node.Add<T>({.button = parts});
    button.Initialize({this, [this] { ++paid; }});
    return button;
  }

  // The reward comes before the close; the reverse order counts as an ad not watched to its end.
  void WatchToTheEnd() {
    earned.Raise();
    closed.Raise();
  }

  bool ready = true;
  bool inWinView = false;
  int shown = 0;
  int paid = 0;
  Event<> earned;
  Event<> closed;
  Event<std::string> failed;
};

TEST_F(AdsButtonTest, ADoubleTapShowsOneAdAndEachWatchedAdPaysOnce) {
  AddButton<RewardAdsButton>();
  for (int round = 1; round <= 2; ++round) {
    Tap("AdButton");
    // The second tap falls while the first ad is still open and must not request another.
    Tap("AdButton");
    WatchToTheEnd();
    EXPECT_EQ(shown, round);
    EXPECT_EQ(paid, round);
  }
  EXPECT_THAT(Texts(), IsEmpty());
}

TEST_F(AdsButtonTest, EveryMishapSaysSoPaysNothingAndLeavesTheButtonWorking) {
  // Matches the whole list of texts, so an earlier message has to be gone first; the one-second
  // runs below give it time.
  const auto expectMessage = [](std::string_view term) {
    EXPECT_THAT(Texts(), ElementsAre(Localization::Translate(term)));
  };
  AddButton<RewardAdsButton>();

  ready = false;
  Tap("AdButton");
  expectMessage("General/Messages/AdsNotReady");
  EXPECT_EQ(shown, 0);
  RunFor(1);

  ready = true;
  Tap("AdButton");
  failed.Raise("NoFill");
  expectMessage("General/Messages/AdsNotReady");
  RunFor(1);

  Tap("AdButton");
  // Closing without a reward ends the session, so the reward that comes late pays nothing.
  closed.Raise();
  earned.Raise();
  expectMessage("Warnings/RvNotCompleted");
  EXPECT_EQ(paid, 0);

  Tap("AdButton");
  WatchToTheEnd();
  // One request each for the failed, the unfinished and the watched ad; the tap while no ad was
  // ready made none.
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(paid, 1);
}

TEST_F(AdsButtonTest, ASwitchedOffButtonCanSayWhyButShowsNoAd) {
  auto& button = AddButton<RewardAdsButton>();
  int explained = 0;
  button.SetInteractable(false, {this, [&] { ++explained; }});
  Tap("AdButton");
  // Switching off without a callback also drops the earlier one, so explained stays at 1.
  button.SetInteractable(false);
  Tap("AdButton");
  EXPECT_EQ(explained, 1);
  EXPECT_EQ(shown, 0);

  // Initializing again makes the button work, even with an empty reward callback.
  button.Initialize({});
  Tap("AdButton");
  EXPECT_EQ(shown, 1);
}

// A screen that hides leaves its button as it stood while it fades out: one the screen switched off after the
// player's choice, or one dimmed to say why it does not work. Its next show makes it work again.
TEST_F(AdsButtonTest, AButtonKeepsItsLookAsItsScreenHidesUntilItShowsAgain) {
  const Kit::ButtonParts parts = Kit::AddAdButton(Stage(), "AdButton", {});
  auto& button = parts.node.Add<RewardAdsButton>({.button = parts});
  button.Initialize({});
  const Color usual = parts.face.GetColor();
  // Switches off the inner button directly, past the ad button's own SetInteractable, and
  // DeInitialize must still leave that as it is.
  button.GetButton().SetInteractable(false);
  button.DeInitialize();
  EXPECT_FALSE(button.GetButton().IsInteractable());
  EXPECT_NE(parts.face.GetColor(), usual);

  button.Initialize({});
  button.SetInteractable(false, {this, [] {}});
  button.DeInitialize();
  EXPECT_NE(parts.face.GetColor(), usual) << "still dimmed";
  Tap("AdButton");
  EXPECT_EQ(shown, 0);

  button.Initialize({});
  EXPECT_EQ(parts.face.GetColor(), usual);
  Tap("AdButton");
  EXPECT_EQ(shown, 1);
}

TEST_F(AdsButtonTest, TheInterstitialIsSkippedUnlessConfiguredAndReady) {
  AddButton<IvAdsButton>();
  Tap("AdButton");
  inWinView = true;
  ready = false;
  Tap("AdButton");
  EXPECT_EQ(shown, 0);
  // Both taps pay without an ad: the first because the win view does not allow one, the second
  // because none is ready.
  EXPECT_EQ(paid, 2);
}

TEST_F(AdsButtonTest, ADoubleTapContinuesOnceWhetherTheInterstitialClosesOrFails) {
  inWinView = true;
  AddButton<IvAdsButton>();
  Tap("AdButton");
  Tap("AdButton");
  EXPECT_EQ(paid, 0);
  closed.Raise();
  EXPECT_EQ(paid, 1);

  Tap("AdButton");
  failed.Raise("Timeout");
  // The failure has already let the player continue, so the close that follows must not do it
  // again: paid goes from 1 to 2, not 3.
  closed.Raise();
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(paid, 2);
}

}  // namespace
}  // namespace Brackenhold::Ui
