/*
 * Drives the house ad slots through loads, shows, gates and timeouts without a real player or real
 * waiting. What the slots ask of the player is kept as text in `calls`, what they announce is kept
 * as text in `notices`, and answers go back in through `Answer`, so the tests compare ordered
 * lists. Time stands still until a test raises `now`, and a timeout or an opened gate is noticed
 * only in a `Tick`. Two tests build a slot of their own, to leave out the clock or to pass an
 * exception handler.
 */
#include "ads/house/logic/ad_slot.h"

#include <stdexcept>
#include <vector>

#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Ads::House;

// Only records the requests and never answers them, so each test decides whether an answer comes,
// when, and with what error.
struct PlayerCalls : IAdPlayer {
  std::vector<std::string> calls;
  void Load(std::string_view format, std::string_view) override { calls.push_back("load " + std::string(format)); }
  void Show(std::string_view format, std::string_view) override { calls.push_back("show " + std::string(format)); }
  void Hide(std::string_view format) override { calls.push_back("hide " + std::string(format)); }
  void Destroy(std::string_view format) override { calls.push_back("destroy " + std::string(format)); }
};

class AdSlotTest : public EngineTest {
 protected:
  AdSlotTest() {
    for (const auto& slot : slots.All()) {
      slot->Notice.Add(AdSlotNoticeHandler::Unowned(
          [this, format = slot->Format()](AdSlotNotice notice, const std::optional<std::string>& error) {
            // A notice becomes format, notice number and error text, with "-" for no error;
            // `Notice` below builds the same text for the expectations, so the two must change
            // together.
            notices.push_back(format + " " + std::to_string(static_cast<int>(notice)) + " " + error.value_or("-"));
          }));
    }
  }

  static std::string Notice(std::string_view format, AdSlotNotice notice, std::string_view error = "-") {
    return std::string(format) + " " + std::to_string(static_cast<int>(notice)) + " " + std::string(error);
  }

  // Feeds an event in through the whole set of slots, which picks the slot by the event's format,
  // as `HandleEvent` is also the way in for late or unexpected answers.
  void Answer(std::string_view format, NativeAdEventType type, std::optional<std::string> error = std::nullopt) {
    slots.HandleEvent({.Format = std::string(format), .Type = type, .Error = std::move(error)});
  }

  // A slot with its creative loaded and announced.
  AdSlot& Prepared(std::string_view format) {
    AdSlot& slot = *slots.Item(format);
    slot.SetCreative(AdCreative{.AdId = "a", .ImagePath = "/i"});
    Answer(format, NativeAdEventType::Loaded);
    // The load request and its Loaded notice are dropped here, so a test that begins with a
    // prepared slot sees only what it causes itself.
    notices.clear();
    player.calls.clear();
    return slot;
  }

  PlayerCalls player;
  double now = 100;
  bool rewardedGated = false;
  // The gate and the clock are read through `this` at each call, so assigning `rewardedGated` or
  // `now` takes effect at once. The player is declared first because the slots are constructed
  // with it.
  AdSlots slots{player, [this] { return rewardedGated; }, [this] { return now; }, nullptr, nullptr};
  std::vector<std::string> notices;
};

TEST_F(AdSlotTest, ALoadWithNothingToLoadFailsAtOnceAndTellsNoFillFromNotLoaded) {
  AdSlot& slot = *slots.Item("interstitial");
  // No creative was ever set, so this load fails as not_loaded. Setting an empty creative says
  // that there is none to be had, and the same request then fails as no_fill. Setting it announces
  // nothing by itself.
  slot.RequestLoad();
  slot.SetCreative(std::nullopt);
  slot.RequestLoad();
  EXPECT_EQ(notices, (std::vector{Notice("interstitial", AdSlotNotice::LoadFailed, "not_loaded"),
                                  Notice("interstitial", AdSlotNotice::LoadFailed, "no_fill")}));
}

