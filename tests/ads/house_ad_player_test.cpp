// The desktop's house ad player as the ad client meets it: each load answers once, after its pictures were decoded
// away from the main thread, and a load that a later one or a destroy overtook answers nothing.
#include "platform/desktop/ads/house_ad_player.h"

#include <chrono>
#include <string>
#include <vector>

#include "ads/house/logic/ad_creative.h"
#include "ads/house/logic/ad_player.h"
#include "engine/core/workers.h"
#include "engine/render/image.h"
#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using Ads::House::AdCreative;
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

  void Load(const AdCreative& creative) { player->Load("interstitial", creative.ToJson()); }

  /// Frames until the player answers, however long a worker thread takes in real time, and half a second more.
  void UntilAnswered() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (events.empty() && std::chrono::steady_clock::now() < deadline) RunFrames();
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

TEST_F(HouseAdPlayerTest, ACreativeDecodedOnAWorkerIsLoadedOnceAndShowsItsPicture) {
  Workers::UseThreads(true);
  Load(Creative("Fresh words", {64, 48}));
  EXPECT_TRUE(events.empty()) << "the answer comes later, once the picture is decoded";
  UntilAnswered();
  ASSERT_EQ(Types(), std::vector{NativeAdEventType::Loaded});
  EXPECT_EQ(events[0].Media, "image");

  player->Show("interstitial", "{}");
  RunFrames(2);
  ASSERT_NE(Shown("AdMedia"), nullptr);
  EXPECT_EQ(Shown("AdMedia")->Get<Picture>()->GetSprite().Size(), Vec2(64, 48));
  EXPECT_EQ(Shown("AdTitle")->Get<Label>()->Text(), "Fresh words");
  EXPECT_EQ(Types().back(), NativeAdEventType::Shown);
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

}  // namespace
}  // namespace Brackenhold::Testing
