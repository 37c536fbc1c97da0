// A driver that runs frames only when the window's loop would: on a still screen the calls between them only let the
// clock move, and whatever ends the window's wait ends the driver's.
#include "engine/scene/lifecycle.h"
#include "engine/ui/input.h"
#include "journeys/journey_test.h"

namespace Brackenhold::Testing {
namespace {

constexpr int kFramesInTenSeconds = 600;

class WaitingDriverJourneyTest : public JourneyTest {
 protected:
  WaitingDriverJourneyTest() {
    UsePhone({.waitsAsTheWindow = true});
    BeAnEnglishPlayerPastTheLessons();
    player->device.frameRan.Add({this, [this] { ++frames; }});
  }

  /// The settings popup over the home, standing still.
  void OpenTheSettings() {
    player->Until("Menu");
    player->TapWhenReady("SettingButton");
    player->Until("SettingView");
    player->Wait(1);
  }

  /// The frames that one more call of the driver runs.
  int FramesOfOneCall() {
    const int before = frames;
    player->device.RunFrame();
    return frames - before;
  }

  int frames = 0;
};

TEST_F(WaitingDriverJourneyTest, AStillScreenRunsFramesOnlyAtItsTimersAndWhatEndsTheWindowsWaitEndsItsOwn) {
  OpenTheSettings();
  frames = 0;
  player->Wait(10);
  EXPECT_GT(frames, 0) << "the countdowns' seconds";
  EXPECT_LT(frames, kFramesInTenSeconds / 3);
  ASSERT_GT(player->device.IdleSeconds(), Drive::Device::kFrameSeconds);

  InputFeed::PressKey(Key::Back);  // Fed by the test, not through the driver.
  EXPECT_EQ(FramesOfOneCall(), 1) << "input";
  player->Until([] { return !OnScreen::IsShown("SettingView"); }, "the settings closed");
  OpenTheSettings();

  player->device.Clock().MoveWallClock(3600);
  EXPECT_EQ(FramesOfOneCall(), 1) << "a set clock";
  player->Wait(1);
  Lifecycle::SetFocus(false);
  Lifecycle::SetPaused(true);
  EXPECT_EQ(FramesOfOneCall(), 1) << "the pause, whose frame saves";
  frames = 0;
  player->Wait(5);
  EXPECT_EQ(frames, 0) << "while paused, even with the clock set";
  Lifecycle::SetPaused(false);
  Lifecycle::SetFocus(true);
  EXPECT_EQ(FramesOfOneCall(), 1) << "the pause's end";
}

TEST_F(WaitingDriverJourneyTest, ASecondPhoneThatThisOneOpensWaitsToo) {
  SecondPhone& other = OpenSecondPhone();
  other.Run("until Menu");
  other.Run("press SettingButton");
  other.Run("until SettingView");
  other.Run("wait 1");
  other.Run("stats");
  other.Run("wait 10");
  EXPECT_LT(other.Run("stats")["frames"].AsInt().value_or(kFramesInTenSeconds), kFramesInTenSeconds / 3);
}

}  // namespace
}  // namespace Brackenhold::Testing
