// The desktop's stand-in for the maker's ad player of house ads: it reads and checks a creative's files on a worker
// when it is loaded, decodes its pictures on a worker when it is shown, and shows it over every scene, with a close
// control that stays locked as the show options say, or as a strip of the safe area for a banner. Its answers are
// event texts, posted to the main thread and handed to the receiver named at initialisation. The settings' vendors
// entry "houseAds" makes it fail, hang or find files unreadable.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ads/house/logic/ad_creative.h"
#include "ads/house/logic/ad_player.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "platform/ads/pelm_ads_bridge.h"

namespace Brackenhold::inline Engine {
class Label;
class Picture;
}  // namespace Brackenhold::inline Engine

namespace Brackenhold::Platform::Desktop {

/// A creative as the player holds it from its load to its show: its pictures as their files held them, a small part
/// of their decoded size (a poster's few kB against megabytes), kept even when the files go.
struct ReadHouseAd {
  Ads::House::AdCreative creative;
  std::string image;
  std::string logo;
  bool video = false;
  double videoSeconds = 0;
};

/// A creative ready to show, its pictures decoded.
struct LoadedHouseAd {
  Ads::House::AdCreative creative;
  Sprite image;
  Sprite logo;
  bool video = false;
  double videoSeconds = 0;
};

/// A fullscreen creative on the screen. Its close control unlocks as the lock policy says; a rewarded one reports its
/// reward once, when it unlocks. It ticks only when what it shows changes: the close's count, its unlocking, a pixel
/// more of a video's progress.
class HouseFullscreenAd final : public Component {
 public:
  struct Wiring {
    LoadedHouseAd ad;
    Ads::House::FullscreenShowOptions options;
    bool rewarded = false;
    Label& closeCount;
    Node& closeIcon;
    Node* progress = nullptr;
    std::function<void()> onRewarded;
    std::function<void()> onClosed;
    std::function<void()> onClicked;
  };

  explicit HouseFullscreenAd(Wiring wiring) : _wiring(std::move(wiring)) {}

  bool IsUnlocked() const;
  int SecondsRemaining() const;
  /// Only once unlocked.
  void TryClose();
  /// Whatever the lock, as the player's hide does.
  void Close();
  void Click() const;
  /// For the gallery: as if the creative had been visible that long.
  void Advance(double seconds);

 private:
  void OnStarted() override;
  void Tick() override;
  void Refresh();
  float SecondsLeft() const;
  double SecondsUntilItChanges() const;

  Wiring _wiring;
  double _visible = 0;
  /// When the time it has been visible was last counted, on the clock of `Time::UnscaledElapsed`.
  double _countedAt = 0;
  bool _rewardSent = false;
  bool _closed = false;
};

/// Builds the fullscreen creative on a kept node of its own, in front of the game.
HouseFullscreenAd& ShowHouseFullscreenAd(const LoadedHouseAd& ad, const Ads::House::FullscreenShowOptions& options,
                                         bool rewarded, std::function<void()> onRewarded,
                                         std::function<void()> onClosed, std::function<void()> onClicked);
/// A strip at the top, centre or bottom of the safe area, on a kept node; destroying the node takes it away.
Node& ShowHouseBanner(const LoadedHouseAd& ad, std::string_view position, std::function<void()> onClicked);

/// Reads a creative's files as the phone's player does: by their content, whatever their names. A picture that does
/// not decode makes the creative unreadable.
std::optional<ReadHouseAd> ReadHouseAdFiles(const Ads::House::AdCreative& creative, std::string_view format,
                                            double videoSeconds, std::string& error);
LoadedHouseAd DecodeHouseAd(const ReadHouseAd& ad);
/// Both at once.
std::optional<LoadedHouseAd> LoadHouseAd(const Ads::House::AdCreative& creative, std::string_view format,
                                         double videoSeconds, std::string& error);

std::shared_ptr<IPelmAdsBridge> MakeHouseAdPlayer();

}  // namespace Brackenhold::Platform::Desktop
