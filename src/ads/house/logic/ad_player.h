// The border with the ad player that draws banner, interstitial and rewarded creatives: its four calls, its events and
// their JSON, and the player that stands in where there is none.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Brackenhold::Ads::House {

/// The format names that travel to and from the player.
namespace AdFormats {
inline constexpr std::string_view Banner = "banner";
inline constexpr std::string_view Interstitial = "interstitial";
inline constexpr std::string_view Rewarded = "rewarded";
bool IsFullscreen(std::string_view format);
bool IsPlayerFormat(std::string_view format);
}  // namespace AdFormats

/// The error codes shared with the player.
namespace NativeAdErrors {
inline constexpr std::string_view InvalidFormat = "invalid_format";
inline constexpr std::string_view InvalidCreative = "invalid_creative";
inline constexpr std::string_view MediaUnreadable = "media_unreadable";
inline constexpr std::string_view NotLoaded = "not_loaded";
inline constexpr std::string_view AlreadyShowing = "already_showing";
inline constexpr std::string_view NoHost = "no_host";
inline constexpr std::string_view Internal = "internal";
inline constexpr std::string_view NoFill = "no_fill";
inline constexpr std::string_view Network = "network";
inline constexpr std::string_view Timeout = "timeout";
}  // namespace NativeAdErrors

enum class NativeAdEventType { Unknown, Loaded, LoadFailed, Shown, ShowFailed, Clicked, Rewarded, Closed };

struct NativeAdEvent {
  std::optional<std::string> Format;
  NativeAdEventType Type = NativeAdEventType::Unknown;
  std::optional<std::string> Media;
  std::int64_t DurationMs = 0;
  std::optional<std::string> Error;
  std::optional<std::string> Message;

  /// None for blank text, text that is no JSON object, or a member that cannot be read.
  static std::optional<NativeAdEvent> Parse(std::string_view json);
  /// The seven names, exactly as written; anything else is Unknown.
  static NativeAdEventType ParseType(std::string_view name);
  /// The event's JSON, as the player writes it.
  std::string ToJson() const;
};

std::string_view EventName(NativeAdEventType type);

/// Every answer arrives later, as an event.
class IAdPlayer {
 public:
  virtual ~IAdPlayer() = default;
  virtual void Load(std::string_view format, std::string_view creativeJson) = 0;
  virtual void Show(std::string_view format, std::string_view optionsJson) = 0;
  virtual void Hide(std::string_view format) = 0;
  virtual void Destroy(std::string_view format) = 0;
};

using AdEventReport = std::function<void(const NativeAdEvent&)>;

/// Where the platform has no player: loads report no fill, shows not loaded.
class NullAdPlayer : public IAdPlayer {
 public:
  static constexpr std::string_view Message = "no ad player on this platform";

  explicit NullAdPlayer(AdEventReport report) : _report(std::move(report)) {}

  void Load(std::string_view format, std::string_view creativeJson) override;
  void Show(std::string_view format, std::string_view optionsJson) override;
  void Hide(std::string_view) override {}
  void Destroy(std::string_view) override {}

 private:
  void Report(std::string_view format, NativeAdEventType type, std::string_view error);

  AdEventReport _report;
};

}  // namespace Brackenhold::Ads::House
