// The desktop's house ad player as the ad client meets it: each load answers once, after its pictures were read and
// checked away from the main thread, and a load that a later one or a destroy overtook answers nothing; a show comes
// once its pictures were decoded away from the main thread, unless it was hidden meanwhile.
#include "platform/desktop/ads/house_ad_player.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "ads/house/logic/ad_creative.h"
#include "ads/house/logic/ad_player.h"
#include "engine/core/workers.h"
#include "engine/render/image.h"
#include "engine/scene/scenes.h"
#include "engine/scene/screen.h"
#include "engine/storage/files.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "support/engine_test.h"
#include "support/loop_pace.h"

namespace Brackenhold::Testing {
namespace {

using Ads::House::AdCreative;
using Ads::House::FullscreenShowOptions;
using Ads::House::NativeAdEvent;
using Ads::House::NativeAdEventType;
namespace Errors = Ads::House::NativeAdErrors;

class HouseAdPlayerTest : public EngineTest {
 protected:
  void OnRunStarted() override {
    player = Platform::Desktop::MakeHouseAdPlayer();
    player->Initialize("HouseAdPlayerTest", "OnEvent");
    Platform::NativeMessages::Listen("HouseAdPlayerTest", "OnEvent", [this](const std::string& text) {
      if (auto event = NativeAdEvent::Parse(text)) events.push_back(*event);
    });
  }

  /// A creative of that title whose picture is that file, written as a PNG of that size unless `content` is given.
  AdCreative Creative(const std::string& title, PixelSize size = {30, 20}, std::optional<std::string> content = {}) {
    const auto file = DataFolder() / (title + ".png");
    if (content) {
      Files::Write(file, *content);
    } else {
      Image(size, Pixel::From(Color(0.2f, 0.6f, 0.4f))).WritePng(file);
    }
    return {.AdId = title, .ImagePath = file.string(), .Title = title};
  }

  void Load(const AdCreative& creative, const std::string& format = "interstitial") {
    player->Load(format, creative.ToJson());
  }

  /// Frames until the player gives that many answers, however long a worker thread takes in real time, and half a
  /// second more.
  void UntilAnswered(std::size_t answers = 1) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (events.size() < answers && std::chrono::steady_clock::now() < deadline) RunFrames();
    RunFor(0.5);
  }

  std::vector<NativeAdEventType> Types() const {
    std::vector<NativeAdEventType> types;
    for (const NativeAdEvent& event : events) types.push_back(event.Type);
    return types;
  }

  static const Node* Shown(std::string_view name) {
    const Node* ad = Scenes::Everything().FindDescendant("HouseAd");
    return ad ? ad->FindDescendant(name) : nullptr;
  }