TEST_F(AdSlotTest, ALoadWhileCachingWaitsForTheCachesOutcome) {
  AdSlot& slot = *slots.Item("banner");
  slot.BeginCaching();
  // The request is held while caching runs, and the outcome answers it: an empty creative gives
  // no_fill, a failed caching passes its own text on, here "network".
  slot.RequestLoad();
  EXPECT_TRUE(notices.empty());
  slot.SetCreative(std::nullopt);
  EXPECT_EQ(notices, std::vector{Notice("banner", AdSlotNotice::LoadFailed, "no_fill")});

  notices.clear();
  slot.BeginCaching();
  slot.RequestLoad();
  slot.CachingFailed("network");
  EXPECT_EQ(notices, std::vector{Notice("banner", AdSlotNotice::LoadFailed, "network")});
}

TEST_F(AdSlotTest, APreparedSlotAnnouncesOnceAndAgainForEachLoad) {
  AdSlot& slot = *slots.Item("interstitial");
  slot.SetCreative(AdCreative{.AdId = "a", .ImagePath = "/i"});
  EXPECT_EQ(player.calls, std::vector<std::string>{"load interstitial"});
  Answer("interstitial", NativeAdEventType::Loaded);
  // The first notice comes with the player's answer, this tick adds none, and the request after it
  // adds the second.
  slots.Tick();
  slot.RequestLoad();
  EXPECT_EQ(notices,
            (std::vector{Notice("interstitial", AdSlotNotice::Loaded), Notice("interstitial", AdSlotNotice::Loaded)}));
  EXPECT_TRUE(slot.IsReady());
}

TEST_F(AdSlotTest, AGatedSlotIsNotReadyAndAnnouncesOnTheFirstTickAfterTheGateOpens) {
  rewardedGated = true;
  AdSlot& slot = *slots.Item("rewarded");
  slot.SetCreative(AdCreative{.AdId = "a", .ImagePath = "/i"});
  // The player's answer is taken while the gate is shut, but its notice is held back. Of the two
  // ticks after the gate opens, only the first announces.
  Answer("rewarded", NativeAdEventType::Loaded);
  slots.Tick();
  EXPECT_FALSE(slot.IsReady());
  EXPECT_TRUE(notices.empty());
  rewardedGated = false;
  slots.Tick();
  slots.Tick();
  EXPECT_EQ(notices, std::vector{Notice("rewarded", AdSlotNotice::Loaded)});
}

TEST_F(AdSlotTest, AnUnansweredLoadTimesOutAtSixtySecondsAndALateAnswerIsIgnored) {
  AdSlot& slot = *slots.Item("interstitial");
  slot.SetCreative(AdCreative{.AdId = "a", .ImagePath = "/i"});
  // The load began at 100, so the clock reads 159.9 here and 160 after the next step: the load
  // fails on reaching sixty seconds, not only beyond them.
  now += 59.9;
  slots.Tick();
  EXPECT_TRUE(notices.empty());
  now += 0.1;
  slots.Tick();
  EXPECT_EQ(notices, std::vector{Notice("interstitial", AdSlotNotice::LoadFailed, "timeout")});
  EXPECT_EQ(player.calls.back(), "destroy interstitial");
  Answer("interstitial", NativeAdEventType::Loaded);
  EXPECT_FALSE(slot.IsPrepared());
  // The creative outlives the timeout, so a new request starts preparing again without another
  // `SetCreative`.
  slot.RequestLoad();
  EXPECT_TRUE(slot.IsPreparing());
}

TEST_F(AdSlotTest, ASlotGivenNoClockTimesItsLoadOnTheGamesClock) {
  AdSlot slot("interstitial", player, nullptr, nullptr, nullptr);
  std::vector<AdSlotNotice> heard;
  slot.Notice.Add(AdSlotNoticeHandler::Unowned(
      [&](AdSlotNotice notice, const std::optional<std::string>&) { heard.push_back(notice); }));
  slot.SetCreative(AdCreative{.AdId = "a", .ImagePath = "/i"});
  // One second short of the limit, then one second past it, which leaves room for the time that
  // the frames themselves take.
  clock->Advance(AdSlot::PrepareTimeoutSeconds - 1);
  RunFrames(1);
  slot.Tick();
  EXPECT_TRUE(heard.empty());
  clock->Advance(2);
  RunFrames(1);
  slot.Tick();
  EXPECT_EQ(heard, std::vector{AdSlotNotice::LoadFailed});
}

