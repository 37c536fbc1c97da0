// The home's motions that invite a tap, the Journey button's breath and the little wheel's turn among them, hold
// still while a popup stands in front of the home, so that a still popup leaves the game nothing to draw and its loop
// free to wait for input; they play on once the popup is gone.
#include <cmath>
#include <limits>
#include <set>

#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/render/null_backend.h"
#include "engine/scene/scenes.h"
#include "engine/scene/screen.h"
#include "engine/tween/tweens.h"
#include "engine/ui/label.h"
#include "engine/ui/renderer.h"
#include "engine/ui/shape.h"
#include "game/modes/level_events.h"
#include "journeys/journey_test.h"
#include "meta/shop/services/wheel/spinner_home_button.h"
#include "ui/widgets/object_rotator.h"

namespace Brackenhold::Testing {
namespace {

/// The window as a test sees it: it draws nothing of what it is shown, and keeps how much of it each frame changed.
class ChangeCountingScreen final : public RenderBackend {
 public:
  void Present(const DrawList& frame, std::span<const Rect> changed) override {
    float pixels = 0;
    for (const Rect& area : changed) pixels += area.Width() * area.Height();
    changedPixels.push_back(pixels);
    _drawing.Present(frame, changed);
  }
  Image Capture(const DrawList& frame, std::span<const Rect> changed) override {
    return _drawing.Capture(frame, changed);
  }
  bool DrawsPresentedFrames() const override { return false; }

  std::vector<float> changedPixels;

 private:
  NullBackend _drawing;
};

class StillHomeJourneyTest : public JourneyTest {
 protected:
  void SetUp() override {
    UsePhone({.waitsAsTheWindow = true});
    BeAnEnglishPlayerPastTheLessons();
    AtJourneyLevel(30);
    // Every area open, the wheel's among them, each met at its level already.
    Prefs::SetString("Unlocked_Content",
                     R"({"UnlockingContentName":[],"UnlockedContentName":[1,2,3,4,5,6,7,8,9,10,11,12]})");
  }

  /// The Journey button's scale and the little wheel's angle, sampled over a whole turn of the wheel.
  struct Motion {
    std::set<float> scales;
    std::set<float> angles;
  };
  Motion Watch() {
    Motion motion;
    for (int frame = 0; frame < kFramesOfATurn; ++frame) {
      player->Wait(1.0 / 60);
      motion.scales.insert(Scenes::Everything().FindDescendant("JourneyButton")->Scale().x);
      motion.angles.insert(Scenes::Find<Meta::Shop::SpinnerHomeButtonAnimation>()->WheelAngle());
    }
    return motion;
  }

  /// The wheel turns once in about four seconds.
  static constexpr int kFramesOfATurn = 250;