  std::shared_ptr<Platform::IPelmAdsBridge> player;
  std::vector<NativeAdEvent> events;
};

TEST_F(HouseAdPlayerTest, ACreativeReadOnAWorkerIsLoadedOnceAndShowsItsPictureDecodedOnAWorkerEvenWhenItsFileWent) {
  Workers::UseThreads(true);
  const AdCreative creative = Creative("Fresh words", {64, 48});
  Load(creative);
  EXPECT_TRUE(events.empty()) << "the answer comes later, once the picture is read";
  UntilAnswered();
  ASSERT_EQ(Types(), std::vector{NativeAdEventType::Loaded});
  EXPECT_EQ(events[0].Media, "image");
  std::filesystem::remove(*creative.ImagePath);

  player->Show("interstitial", "{}");
  EXPECT_EQ(Shown("AdMedia"), nullptr) << "shown once the picture is decoded, not in the frame that asks";
  UntilAnswered(2);
  ASSERT_NE(Shown("AdMedia"), nullptr);
  EXPECT_EQ(Shown("AdMedia")->Get<Picture>()->GetSprite().Size(), Vec2(64, 48));
  EXPECT_EQ(Shown("AdTitle")->Get<Label>()->Text(), "Fresh words");
  EXPECT_EQ(Types().back(), NativeAdEventType::Shown);
}

TEST_F(HouseAdPlayerTest, AShowWhosePictureIsStillDecodingCountsAsShowingAndAHideThenClosesItUnseen) {
  // Without threads the decoding runs in the next frame, surely after the calls of this one.
  Workers::UseThreads(false);
  Load(Creative("Hidden", {720, 1280}));
  Load(Creative("Next"), "rewarded");
  UntilAnswered(2);
  ASSERT_EQ(Types(), (std::vector{NativeAdEventType::Loaded, NativeAdEventType::Loaded}));
  events.clear();

  player->Show("interstitial", "{}");
  player->Show("rewarded", "{}");
  player->Hide("interstitial");
  UntilAnswered(2);
  ASSERT_EQ(Types(), (std::vector{NativeAdEventType::ShowFailed, NativeAdEventType::Closed}));
  EXPECT_EQ(events[0].Format, "rewarded");
  EXPECT_EQ(events[0].Error, std::string(Errors::AlreadyShowing));
  EXPECT_EQ(events[1].Format, "interstitial");
  EXPECT_EQ(Shown("AdMedia"), nullptr) << "the decoding that finished after the hide shows nothing";

  events.clear();
  player->Show("rewarded", "{}");
  UntilAnswered();
  EXPECT_EQ(Types(), std::vector{NativeAdEventType::Shown});
  ASSERT_NE(Shown("AdTitle"), nullptr);
  EXPECT_EQ(Shown("AdTitle")->Get<Label>()->Text(), "Next");
}

TEST_F(HouseAdPlayerTest, ABrokenPictureFailsItsLoadOnceAndLeavesNothingToShow) {
  for (const bool threads : {true, false}) {
    events.clear();
    Workers::UseThreads(threads);
    Load(Creative("Broken", {}, "not a picture"));
    UntilAnswered();
    ASSERT_EQ(Types(), std::vector{NativeAdEventType::LoadFailed}) << "threads " << threads;
    EXPECT_EQ(events[0].Error, std::string(Errors::MediaUnreadable));
    player->Show("interstitial", "{}");
    RunFrames(2);
    EXPECT_EQ(events.back().Error, std::string(Errors::NotLoaded));
    EXPECT_EQ(Shown("AdMedia"), nullptr);
  }
}

TEST_F(HouseAdPlayerTest, ALoadOvertakenByALaterLoadOrADestroyAnswersNothing) {
  Load(Creative("First"));
  Load(Creative("Second"));
  RunFor(0.5);
  ASSERT_EQ(Types(), std::vector{NativeAdEventType::Loaded}) << "one answer, for the later load";
  player->Show("interstitial", "{}");
  RunFrames(2);
  ASSERT_NE(Shown("AdTitle"), nullptr);
  EXPECT_EQ(Shown("AdTitle")->Get<Label>()->Text(), "Second");
  player->Hide("interstitial");
  RunFor(0.5);

  events.clear();
  Load(Creative("Dropped"));
  player->Destroy("interstitial");
  RunFor(0.5);
  EXPECT_TRUE(events.empty());
  player->Show("interstitial", "{}");
  RunFrames(2);
  EXPECT_EQ(Types(), std::vector{NativeAdEventType::ShowFailed});
}

// A fullscreen creative asks for the frames that change what it shows, the close's count, its unlocking and a pixel
// more of a video's bar, and leaves the loop waiting between them and once nothing is left to change.
TEST_F(HouseAdPlayerTest, AFullscreenAdCountsDownUnlocksAndFillsItsVideosBarInTheFramesItAsksFor) {
  const Sprite poster = Sprite::FromImage(Image({64, 48}, Pixel::From(Color(0.2f, 0.6f, 0.4f))));
  const auto count = [] {
    const Node* close = Shown("CloseCount");
    return close && close->IsActiveInHierarchy() ? close->Get<Label>()->Text() : std::string("open");
  };
  Platform::Desktop::HouseFullscreenAd& picture = Platform::Desktop::ShowHouseFullscreenAd(
      {.image = poster}, FullscreenShowOptions::InterstitialDefaults(), false, {}, {}, {});
  RunFrames();
  LoopOf(*this).RunFor(0.5);
  int frames = 0;
  std::vector<std::string> counts;
  for (int second = 0; second < 6; ++second) {
    frames += LoopOf(*this).RunFor(1);
    counts.push_back(count());
  }
  EXPECT_EQ(counts, (std::vector<std::string>{"4", "3", "2", "1", "open", "open"}));
  EXPECT_LE(frames, 8) << "a frame for each second of the count and one to unlock";
  picture.Close();
  RunFrames();

  int rewards = 0;
  Platform::Desktop::ShowHouseFullscreenAd({.image = poster, .video = true, .videoSeconds = 12},
                                           FullscreenShowOptions::RewardedDefaults(), true, [&rewards] { ++rewards; },
                                           {}, {});
  RunFrames();
  const Node& bar = *Shown("AdVideoProgress");
  const float pixels = bar.LocalRect().Width() * Screen::PixelsPerUnit();
  frames = LoopOf(*this).RunFor(6);
  EXPECT_NEAR(bar.Get<Picture>()->FillAmount(), 0.5f, 1 / pixels);
  EXPECT_LE(frames, pixels / 2 + 8) << "a frame for each pixel that the bar grows, and for the count";
  EXPECT_EQ(rewards, 0);
  LoopOf(*this).RunFor(6.5);
  EXPECT_EQ(rewards, 1) << "rewarded as the video ends, which unlocks the close";
  EXPECT_EQ(count(), "open");
  EXPECT_EQ(LoopOf(*this).RunFor(5), 0) << "nothing left to change";
}

}  // namespace
}  // namespace Brackenhold::Testing