TEST_F(AdSlotTest, AnUnansweredShowIsGivenUpAndItsLateAnswersAreSwallowed) {
  AdSlot& slot = Prepared("interstitial");
  slots.Show("interstitial", "{}");
  // Giving up a show hides the ad and loads the slot again, in that order, so the slot is of use
  // even though the player never answered.
  now += 30;
  slots.Tick();
  EXPECT_EQ(notices, std::vector{Notice("interstitial", AdSlotNotice::ShowFailed, "timeout")});
  EXPECT_EQ(player.calls, (std::vector<std::string>{"show interstitial", "hide interstitial", "load interstitial"}));
  EXPECT_FALSE(slot.IsShowing());

  notices.clear();
  // A Shown that comes after the slot gave up is met with another hide. It and the answers that
  // follow raise no notice until the Loaded of the new load; from then on a Closed is announced
  // again.
  Answer("interstitial", NativeAdEventType::Shown);
  EXPECT_EQ(player.calls.back(), "hide interstitial");
  Answer("interstitial", NativeAdEventType::Rewarded);
  Answer("interstitial", NativeAdEventType::Closed);
  EXPECT_TRUE(notices.empty());
  Answer("interstitial", NativeAdEventType::Loaded);
  EXPECT_EQ(notices, std::vector{Notice("interstitial", AdSlotNotice::Loaded)});
  Answer("interstitial", NativeAdEventType::Closed);
  EXPECT_EQ(notices.back(), Notice("interstitial", AdSlotNotice::Closed));
}

TEST_F(AdSlotTest, OneFullscreenFormatShowsAtATimeWhileTheBannerGoesOn) {
  Prepared("interstitial");
  AdSlot& banner = Prepared("banner");
  Prepared("rewarded");
  slots.Show("rewarded", "{}");
  slots.Show("interstitial", "{}");
  // Rewarded is on screen already, so this second show fails just as the interstitial's did. The
  // banner is not counted among the fullscreen formats and shows beside it.
  slots.Show("rewarded", "{}");
  slots.Show("banner", "{}");
  EXPECT_EQ(notices, (std::vector{Notice("interstitial", AdSlotNotice::ShowFailed, "already_showing"),
                                  Notice("rewarded", AdSlotNotice::ShowFailed, "already_showing")}));
  EXPECT_EQ(player.calls, (std::vector<std::string>{"show rewarded", "show banner"}));
  EXPECT_TRUE(banner.IsReady());
  slots.Show("banner", "{}");
  // A closed banner goes straight back to preparing its next load.
  Answer("banner", NativeAdEventType::Closed);
  EXPECT_TRUE(banner.IsPreparing());
}

TEST_F(AdSlotTest, AShowBeforeThePreparationFailsAndAPlayerFailureWithoutTextIsInternal) {
  AdSlot& slot = *slots.Item("rewarded");
  slots.Show("rewarded", "{}");
  EXPECT_EQ(notices, std::vector{Notice("rewarded", AdSlotNotice::ShowFailed, "not_loaded")});
  Prepared("rewarded");
  slots.Show("rewarded", "{}");
  // The answer carries no error text, so the notice says "internal"; the slot then loads again by
  // itself.
  Answer("rewarded", NativeAdEventType::ShowFailed);
  EXPECT_EQ(notices, std::vector{Notice("rewarded", AdSlotNotice::ShowFailed, "internal")});
  EXPECT_TRUE(slot.IsPreparing());
}

TEST_F(AdSlotTest, AThrowingHandlerStopsNeitherTheOthersNorTheSlot) {
  std::vector<std::string> errors;
  AdSlot slot(
      "banner", player, nullptr, [this] { return now; },
      [&](const std::exception& failure) { errors.emplace_back(failure.what()); });
  int heard = 0;
  // The throwing handler is added first, so the count of one shows that delivery goes on past it,
  // while the exception's text reaches the slot's error callback.
  slot.Notice.Add(AdSlotNoticeHandler::Unowned(
      [](AdSlotNotice, const std::optional<std::string>&) { throw std::runtime_error("boom"); }));
  slot.Notice.Add(AdSlotNoticeHandler::Unowned([&](AdSlotNotice, const std::optional<std::string>&) { ++heard; }));
  slot.RequestLoad();
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(errors, std::vector<std::string>{"boom"});
}

}  // namespace
}  // namespace Brackenhold::Testing
