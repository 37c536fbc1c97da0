// An ad mediation network: it loads and refreshes its ads by itself once its manager is built, and reports through
// the manager's events. The desktop stand-in shows its ads over the game and lets the player close them.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/event.h"

namespace Brackenhold::Platform {

enum class NetworkFormat { Banner, Interstitial, Rewarded, Native };
LURBIN_ENUM_NAMES(NetworkFormat, Banner, Interstitial, Rewarded, Native);

enum class NetworkPrecision { Undisclosed, Bid, Floor };

/// The network's own load-error codes. 3 is "no fill", 9 "no connection".
using NetworkErrorCode = int;

struct NetworkImpression {
  NetworkFormat format = NetworkFormat::Banner;
  std::string network;
  std::string sourceUnitId;
  std::string identifier;
  double revenue = 0;
  NetworkPrecision precision = NetworkPrecision::Undisclosed;
};

/// The network's banner, placed at the bottom centre of the screen.
class INetworkBanner {
 public:
  virtual ~INetworkBanner() = default;

  virtual bool IsReady() const = 0;
  virtual void SetVisible(bool visible) = 0;

  Event<> loaded;
  Event<NetworkErrorCode> failedToLoad;
  Event<> clicked;
  Event<NetworkImpression> impression;
};

/// Full-screen formats. A rewarded ad raises `rewardEarned` before `closed`, or not at all when closed early.
class INetworkManager {
 public:
  virtual ~INetworkManager() = default;

  virtual bool IsReady(NetworkFormat format) const = 0;
  virtual void Show(NetworkFormat format) = 0;
  virtual void SetEnabled(NetworkFormat format, bool enabled) = 0;
  virtual std::shared_ptr<INetworkBanner> CreateBanner() = 0;

  Event<NetworkFormat> loaded;
  Event<NetworkFormat, NetworkErrorCode> failedToLoad;
  Event<NetworkFormat> shown;
  Event<NetworkFormat, std::string> failedToShow;
  Event<NetworkFormat> clicked;
  Event<NetworkFormat> closed;
  Event<> rewardEarned;
  Event<NetworkImpression> impression;
};

struct NetworkBuildOptions {
  /// Settings for the networks that it mediates, by name.
  std::vector<std::pair<std::string, std::string>> extras;
  /// The network's own consent form; off where the app asks itself.
  bool consentFlowEnabled = false;
};

class IMediationNetwork {
 public:
  /// The manager, or the failure's message.
  using BuildCompletion =
      std::function<void(std::shared_ptr<INetworkManager> manager, std::optional<std::string> error)>;

  virtual ~IMediationNetwork() = default;

  virtual void SetTestDevices(const std::vector<std::string>& ids) = 0;
  virtual void SetUserConsent(bool accepted) = 0;
  virtual void SetMuted(bool muted) = 0;
  /// `completion` may never come.
  virtual void Build(const NetworkBuildOptions& options, BuildCompletion completion) = 0;
};

}  // namespace Brackenhold::Platform