  static Node& Named(std::string_view name) { return *Handle<Node>(Scenes::Everything().FindDescendant(name)); }
};

TEST_F(StillHomeJourneyTest, TheHomesMotionsHoldStillBehindTheSettingsAndPlayOnOnceTheyClose) {
  player->Until("Menu");
  player->Wait(2);  // The buttons have sprung up and the breath has begun.
  const Motion onTheHome = Watch();
  EXPECT_GT(onTheHome.scales.size(), 10U) << "the Journey button breathes";
  EXPECT_GT(onTheHome.angles.size(), 10U) << "the wheel turns";

  player->TapWhenReady("SettingButton");
  player->Until("SettingView");
  player->Wait(1);
  const Motion behindTheSettings = Watch();
  EXPECT_EQ(behindTheSettings.scales.size(), 1U);
  EXPECT_EQ(behindTheSettings.angles.size(), 1U);
  EXPECT_EQ(Tweens::SecondsUntilAnyActs(), std::numeric_limits<double>::infinity())
      << "no motion keeps the loop running frames";

  player->Back();
  player->Until([] { return !OnScreen::IsShown("SettingView"); }, "the settings closed");
  const Motion afterwards = Watch();
  EXPECT_GT(afterwards.scales.size(), 10U) << "the breath plays on";
  EXPECT_GT(afterwards.angles.size(), 10U) << "the wheel turns again";
}

// The day's reward comes behind the settings: its gift holds still there, and beats once they close, with the frames
// coming as the loop asks for them.
TEST_F(StillHomeJourneyTest, ARewardThatComesBehindThePanelsBeatsOnceTheyCloseWhileTheLoopWaits) {
  const std::int64_t now = player->device.Clock().UtcTicks();
  Prefs::SetString("Daily_Reward", fmt::format(R"({{"currentStreak":1,"lastClaimedTimestamp":{0},)"
                                               R"("nextClaimedTimestamp":{1},"lastOpenedTimestamp":{0},)"
                                               R"("isRewardReady":false}})",
                                               now, now + 30 * TimeSpan::kTicksPerSecond));
  player->Until("Menu");
  const Node& gift = *Named("DailyRewardButton").FindDescendant("Gift");
  const float resting = gift.Scale().x;
  player->TapWhenReady("SettingButton");
  player->Until("SettingView");
  player->Wait(40);
  ASSERT_EQ(Named("DailyRewardButton").FindDescendant("Timer")->Get<Label>()->Text(), "Ready");
  std::set<float> behind;
  WaitCountingFrames(3, [&] { behind.insert(gift.Scale().x); });
  EXPECT_THAT(behind, testing::ElementsAre(resting)) << "no beat behind the settings, not even its first step";

  player->Back();
  std::set<float> afterwards;
  WaitCountingFrames(3, [&] { afterwards.insert(gift.Scale().x); });
  EXPECT_GT(afterwards.size(), 10U) << "the gift beats";
}

// Where nothing moves, the loop sleeps until its next timer, one of the scaled clock as well as the countdowns' own.
// A scaled wait that let the loop sleep a third of a second at most took three frames a second by itself; what is
// left is the countdowns' seconds and the few timers of the screen.
TEST_F(StillHomeJourneyTest, StillScreensSleepUntilTheirTimersAreDue) {
  constexpr int kSeconds = 10;
  constexpr int kFramesOfAThirdOfASecondsSleep = 3 * kSeconds;
  player->Until("Menu");
  const auto framesAtRest = [this] {
    player->Wait(3);
    return WaitCountingFrames(kSeconds);
  };
  player->TapWhenReady("DailyChallengeButton");
  player->Until("DailyChallengeCalendarView");
  EXPECT_LT(framesAtRest(), kFramesOfAThirdOfASecondsSleep) << "the calendar";
  player->Back();
  player->Until([] { return !OnScreen::IsShown("DailyChallengeCalendarView"); }, "the calendar closed");
  player->TapWhenReady("QuestsTab");
  EXPECT_LT(framesAtRest(), kFramesOfAThirdOfASecondsSleep) << "the quests tab";
  player->TapWhenReady("HomeTab");
  player->Wait(2);
  player->TapWhenReady("SettingButton");
  player->Until("SettingView");
  EXPECT_LT(framesAtRest(), kFramesOfAThirdOfASecondsSleep) << "the home behind the settings";
}

// A window resized on a still home: the resize's own frame lays the home out for the new size, with no frame after it
// needed.
TEST_F(StillHomeJourneyTest, AWindowResizedOnAStillHomeIsLaidOutAnewWhileTheLoopWaits) {
  player->Until("Menu");
  player->TapWhenReady("SettingButton");
  player->Until("SettingView");
  player->Wait(1);
  const auto places = [] {
    std::vector<Rect> bounds;
    for (const char* name : {"HomeButtonContainer", "DailyRewardButton", "SpinnerHomeButton", "FreeGemButtonMenu"}) {
      bounds.push_back(Named(name).WorldBounds());
    }
    return bounds;
  };
  const std::vector<Rect> before = places();
  Screen::Resize({468, 832});
  player->Wait(2);
  const std::vector<Rect> resized = places();
  EXPECT_NE(resized, before) << "the home follows the shorter window";
  player->Wait(1);
  EXPECT_EQ(places(), resized) << "already in place";
  Screen::Resize({468, 1013});
  player->Wait(2);
  EXPECT_EQ(places(), before);
}

// A graphic inside the deck that grows while the deck itself stands moves the home's blocks clear of it at the deck's
// next look, within half a second, though the loop waits for input meanwhile: at whatever moment of the countdowns'
// seconds behind the panel it grows.
TEST_F(StillHomeJourneyTest, AGraphicThatGrowsInsideTheStillDeckMovesTheHomeClearWithinHalfASecond) {
  player->Until("Menu");
  player->TapWhenReady("SettingButton");
  player->Until("SettingView");
  player->Wait(2);
  Node& grown = Named("Deck").AddChild("Grown");
  grown.SetAnchors({0, 1}, {1, 1}).SetPivot(Anchor::kBottom).SetSizeDelta({0, 1});
  grown.Add<Shape>({.color = Color::White().WithAlpha(0)});
  const double second = static_cast<double>(TimeSpan::kTicksPerSecond);
  for (int tenth = 0; tenth < 10; ++tenth) {
    Tweens::SizeDelta(grown).To({0, 1}, 0.05f);
    player->Wait(2);
    const double into = std::fmod(static_cast<double>(player->device.Clock().UtcTicks()) / second, 1.0);
    player->Wait(std::fmod(1 + 0.1 * tenth - into + 1, 1.0) + 0.01);
    const float bottom = Named("HomeButtonContainer").WorldBounds().min.y;
    Tweens::SizeDelta(grown).To({0, 700}, 0.1f);
    player->Wait(0.6);
    EXPECT_GT(Named("HomeButtonContainer").WorldBounds().min.y, bottom + 100)
        << "the blocks moved up, grown " << tenth << " tenths into a second";
  }
}

// The board's only motion before a letter is typed is the next cell's pulse, which the loop shows at its calm rate;
// a typed letter plays at the full rate, and a board with nothing left to move draws nothing and waits.
TEST_F(StillHomeJourneyTest, TheBoardsPulseTakesCalmFramesATypedLetterTheFullRateAndAFullRowNone) {
  constexpr double kCalm = 1 / Runtime::kDecorativeFrameRate;
  player->Until("Menu");
  player->TapWhenReady("JourneyButton");
  player->Until([] { return OnScreen::Reaches("SubmitButton"); }, "the board");
  player->Wait(3);
  EXPECT_GT(player->device.IdleSeconds(), 0) << "the pulse alone";
  EXPECT_LE(player->device.IdleSeconds(), kCalm) << "the pulse alone, until its next calm step";

  const std::u16string word = Game::loadLevelVariable->Value().CurrentWord;
  player->Type(Text::ToUtf8(word.substr(0, 1)));
  EXPECT_EQ(player->device.IdleSeconds(), 0) << "the letter's way into its cell";
  player->Wait(2);
  EXPECT_GT(player->device.IdleSeconds(), 0) << "the next cell's pulse";
  EXPECT_LE(player->device.IdleSeconds(), kCalm) << "the next cell's pulse, until its next calm step";

  player->Type(Text::ToUtf8(word.substr(1)));
  player->Wait(3);
  const std::int64_t drawn = Renderer::FramesDrawn();
  player->Wait(2);
  EXPECT_EQ(Renderer::FramesDrawn(), drawn) << "a full row waiting for its submit draws nothing";
  EXPECT_GT(player->device.IdleSeconds(), 0) << "nothing to show: the loop waits for its next timer or input";
}

// The shop's special cards turn their rays for ever, at the screen's rate: each of those frames draws only the rays
// again into the frame on screen, and changes no more of the window than the squares that they turn in, as the rays
// behind the special offer do.
TEST_F(StillHomeJourneyTest, TheShopsTurningRaysChangeOnlyTheSquaresTheyTurnIn) {
  player->Until("Menu");
  player->TapWhenReady("ShopTab");
  player->Wait(2);
  float squares = 0;
  for (const Ui::ObjectRotator* rotator : Scenes::Everything().GetAllInChildren<Ui::ObjectRotator>()) {
    const Rect bounds = rotator->GetNode().WorldBounds();
    const float side = std::max(bounds.Width(), bounds.Height()) * std::sqrt(2.0f) * Screen::PixelsPerUnit();
    squares += side * side;
  }
  ASSERT_GT(squares, 0) << "rays turn on the shop";
  const auto screen = std::make_shared<ChangeCountingScreen>();
  Provide<RenderBackend>(screen);
  const std::int64_t built = Renderer::FramesDrawn();
  const std::int64_t patched = Renderer::FramesPatched();
  EXPECT_GE(WaitCountingFrames(1), 55) << "the rays turn smoothly";
  EXPECT_LE(Renderer::FramesDrawn() - built - (Renderer::FramesPatched() - patched), 1)
      << "drawn again into the frame shown, but for the second that an offer's countdown turns";
  ASSERT_FALSE(screen->changedPixels.empty());
  EXPECT_LE(std::ranges::max(screen->changedPixels), squares);
}

}  // namespace
}  // namespace Brackenhold::Testing
