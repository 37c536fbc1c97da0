// What a slot loads into the player and how it is shown: the creative built from cached files, the fullscreen show
// options with their close lock, and the banner's position.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"

namespace Brackenhold::Ads::House {

enum class CreativeAssetKind { Image, Video, Logo };

/// One cached file of an ad.
struct CreativeAssetInfo {
  std::optional<std::string> Id;
  CreativeAssetKind Kind = CreativeAssetKind::Image;
  std::optional<std::string> LocalPath;
  std::optional<std::string> ClickUrl;
  std::optional<std::string> AdId;
  std::optional<std::string> TitleText;
  std::optional<std::string> DescriptionText;
  std::optional<std::string> CallToActionText;
};

enum class AdCreativeError { None, NoAssets, NoMedia };
LURBIN_ENUM_NAMES(AdCreativeError, None, NoAssets, NoMedia);

struct AdCreative {
  std::optional<std::string> AdId;
  std::optional<std::string> VideoPath;
  std::optional<std::string> ImagePath;
  std::optional<std::string> LogoPath;
  std::optional<std::string> Title;
  std::optional<std::string> Description;
  std::optional<std::string> CallToAction;
  /// Already passed through the link rule.
  std::optional<std::string> ClickUrl;
  // Known to the client only; never sent to the player.
  std::optional<std::string> VideoAssetId;
  std::optional<std::string> ImageAssetId;
  std::optional<std::string> LogoAssetId;

  bool HasVideo() const { return VideoPath && !VideoPath->empty(); }
  bool HasImage() const { return ImagePath && !ImagePath->empty(); }
  /// One line, members that are null left out.
  std::string ToJson() const;
  /// What the player reads back.
  static AdCreative FromJson(std::string_view json);

  bool operator==(const AdCreative&) const = default;
};

namespace AdCreativeBuilder {
/// The creative for a format from an ad group's cached files: a video (never for a banner) or an image, with the
/// logo and texts of the same ad; a banner without media may be a logo with its title.
std::optional<AdCreative> Build(std::string_view format, const std::vector<CreativeAssetInfo>& assets,
                                AdCreativeError& error);
}  // namespace AdCreativeBuilder

/// The show options of a fullscreen creative; all seconds.
struct FullscreenShowOptions {
  float ImageLockSeconds = 5.0f;
  float VideoLockFraction = 0.8f;
  float MinVideoLockSeconds = 5.0f;
  bool StartMuted = false;
  /// 0 or less: no upper bound.
  float MaxLockSeconds = 15.0f;

  static FullscreenShowOptions InterstitialDefaults();
  static FullscreenShowOptions RewardedDefaults();
  /// The rewarded defaults for "rewarded", the interstitial ones for any other name.
  static FullscreenShowOptions DefaultsFor(std::string_view format);

  std::string ToJson() const;
  static FullscreenShowOptions FromJson(std::string_view json);
};

namespace BannerPositions {
inline constexpr std::string_view Bottom = "bottom";
inline constexpr std::string_view Top = "top";
inline constexpr std::string_view Center = "center";
/// "bottom" for none.
std::string ToJson(std::optional<std::string_view> position);
/// What the player reads back: "bottom" for anything it cannot read.
std::string FromJson(std::string_view json);
}  // namespace BannerPositions

/// How long the close control of a fullscreen creative stays locked.
namespace FullscreenLockPolicy {
float Capped(const FullscreenShowOptions& options, float seconds);
float VideoLockSeconds(const FullscreenShowOptions& options, float duration);
float ScreenLockSeconds(const FullscreenShowOptions& options, bool isVideo, float duration);
float Progress(float duration, float visible, float position, bool videoEnded);
bool PlaysVideo(bool isVideo, float duration, bool videoFailed);
bool IsUnlocked(const FullscreenShowOptions& options, bool isVideo, float duration, float visible, float position,
                bool videoEnded, bool videoFailed);
/// Until the close unlocks; none or less once it has.
float SecondsLeft(const FullscreenShowOptions& options, bool isVideo, float duration, float visible, float position,
                  bool videoEnded, bool videoFailed);
/// The whole seconds left, rounded up, as the close's count shows them.
int SecondsRemaining(const FullscreenShowOptions& options, bool isVideo, float duration, float visible, float position,
                     bool videoEnded, bool videoFailed);
}  // namespace FullscreenLockPolicy

}  // namespace Brackenhold::Ads::House
